// The written web documents opened in a real browser (headless Chromium,
// network blocked): they decode as the UTF-8 they declare, show the
// expected title and one section per race, and markup in a name from the
// records or the code table stays text and runs nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "exports/tests/exportfixture.h"
#include "exports/webpages.h"

using namespace m8;

namespace {

std::string Browser() {
  for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (std::filesystem::exists(p)) return p;
  return "";
}

// The DOM of an HTML file after loading, as the browser serialises it.
std::string DumpDom(const std::string& browser, const std::filesystem::path& html,
                    const std::filesystem::path& profile) {
  const std::filesystem::path out = html.string() + ".dom";
  const std::string cmd = "timeout 120 '" + browser +
                          "' --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
                          "--disable-background-networking --disable-component-update --disable-sync "
                          "--user-data-dir='" +
                          profile.string() + "' --host-resolver-rules='MAP * ~NOTFOUND' --dump-dom 'file://" +
                          html.string() + "' > '" + out.string() + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return "";
  return test::FileBytes(out);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// A script that would run marks the body.
constexpr const char* kPayload = "<img src=x onerror=document.body.dataset.ran=1>";
constexpr const char* kEscaped = "&lt;img src=x onerror=document.body.dataset.ran=1&gt;";

test::FxRace Race(int r) {
  test::FxRace race;
  race.raceId = "20240810051002" + std::string(r < 10 ? "0" : "") + std::to_string(r);
  race.runners = test::Runners({61.0f, 60.0f, 62.0f});
  race.runners[0].bamei = kPayload;
  return race;
}

}  // namespace

TEST(WebPagesInBrowser, DecodeShowTitlesAndSectionsAndRunNoMarkupFromRecords) {
  const std::string browser = Browser();
  if (browser.empty()) GTEST_SKIP() << "Chromium is not installed (Debian package chromium): browser check not run";

  test::TempDataDir dir;
  test::MakeOutputFolders(dir);
  PredictionState st;
  st.Codes.LoadBytes(test::CodeRow("2001", "05", std::string("東京") + kPayload, "Tokyo"));
  WebSettings site;
  site.WebSiteBase = "https://www.example.jp";
  for (int r : {1, 2}) {
    test::LoadRace(st, Race(r), r);
    WriteYosoRacePage(st, site);
    WriteYosoDayPage(st, site);
  }
  test::WriteDayFiles(st);
  // Published as .html: copies under that name, beside a fresh profile.
  const auto page = dir / "page.html";
  const auto day = dir / "day.html";
  const auto control = dir / "control.html";
  std::filesystem::copy_file(dir / "lumio_yosou/20240810_tokyo_r1.txt", page);
  std::filesystem::copy_file(dir / "lumio_wp/20240810_tokyo_pdf.txt", day);
  // The control: the same page with the course name's markup left raw must
  // run it, or the check below would prove nothing.
  std::string raw = test::FileBytes(page);
  for (auto p = raw.find(kEscaped); p != std::string::npos; p = raw.find(kEscaped, p))
    raw.replace(p, std::string(kEscaped).size(), kPayload);
  WriteFileBytes(control, raw);

  const auto profile = dir / "profile";
  const std::string controlDom = DumpDom(browser, control, profile);
  ASSERT_FALSE(controlDom.empty()) << "the browser did not run";
  ASSERT_NE(controlDom.find("data-ran=\"1\""), std::string::npos) << "the control page's markup did not run";

  const std::string pageDom = DumpDom(browser, page, profile);
  const std::string dayDom = DumpDom(browser, day, profile);
  for (const std::string* dom : {&pageDom, &dayDom}) {
    ASSERT_FALSE(dom->empty());
    EXPECT_EQ(dom->find("\xEF\xBF\xBD"), std::string::npos) << "replacement characters: not decoded as UTF-8";
    EXPECT_EQ(dom->find("data-ran"), std::string::npos) << "markup from the records ran";
    EXPECT_EQ(dom->find("<img src=\"x\""), std::string::npos);
    // The horse name cut to 9 characters shows as text.
    EXPECT_NE(dom->find("<td>&lt;img src=</td>"), std::string::npos);
  }
  EXPECT_NE(pageDom.find(std::string("<title>無料競馬予想｜東京") + kEscaped + "｜10回東京" + kEscaped + "2日｜1R</title>"),
            std::string::npos);
  EXPECT_NE(pageDom.find(std::string("<h1>無料競馬予想｜東京") + kEscaped), std::string::npos);
  EXPECT_EQ(Count(pageDom, "<table class=\"yosouList\">"), 1u);
  EXPECT_EQ(Count(dayDom, "<table class=\"yosouList\">"), 2u);
  EXPECT_EQ(Count(dayDom, "<td class=\"bgnabygreen\">"), 2u);
}
