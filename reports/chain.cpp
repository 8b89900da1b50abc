#include "reports/chain.h"

#include "prediction/exporters.h"

namespace m8 {

void InstallReportExporters() {}

}  // namespace m8
