#include "reports/chain.h"

#include "prediction/exporters.h"
#include "reports/lup.h"
#include "reports/mmk.h"

namespace m8 {

void InstallReportExporters() {
  SetRaceExporter("WriteMmkFile", WriteMmkFile);
  SetRaceExporter("WriteLupTekichuFiles", WriteLupTekichuFiles);
}

}  // namespace m8
