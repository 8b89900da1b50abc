#include "app/exportchain.h"

#include "exports/chain.h"
#include "reports/chain.h"

namespace m8 {

void InstallRaceExporters() {
  InstallReportExporters();
  InstallExportExporters();
}

}  // namespace m8
