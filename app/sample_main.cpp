// mizola8-sample DATAFOLDER [options]
//
// Writes a synthetic sample week into a data folder: JV-Data for the
// stand-in of JV-Link, the installed model and the code table.
#include <cstdio>
#include <filesystem>
#include <string>

#include "extended/samplemodel.h"
#include "prediction/samplecodes.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: mizola8-sample DATAFOLDER [--results] [--scale N] [--seed N]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return Usage();
  if (!m8::WriteSampleCodeTable(folder)) return 1;
  // The installed model and statistics, made for the week's JV-Data above.
  if (!m8::ex::WriteSampleModel(folder)) return 1;
  return 0;
}
