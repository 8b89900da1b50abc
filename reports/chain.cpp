#include "reports/chain.h"

#include "prediction/exporters.h"
#include "reports/lup.h"

namespace m8 {

void InstallReportExporters() { SetRaceExporter("WriteLupTekichuFiles", WriteLupTekichuFiles); }

}  // namespace m8
