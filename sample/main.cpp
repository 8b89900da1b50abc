// mizola8-sample DATAFOLDER [options]
//
// Writes a synthetic sample week into a data folder: JV-Data for the
// stand-in of JV-Link, the installed model and the code table.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sample/samplecodes.h"
#include "sample/samplemodel.h"
#include "sample/sampleweek.h"

namespace {
constexpr const char* kUsage =
    "usage: mizola8-sample DATAFOLDER [--results] [--scale N] [--seed N]\n"
    "  --results   the week after the races (payouts, data kind 7)\n"
    "  --scale N   N times the races of a normal week, N from 1 to 20\n"
    "  --seed N    seed of the generator, 0 to 4294967295\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

bool ParseCount(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!end || *end != '\0' || end == text || v < lo || v > hi) return false;
  out = v;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string first = argv[1];
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // An option where the folder belongs is a usage error, never a folder name.
  if (first.empty() || first[0] == '-') return Usage();
  std::filesystem::path folder = argv[1];
  m8::jv::SampleOptions opt;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    long long v = 0;
    if (a == "--results") {
      opt.results = true;
    } else if (a == "--scale" && i + 1 < argc && ParseCount(argv[i + 1], 1, 20, v)) {
      opt.scale = static_cast<int>(v);
      ++i;
    } else if (a == "--seed" && i + 1 < argc && ParseCount(argv[i + 1], 0, 4294967295LL, v)) {
      opt.seed = static_cast<unsigned>(v);
      ++i;
    } else {
      return Usage();
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return Usage();

  auto start = std::chrono::steady_clock::now();
  m8::jv::SampleWeekInfo info;
  if (!m8::jv::WriteSampleWeek(folder, opt, &info)) {
    std::fprintf(stderr, "mizola8-sample: cannot write the JV-Data of the sample week\n");
    return 1;
  }
  // Further sample data of the same folder, each writer after the JV-Data.
  if (!m8::WriteSampleCodeTable(folder)) return 1;
  // The installed model and statistics, made for the week's JV-Data above.
  if (!m8::ex::WriteSampleModel(folder)) return 1;

  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu races, %zu runners, %d past races with %d runs%s (%.1f s)\n", info.raceIds.size(),
              info.kettoNums.size(), info.pastRaces, info.pastRuns, opt.results ? ", results" : "",
              secs);
  return 0;
}
