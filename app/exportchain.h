// Assembles the prediction run's exporter chain: the one place that sees
// both the run and the subsystems whose exporters it calls.
#pragma once

namespace m8 {

class UiHost;

// Installs every built exporter into its place of the chain. Idempotent.
// Messages of the installation (settings that cannot be used) go to host
// when one is given.
void InstallRaceExporters(UiHost* host = nullptr);

}  // namespace m8
