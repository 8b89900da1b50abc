// The exporters of the day reports and the hit evaluation, installed into
// the prediction run's exporter chain.
#pragma once

namespace m8 {

// Installs WriteMmkFile, WriteLupTekichuFiles, WriteLupPcFiles and
// WriteTwiFile into their places of the chain.
void InstallReportExporters();

}  // namespace m8
