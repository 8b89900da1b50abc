// The CSV and web exporters, installed into the prediction run's exporter
// chain.
#pragma once

#include <string>
#include <vector>

namespace m8 {

class UiHost;

// Installs WriteTanfukuCsv1, WriteTanfukuCsv2, WriteTanshoKaimeCsv,
// WriteYosoRacePage, WriteWpRaceBlock, WriteYosoDayPage and WriteSokudoHrCsv
// into their places of the chain. Called before every run: it reads the web
// site settings once for the run. Each setting that fails its check is
// ignored with a message naming its key, shown through host when one is
// given, else printed on the standard error stream; the messages are also
// returned.
std::vector<std::string> InstallExportExporters(UiHost* host = nullptr);

}  // namespace m8
