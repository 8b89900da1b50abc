/*
 * Reads the web site settings once per call and hands them, through a shared pointer, to the two
 * web page exporters, so every race of the run sees the same settings; the other exporters go into
 * the chain as plain functions.
 */
#include "exports/chain.h"

#include <cstdio>
#include <memory>

#include "common/uihost.h"
#include "exports/csvexports.h"
#include "exports/webpages.h"
#include "exports/websettings.h"
#include "prediction/exporters.h"

namespace m8 {

std::vector<std::string> InstallExportExporters(UiHost* host) {
  std::vector<std::string> messages;
  auto site = std::make_shared<const WebSettings>(LoadWebSettings(messages));
  for (const auto& m : messages) {
    if (host)
      host->Message(m);
    else
      std::fprintf(stderr, "%s\n", m.c_str());
  }
  SetRaceExporter("WriteTanfukuCsv1", WriteTanfukuCsv1);
  SetRaceExporter("WriteTanfukuCsv2", WriteTanfukuCsv2);
  SetRaceExporter("WriteTanshoKaimeCsv", WriteTanshoKaimeCsv);
  SetRaceExporter("WriteWpRaceBlock", WriteWpRaceBlock);
  // The lambdas hold their own copy of the shared pointer, so the settings live as long as the
  // chain keeps these exporters.
  SetRaceExporter("WriteYosoRacePage", [site](PredictionState& st) { WriteYosoRacePage(st, *site); });
  SetRaceExporter("WriteYosoDayPage", [site](PredictionState& st) { WriteYosoDayPage(st, *site); });
  SetRaceExporter("WriteSokudoHrCsv", WriteSokudoHrCsv);
  return messages;
}

}  // namespace m8
