// The CSV and web exporters, installed into the prediction run's exporter
// chain.
#pragma once

namespace m8 {

// Installs WriteTanfukuCsv1, WriteTanfukuCsv2, WriteTanshoKaimeCsv,
// WriteYosoRacePage, WriteWpRaceBlock, WriteYosoDayPage and WriteSokudoHrCsv
// into their places of the chain.
void InstallExportExporters();

}  // namespace m8
