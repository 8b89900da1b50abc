/*
 * Tests RunSteps, the command-line runner that takes a data folder and step names, runs StartUp
 * and then each step, and writes every shown text to the out stream, with message lines prefixed
 * by "MESSAGE: ". Usage errors go to the error stream with exit code 2 before anything runs.
 * MessageLines is tested on its own, and the built executable is run through the shell when it
 * exists.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/stepsrunner.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"

using namespace m8;

namespace {

struct Result {
  int code;
  std::string out, err;
};

// Passing string streams keeps the runner's output off the real console and lets each test compare
// it whole.
Result RunArgs(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = RunSteps(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace

TEST(StepsRunner, UsageErrorsExit2AndTouchNothing) {
  test::TempDataDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{}, "usage: mizola8-steps DATAFOLDER STEP..."},
      {{""}, "usage:"},
      {{(dir / "missing").string()}, "no such folder"},
      {{(dir / "missing").string(), "predict"}, "no such folder"},
      {{dir.Path().string(), "predict", "no-such-step"}, "unknown step: no-such-step"},
      {{dir.Path().string(), "PREDICT"}, "unknown step: PREDICT"},
  };
  for (const auto& c : cases) {
    auto r = RunArgs(c.args);
    // Every usage error must exit 2, print nothing to out, and name both the fault and the list of
    // steps in err.
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("steps:"), std::string::npos);
  }
  // No step ran, not even StartUp.
  EXPECT_FALSE(std::filesystem::exists(dir / "KAIME"));
}

TEST(StepsRunner, PrintsStartUpAndStepTextsAndStopsAfterQuit) {
  test::TempDataDir dir;
  const std::string folder = dir.Path().string();
  // No model is installed, so StartUp reports it, the two odds steps print their start and end
  // texts, and predict ends the program.
  auto r = RunArgs({folder, "odds-set", "extended", "predict"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  const std::string path = folder + "/";
  const std::string want =
      "MESSAGE: " + path + "自己解凍EXEにある展開先の指定をクリックして予想因子パラメータをセットして下さい。\n"
      "まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。\n"
      "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。\n"
      "今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。\n"
      "今週のオッズ処理終了\n"
      "MESSAGE: " + path + "に参照場所(展開フォルダ）に初回予想因子ウエイトが有りませんので、ソフトを終了します。\n";
  // ③ without the model ends the program: predict does not run.
  EXPECT_EQ(r.out, want);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "KAIME"));
}

// A script reading the lines that start with "MESSAGE: " reads every line
// of every message.
TEST(StepsRunner, PrintsEveryLineOfAMessageAfterThePrefix) {
  // Empty text still prints one prefixed line; a trailing newline adds no extra line, so
  // "a\n\nb\n" gives three lines.
  const std::pair<std::string, std::string> cases[] = {
      {"一行", "MESSAGE: 一行\n"},
      {"", "MESSAGE: \n"},
      {"前回、次の処理が途中で中断されました。\n「②　構造・中止処理」\n「⑤　計算」",
       "MESSAGE: 前回、次の処理が途中で中断されました。\nMESSAGE: 「②　構造・中止処理」\nMESSAGE: 「⑤　計算」\n"},
      {"a\n\nb\n", "MESSAGE: a\nMESSAGE: \nMESSAGE: b\n"},
  };
  for (const auto& [text, printed] : cases) EXPECT_EQ(MessageLines(text), printed) << text;
}

TEST(StepsRunner, ListsItsSteps) {
  auto r = RunArgs({"--list"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("predict\n"), std::string::npos);
  EXPECT_NE(r.out.find("structure-cancel\n"), std::string::npos);
}

TEST(StepsRunner, TheBuiltProgramExits2OnAnUnknownStep) {
  // The test is skipped rather than failed when the executable has not been built.
  const std::string exe = std::string(M8_BINARY_DIR) + "/app/mizola8-steps";
  if (!FileExists(exe)) GTEST_SKIP() << "not built: " << exe;
  test::TempDataDir dir;
  // Paths are single-quoted for the shell, and stderr is discarded so the usage text does not
  // clutter the test output.
  const std::string cmd = "'" + exe + "' '" + dir.Path().string() + "' no-such-step 2>/dev/null";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // With a folder and no steps, the program runs StartUp only and must exit 0 after printing the
  // reminder.
  FILE* p = popen(("'" + exe + "' '" + dir.Path().string() + "'").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
  EXPECT_NE(out.find("今週の結果は必ず前に今週の予想の3つの操作を行って下さい。\n"), std::string::npos);
}
