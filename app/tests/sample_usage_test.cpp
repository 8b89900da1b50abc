/*
 * Runs the built mizola8-sample generator through a shell, with a temporary folder as its working
 * directory, and checks its exit codes and stdout. Help flags exit 0 with the usage text,
 * malformed arguments exit 2, and neither case writes any file. Each test is skipped when the
 * binary has not been built.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"

using namespace m8;

namespace {

struct SampleRun {
  int code;
  std::string out;
};

// Runs the built generator with its working folder in dir; stdout only.
SampleRun RunSample(const std::filesystem::path& dir, const std::string& args) {
  const std::string exe = std::string(M8_BINARY_DIR) + "/app/mizola8-sample";
  // The folder and executable paths are single-quoted for the shell, and stderr is discarded so
  // out holds only stdout.
  FILE* p = popen(("cd '" + dir.string() + "' && '" + exe + "' " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return {-1, {}};
  std::string out;
  char buf[512];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = pclose(p);
  // A process that did not exit normally, for example one killed by a signal, gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool IsEmptyFolder(const std::filesystem::path& dir) {
  // A default-constructed directory_iterator is the end iterator, so equality means the folder has
  // no entries.
  return std::filesystem::directory_iterator(dir) == std::filesystem::directory_iterator();
}

}  // namespace

TEST(SampleGenerator, HelpPrintsTheUsageAndWritesNothing) {
  if (!FileExists(std::string(M8_BINARY_DIR) + "/app/mizola8-sample")) GTEST_SKIP() << "generator not built";
  test::TempDataDir dir;
  for (const char* help : {"--help", "-h"}) {
    SampleRun r = RunSample(dir.Path(), help);
    EXPECT_EQ(r.code, 0) << help;
    EXPECT_NE(r.out.find("usage: mizola8-sample DATAFOLDER"), std::string::npos) << help;
    EXPECT_NE(r.out.find("from 1 to 20"), std::string::npos) << help;
  }
  EXPECT_TRUE(IsEmptyFolder(dir.Path()));
}

TEST(SampleGenerator, UsageErrorsExit2AndWriteNothing) {
  if (!FileExists(std::string(M8_BINARY_DIR) + "/app/mizola8-sample")) GTEST_SKIP() << "generator not built";
  test::TempDataDir dir;
  for (const char* args : {"", "--bogus", "week --bogus", "week --scale 0", "week --scale 21", "week --scale",
                           "week --seed -1", "week --scale 2x"}) {
    SampleRun r = RunSample(dir.Path(), args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_TRUE(IsEmptyFolder(dir.Path())) << args;
  }
}
