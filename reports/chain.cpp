/*
 * Registers the four day-report writers in the prediction run's exporter chain, each under its own
 * name, through SetRaceExporter.
 */
#include "reports/chain.h"

#include "prediction/exporters.h"
#include "reports/lup.h"
#include "reports/luppc.h"
#include "reports/mmk.h"
#include "reports/twi.h"

namespace m8 {

void InstallReportExporters() {
  SetRaceExporter("WriteMmkFile", WriteMmkFile);
  SetRaceExporter("WriteLupTekichuFiles", WriteLupTekichuFiles);
  SetRaceExporter("WriteLupPcFiles", WriteLupPcFiles);
  SetRaceExporter("WriteTwiFile", WriteTwiFile);
}

}  // namespace m8
