// Assembles the prediction run's exporter chain: the one place that sees
// both the run and the subsystems whose exporters it calls.
#pragma once

namespace m8 {

// Installs every built exporter into its place of the chain. Idempotent.
void InstallRaceExporters();

}  // namespace m8
