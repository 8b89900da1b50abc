/*
 * Drives each MainMenu button handler against a recording host and checks what the host sees: the
 * status texts, yields, messages, opened forms, URLs and the quit request. ReentrantHost runs a
 * callback inside each yield, so a test can press another button while a step is running and check
 * that the press is ignored while the menu is Busy. Forms already listed in the host's openForms
 * are raised, not opened again. IsSafeWebAddress is checked case by case, and the settings file
 * decides which address buttons open a page.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/mainmenu.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/testing/testsupport.h"
#include "jvlink/fakejvlink.h"
#include "sample/samplemodel.h"

using namespace m8;

namespace {

// A host whose yield to the event loop can run another handler, as a click
// arriving during the yield would.
class ReentrantHost : public test::RecordingHost {
 public:
  // Calls the base Yield first so the yield count and the log stay recorded, then runs the hook as
  // if an event handler ran during the yield.
  void Yield() override {
    test::RecordingHost::Yield();
    if (onYield) onYield();
  }
  // Empty by default; tests set it to nullptr to stop any further nested press.
  std::function<void()> onYield;
};

}  // namespace

TEST(MainMenuButtons, StartAndEndTextsAroundOneYield) {
  struct Case {
    void (MainMenu::*handler)();
    std::vector<std::string> log;
    int rialtime;  // -1: not set by the button
  } cases[] = {
      {&MainMenu::RunWeekOddsSet,
       {"Text2: 今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。", "Text2: 今週のオッズ処理終了"},
       0},
      {&MainMenu::RunSokuhoOddsSet,
       {"Text3: 速報オッズ処理を開始しました。しばらくお待ちください。。。。。。", "Text3: 速報オッズ処理終了"},
       1},
      {&MainMenu::OpenYosoKekka,
       {"Text5: 予想･結果を開始しました。しばらくお待ちください。。数分かかります。", "Text5: 予想･結果終了"},
       -1},
  };
  for (const auto& c : cases) {
    test::TempDataDir dir;
    test::EmptyWeekFiles();
    ResetGlobals();
    // A value other than 0 and 1 shows whether the button wrote the flag: OpenYosoKekka's -1 case
    // expects 7 to remain.
    RialtimeFlag() = 7;
    ReentrantHost host;
    MainMenu menu(host);
    std::vector<std::string> atYield;
    // Copies the log at the moment of the yield, so the start text can be told apart from the end
    // text written after it.
    host.onYield = [&] { atYield = host.log; };
    (menu.*c.handler)();
    EXPECT_EQ(host.log, c.log);
    // The start text is there before the yield, the end text after it.
    EXPECT_EQ(atYield, std::vector<std::string>{c.log[0]});
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(RialtimeFlag(), c.rialtime < 0 ? 7 : c.rialtime);
  }
  // Clears the flag and other globals so the 7 does not carry into later tests.
  ResetGlobals();
}

TEST(MainMenuButtons, HistoryButtonsWriteTheirTextsAroundTheLoad) {
  struct Case {
    void (MainMenu::*handler)();
    std::string start, end, form;
  } cases[] = {
      {&MainMenu::OpenKakoSeiseki, "Text6: 過去の予想成績を開始しました。しばらくお待ちください。。。。。。。",
       "Text6: 過去の予想成績終了", "KakoSeisekiQX"},
      {&MainMenu::OpenTekichuList, "Text6: 過去の的中リストを開始しました。しばらくお待ちください。。。。。。。",
       "Text6: 過去の的中リスト終了", "TekichuListQX"},
  };
  for (const auto& c : cases) {
    test::TempDataDir dir;
    ReentrantHost host;
    MainMenu menu(host);
    std::vector<std::string> atYield;
    host.onYield = [&] {
      // Keeps only the first snapshot, because the nested press below runs inside every later
      // yield too.
      if (atYield.empty()) atYield = host.log;
      (menu.*c.handler)();  // a second press meanwhile does nothing
    };
    (menu.*c.handler)();
    // Expects at least the start text, one search progress text and the end text.
    ASSERT_GE(host.log.size(), 3u);
    EXPECT_EQ(atYield, std::vector<std::string>{c.start});
    EXPECT_EQ(host.log[1], "Text6: 2028年12月31日検索中");
    EXPECT_EQ(host.log.back(), c.end);
    ASSERT_EQ(host.forms.size(), 1u);
    EXPECT_EQ(host.forms[0]->FormName(), c.form);
    // While the form is open a press only raises it.
    host.openForms.push_back(c.form);
    // Stops the nested press so the third press is the only call.
    host.onYield = nullptr;
    (menu.*c.handler)();
    EXPECT_EQ(host.forms.size(), 1u);
    EXPECT_EQ(host.log.back(), c.end);
  }
}

TEST(MainMenuButtons, SecondStepDuringAYieldIsIgnored) {
  test::TempDataDir dir;
  test::EmptyWeekFiles();
  ReentrantHost host;
  MainMenu menu(host);
  int nested = 0;
  host.onYield = [&] {
    ++nested;
    // The nested presses see the menu busy, so both return without logging or yielding.
    EXPECT_TRUE(menu.Busy());
    menu.OpenYosoKekka();
    menu.RunSokuhoOddsSet();
  };
  menu.RunWeekOddsSet();
  EXPECT_EQ(nested, 1);
  // Neither nested press added a text, and a single nested call shows that they yielded nothing.
  EXPECT_EQ(host.log.size(), 2u);  // only the odds set's own two texts
  // Index 5 is OpenYosoKekka's status box; it stays empty because that press was refused.
  EXPECT_EQ(host.status[5], "");
  EXPECT_FALSE(menu.Busy());
  // Once it has ended, the next press runs.
  host.onYield = nullptr;
  menu.OpenYosoKekka();
  EXPECT_EQ(host.status[5], "予想･結果終了");
}

TEST(MainMenuButtons, OptionAndZansaFlag) {
  test::TempDataDir dir;
  test::RecordingHost host;
  MainMenu menu(host);
  menu.option1 = true;
  menu.RunKouzouChusi();
  // With the option chosen ZansaFlag becomes 0, and without it ZansaFlag becomes 1.
  EXPECT_EQ(Menu().ZansaFlag, 0);
  menu.option1 = false;
  menu.RunKouzouChusi();
  EXPECT_EQ(Menu().ZansaFlag, 1);
  // ⑥ leaves the option not chosen.
  menu.option1 = true;
  menu.OpenYosoKekka();
  // Pressing OpenYosoKekka clears option1 even though it was set beforehand.
  EXPECT_FALSE(menu.option1);
  ResetGlobals();
}

TEST(MainMenuButtons, ExtendedRecordsNeedTheModel) {
  {
    test::TempDataDir dir;
    test::RecordingHost host;
    MainMenu menu(host);
    // With no OPTION1N/KYOSOBA.dat in the data folder, the handler shows one message that starts
    // with the data path, asks to quit and opens nothing.
    menu.OpenKakudaiKouzou();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              GetDataPath() + "に参照場所(展開フォルダ）に初回予想因子ウエイトが有りませんので、ソフトを終了します。");
    EXPECT_TRUE(host.quit);
    EXPECT_TRUE(host.forms.empty());
    EXPECT_EQ(host.label1, "");
  }
  {
    test::TempDataDir dir;
    std::filesystem::create_directories(dir / "OPTION1N");
    ASSERT_TRUE(WriteFileBytes(dir / "OPTION1N/KYOSOBA.dat", "x"));
    // The file's modified time is pinned, so the label shows a known creation date.
    ASSERT_TRUE(SetFileModified(dir / "OPTION1N/KYOSOBA.dat", {2024, 12, 31, 23, 59, 58}));
    test::RecordingHost host;
    MainMenu menu(host);
    menu.OpenKakudaiKouzou();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(host.quit);
    EXPECT_EQ(host.label1Back, kLabelInstalled);
    EXPECT_NE(host.label1.find("作成日は 2024/12/31 23:59:58 です。"), std::string::npos);
  }
}

TEST(MainMenuButtons, JVLinkSettingsReportOnlyFailure) {
  struct Case {
    int result;
    bool message;
  } cases[] = {{0, false}, {-1, true}, {-2, false}, {1, false}};
  // A single folder serves all cases; each case gets a fresh fake JV-Link through its own scope.
  test::TempDataDir dir;  // the step takes the data folder's lock
  for (const auto& c : cases) {
    jv::FakeJVLinkScope scope;
    scope.fake().settingsResult = c.result;
    test::RecordingHost host;
    MainMenu menu(host);
    menu.ShowJVLinkSettings();
    EXPECT_EQ(scope.fake().CountCalls("JvLinkSettings"), 1);
    std::vector<std::string> want;
    if (c.message) want.push_back("エラーのためJV-Linkの設定に失敗しました。");
    EXPECT_EQ(host.messages, want) << c.result;
  }
}

TEST(MainMenuButtons, PictureEndsTheProgram) {
  test::RecordingHost host;
  MainMenu menu(host);
  menu.QuitProgram();
  EXPECT_TRUE(host.quit);
}

TEST(WebAddress, OnlyPlainHttpsAddressesPass) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/", true},
      {"https://example.com", true},
      {"HTTPS://www.example.com:8443/blog/2025?id=1&x=y#top", true},
      {"https://sub-domain.example.jp/a_b/c-d.html", true},
      {"http://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user:pw@example.com/", false},
      {"https://example.com/a b", false},
      {"https://example.com/\"&calc", false},
      {"https://example.com/a|b", false},
      {"https://example.com/`x`", false},
      {"https://example.com\\evil", false},
      {"https://example.com:/", false},
      {"https://example.com:99999999/", false},
      {"https://-example.com/", false},
      {"https://[::1]/", false},
      {"https://例え.jp/", false},
      {" https://example.com/", false},
      {"https://example.com/\n", false},
      {"", false},
  };
  // Any leading space, control character, user info, IP literal, non-ASCII host, bad port or shell
  // character rejects the address.
  for (const auto& c : cases) EXPECT_EQ(IsSafeWebAddress(c.url), c.ok) << c.url;
}

TEST(WebAddress, ButtonsOpenTheSettingsOrRefuse) {
  test::TempDataDir dir;
  test::RecordingHost host;
  MainMenu menu(host);
  // No settings file: nothing opens, the user is told what to set.
  menu.OpenVerifyBlog();
  // With no mizola8.ini, nothing is opened and the message names the missing key.
  EXPECT_TRUE(host.urls.empty());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("VerifyBlogAddress"), std::string::npos);

  // Spaces around '=' and CRLF endings are accepted; the support address is plain http with extra
  // text after it, so it is refused.
  ASSERT_TRUE(WriteFileBytes(dir / "mizola8.ini",
                             "VerifyBlogAddress = https://blog.example.com/rates\r\n"
                             "SupportSiteAddress=http://support.example.com/;rm -rf ~\r\n"));
  menu.OpenVerifyBlog();
  menu.OpenSupportSite();
  // Only the blog address reaches the host; the support site produces the second message instead.
  EXPECT_EQ(host.urls, std::vector<std::string>{"https://blog.example.com/rates"});
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_NE(host.messages[1].find("SupportSiteAddress"), std::string::npos);
}

TEST(MainMenuButtons, ViewerButtonsOpenTheirViewerOrReportTheModel) {
  const struct {
    void (MainMenu::*handler)();
    const char* form;
    const char* firstFile;  // the file a missing model is reported by
  } cases[] = {
      {&MainMenu::OpenFactorTurf, "FactorTURFQW", "QA1SibaTotalData201901N2025.dat"},
      {&MainMenu::OpenFactorDirt, "FactorDIRTQW", "QA1DirtTotalData201901N2025.dat"},
      {&MainMenu::OpenFactorHurd, "FactorHURDQW", "QA1ShogTotalData201901N2025.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    {
      test::TempDataDir dir;
      // The sample model supplies the files the viewers read, so the form opens without a message.
      ASSERT_TRUE(ex::WriteSampleModel(dir.Path()));
      test::RecordingHost host;
      MainMenu menu(host);
      (menu.*c.handler)();
      ASSERT_EQ(host.forms.size(), 1u);
      EXPECT_EQ(host.forms[0]->FormName(), c.form);
      EXPECT_TRUE(host.log.empty());  // no status text, no message
      // Once the form is listed as open, a second press only raises it and adds no form.
      host.openForms.push_back(c.form);
      (menu.*c.handler)();
      EXPECT_EQ(host.forms.size(), 1u);
    }
    {
      test::TempDataDir dir;
      test::RecordingHost host;
      MainMenu menu(host);
      (menu.*c.handler)();
      EXPECT_TRUE(host.forms.empty());
      EXPECT_FALSE(host.quit);
      // A missing model is reported in one message that names the first file read, and the menu is
      // left not busy.
      EXPECT_FALSE(menu.Busy());
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_NE(host.messages[0].find(c.firstFile), std::string::npos) << host.messages[0];
    }
  }
}
