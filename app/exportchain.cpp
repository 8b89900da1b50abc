/*
 * Fills the exporter chain: report exporters first, then export exporters given host.
 */
#include "app/exportchain.h"

#include "exports/chain.h"
#include "reports/chain.h"

namespace m8 {

void InstallRaceExporters(UiHost* host) {
  InstallReportExporters();
  InstallExportExporters(host);
}

}  // namespace m8
