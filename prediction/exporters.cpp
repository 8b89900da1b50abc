#include "prediction/exporters.h"

namespace m8 {

namespace {
// A place whose exporter is not installed does nothing, so that the order of
// the calls stays fixed whatever is installed.
void NotInstalled(PredictionState&) {}

std::vector<RaceExporter> DefaultChain() {
  return {
      {"WriteMmkFile", NotInstalled},        {"WriteLupTekichuFiles", NotInstalled},
      {"WriteLupPcFiles", NotInstalled},     {"WriteTwiFile", NotInstalled},
      {"WriteTanfukuCsv1", NotInstalled},    {"WriteTanfukuCsv2", NotInstalled},
      {"WriteTanshoKaimeCsv", NotInstalled}, {"WriteYosoRacePage", NotInstalled},
      {"WriteWpRaceBlock", NotInstalled},    {"WriteYosoDayPage", NotInstalled},
      {"WriteSokudoHrCsv", NotInstalled},
  };
}

std::vector<RaceExporter>& Chain() {
  static std::vector<RaceExporter> chain = DefaultChain();
  return chain;
}
}  // namespace

const std::vector<RaceExporter>& RaceExporters() { return Chain(); }

bool SetRaceExporter(std::string_view name, RaceExporterFn fn) {
  for (auto& e : Chain()) {
    if (name == e.name) {
      e.run = fn ? std::move(fn) : RaceExporterFn(NotInstalled);
      return true;
    }
  }
  return false;
}

void ResetRaceExporters() { Chain() = DefaultChain(); }

}  // namespace m8
