#include "exports/chain.h"

#include "prediction/exporters.h"

namespace m8 {

void InstallExportExporters() {}

}  // namespace m8
