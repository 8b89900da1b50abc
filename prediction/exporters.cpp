#include "prediction/exporters.h"

namespace m8 {

namespace {
// Reports, the second bet set and the web and CSV exports are not part of
// this program yet; their places in the chain stay so that the order of the
// calls is fixed.
void NotBuilt(PredictionState&) {}
}  // namespace

const std::vector<RaceExporter>& RaceExporters() {
  static const std::vector<RaceExporter> chain = {
      {"WriteMmkFile", NotBuilt},        {"WriteLupTekichuFiles", NotBuilt}, {"WriteLupPcFiles", NotBuilt},
      {"WriteTwiFile", NotBuilt},        {"WriteTanfukuCsv1", NotBuilt},     {"WriteTanfukuCsv2", NotBuilt},
      {"WriteTanshoKaimeCsv", NotBuilt}, {"WriteYosoRacePage", NotBuilt},    {"WriteWpRaceBlock", NotBuilt},
      {"WriteYosoDayPage", NotBuilt},    {"WriteSokudoHrCsv", NotBuilt},
  };
  return chain;
}

}  // namespace m8
