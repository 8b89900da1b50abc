#include "exports/chain.h"

#include "exports/csvexports.h"
#include "prediction/exporters.h"

namespace m8 {

void InstallExportExporters() {
  SetRaceExporter("WriteTanfukuCsv1", WriteTanfukuCsv1);
  SetRaceExporter("WriteTanfukuCsv2", WriteTanfukuCsv2);
  SetRaceExporter("WriteTanshoKaimeCsv", WriteTanshoKaimeCsv);
  SetRaceExporter("WriteSokudoHrCsv", WriteSokudoHrCsv);
}

}  // namespace m8
