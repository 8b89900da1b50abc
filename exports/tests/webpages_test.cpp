/*
 * Exercises the web exporters: the per-race page under lumio_yosou, the per-day block file and day
 * document under lumio_wp, the strings computed for one race, the loading and checking of web
 * settings, and the full exporter chain. Each test builds a WebRun, whose temporary data folder is
 * where the writers and LoadWebSettings find and put their files. It puts a fixture race in hand
 * with test::LoadRace, then calls the writers. The day files are only complete on disk after
 * WriteDayFiles, so every read of output through WebRun flushes them first. Checks compare whole
 * bytes against a golden file, fixed lines, or counts of markers.
 */
#include "exports/webpages.h"

#include <gtest/gtest.h>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "exports/chain.h"
#include "exports/tests/exportfixture.h"
#include "prediction/exporters.h"

using namespace m8;
using test::FileLines;

namespace {

// Every field is filled in, so each part of the page that reads a setting shows up in the golden
// page and in the day document.
WebSettings Site() {
  WebSettings s;
  s.WebSiteBase = "https://www.example.jp";
  s.ContactMailAddress = "info@example.jp";
  s.AdClientId = "ca-pub-0000000000000000";
  s.AdSlot160x600 = "1111111111";
  s.AdSlot728x90 = "2222222222";
  s.AdScriptUrl = "https://ads.example.jp/show_ads.js";
  s.AnalyticsScriptHost = "https://stats.example.jp/";
  s.AnalyticsTrackerId = "UA-000000-1";
  s.SiteCopyrightNotice = "Copyright &copy; <a href=\"/\">ルミオ</a> All Rights Reserved.";
  return s;
}

// Four runners (the speeds of the bet-list example: pairs 3-1, 3-2, 3-4,
// 1-2, 1-4, 2-4 faster first; trios 3-1-2, 3-1-4, 3-2-4, 1-2-4) with
// frames 1, 2, 3 and 8 and names holding markup characters.
test::FxRace FourRunners(const std::string& raceId = "2024081005100201") {
  test::FxRace r;
  r.raceId = raceId;
  r.hasso = "0950";
  // LoadRace ranks by descending speed: horse 3 (62.0) is first, horse 1 (61.0) second, horse 2
  // (60.0) third and horse 4 (59.0) fourth. That order is why every expected pair and trio starts
  // with 3.
  r.runners = test::Runners({61.0f, 60.0f, 62.0f, 59.0f});
  const char* frames[] = {"1", "2", "3", "8"};
  const char* names[] = {"ロード<b>カナロア", "アーモンドアイ", "Tom & \"Jerry's\"", "キタサンブラック"};
  for (std::size_t i = 0; i < 4; ++i) {
    r.runners[i].waku = frames[i];
    r.runners[i].bamei = names[i];
  }
  // The second runner gets a two-digit age and the other sex, so the sex-age column must show
  // both, as "牝10" in the day block. The fourth jockey carries angle brackets that must be
  // escaped.
  r.runners[1].barei = "10";
  r.runners[1].sex = "牝";
  r.runners[3].kisyu = "騎手<甲>";
  return r;
}

// The folders are made before any writer runs. The code table is loaded from the given rows: the
// default row maps course 05 to the word Tokyo, which gives "tokyo" in file names, and an empty
// string leaves the table without rows.
struct WebRun {
  test::TempDataDir dir;
  PredictionState st;
  explicit WebRun(const std::string& codes = test::CodeRow("2001", "05", "東京", "Tokyo")) {
    test::MakeOutputFolders(dir);
    st.Codes.LoadBytes(codes);
  }
  // Returns the file's bytes unconverted; race pages are compared as UTF-8 text.
  std::string Utf8(const std::string& rel) {
    test::WriteDayFiles(st);
    return test::FileBytes(dir / rel);
  }
  // With sjis set, the Shift-JIS day files are turned into UTF-8 before splitting on CR LF.
  std::vector<std::string> Lines(const std::string& rel, bool sjis) {
    test::WriteDayFiles(st);
    return FileLines(dir / rel, sjis);
  }
};

// Counts non-overlapping matches, because each search resumes after the previous match:
// Count("aaaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

// Drops only a CR that comes right before an LF, so "a\r\nb\r" becomes "a\nb\r". The golden file
// is kept with plain LF endings and compared through this.
std::string Unix(std::string s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

}  // namespace

TEST(RacePage, GoldenPageOfAFixtureRace) {
  WebRun run;
  test::LoadRace(run.st, FourRunners());
  WriteYosoRacePage(run.st, Site());
  const std::string page = run.Utf8("lumio_yosou/20240810_tokyo_r1.txt");
  ASSERT_FALSE(page.empty());
  // Every line ends in CR LF.
  EXPECT_EQ(Count(page, "\n"), Count(page, "\r\n"));
  // M8_SOURCE_DIR points the golden file at the source tree, not the temporary folder.
  const std::string golden = std::string(M8_SOURCE_DIR) + "/exports/tests/data/yoso_race_page.html";
  // With M8_WRITE_GOLDEN set, the golden file is rewritten from this output before the comparison,
  // so that run compares the page with itself.
  if (std::getenv("M8_WRITE_GOLDEN")) WriteFileBytes(golden, Unix(page));
  EXPECT_EQ(Unix(page), test::FileBytes(golden));
  // The key is the first ten characters of the race id plus the race number: "2024081005" + "01"
  // gives "202408100501", the same key LoadRace builds.
  EXPECT_EQ(run.st.Exporters.LastYosoPageKey, "202408100501");

  // The same race again: the strings are recomputed, the file stays.
  WriteFileBytes(run.dir / "lumio_yosou/20240810_tokyo_r1.txt", "kept");
  WriteYosoRacePage(run.st, Site());
  EXPECT_EQ(run.Utf8("lumio_yosou/20240810_tokyo_r1.txt"), "kept");
}

TEST(RacePage, NavigationCellsAndFileNames) {
  struct Case {
    const char* raceId;
    std::string codes;
    const char* file;
    int green;  // the cell of the race's own number
    const char* link1;
  } cases[] = {
      {"2024081005100201", test::CodeRow("2001", "05", "東京", "Tokyo"), "lumio_yosou/20240810_tokyo_r1.txt", 1,
       "/expectation/20240810_tokyo_r1.html"},
      {"2024081005100212", test::CodeRow("2001", "05", "東京", "Tokyo"), "lumio_yosou/20240810_tokyo_r12.txt", 12,
       "/expectation/20240810_tokyo_r1.html"},
      // No row for the course, or an empty word: the racecourse code
      // stands for the venue word.
      {"2024081005100203", "", "lumio_yosou/20240810_05_r3.txt", 3, "/expectation/20240810_05_r1.html"},
      {"2024081005100203", test::CodeRow("2001", "05", "東京", ""), "lumio_yosou/20240810_05_r3.txt", 3,
       "/expectation/20240810_05_r1.html"},
      // A venue word that is not plain letters stays out: the code again.
      {"2024081005100203", test::CodeRow("2001", "05", "東京", "../tokyo"), "lumio_yosou/20240810_05_r3.txt", 3,
       "/expectation/20240810_05_r1.html"},
      {"2024081005100203", test::CodeRow("2001", "05", "東京", "Tokyo2"), "lumio_yosou/20240810_05_r3.txt", 3,
       "/expectation/20240810_05_r1.html"},
      {"2024081006100203", test::CodeRow("2001", "06", "中山", "naka yama"), "lumio_yosou/20240810_06_r3.txt", 3,
       "/expectation/20240810_06_r1.html"},
  };
  // Each case gets a fresh run, so one case's code table and files never reach another.
  for (const auto& c : cases) {
    WebRun run(c.codes);
    test::LoadRace(run.st, FourRunners(c.raceId));
    WriteYosoRacePage(run.st, Site());
    const auto lines = run.Lines(c.file, false);
    ASSERT_FALSE(lines.empty()) << c.file;
    std::vector<std::string> cells;
    for (const auto& l : lines)
      if (l.rfind("        <td class=\"bgnaby", 0) == 0) cells.push_back(l);
    ASSERT_EQ(cells.size(), 24u) << c.file;  // the navigation above and below the runners
    for (std::size_t i = 0; i < 24; ++i) {
      // k counts 1 to 12 twice, once per navigation block. Offset 12 is just past the eight spaces
      // and "<td ", so the class must be the cell's first attribute.
      const int k = static_cast<int>(i % 12) + 1;
      EXPECT_EQ(cells[i].find(k == c.green ? "class=\"bgnabygreen\"" : "class=\"bgnabyblue\""), 12u) << c.file << k;
      EXPECT_NE(cells[i].find("title=\"" + std::to_string(k) + "R\">" + std::to_string(k) + "R</a></td>"),
                std::string::npos);
    }
    // Whatever the race's own number, the first cell links to race 1 of the same date and venue
    // word, under the configured site base.
    EXPECT_NE(cells[0].find(std::string("href=\"https://www.example.jp") + c.link1 + "\""), std::string::npos)
        << cells[0];
  }
}

TEST(RacePage, PairsAndTriosOfAFourRunnerRace) {
  WebRun run;
  test::LoadRace(run.st, FourRunners());
  // The result is tested like an optional before use. Pairs fill WebPairNums two items at a time,
  // and trios fill WebTrioNums three at a time.
  const auto s = ComputeWebRaceStrings(run.st);
  ASSERT_TRUE(s);
  EXPECT_EQ((std::array<std::string, 12>{"3", "1", "3", "2", "3", "4", "1", "2", "1", "4", "2", "4"}), s->WebPairNums);
  // Only four trios exist with four runners. The nine items left out of the expected list are
  // empty strings, and the page writes each empty trio slot as "--".
  EXPECT_EQ((std::array<std::string, 21>{"3", "1", "2", "3", "1", "4", "3", "2", "4", "1", "2", "4"}), s->WebTrioNums);

  WriteYosoRacePage(run.st, Site());
  // The day block goes to the gathered day file, which is written in Shift-JIS, hence the
  // conversion on reading.
  WriteWpRaceBlock(run.st);
  const std::string page = run.Utf8("lumio_yosou/20240810_tokyo_r1.txt");
  EXPECT_NE(page.find("        <td>3-1&nbsp;・&nbsp;3-2&nbsp;・&nbsp;3-4&nbsp;・&nbsp;1-2&nbsp;・&nbsp;1-4&nbsp;・&nbsp;"
                      "2-4</td>\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("        <td>3-1-2&nbsp;・&nbsp;3-1-4&nbsp;・&nbsp;3-2-4&nbsp;・&nbsp;1-2-4&nbsp;・&nbsp;--&nbsp;・"
                      "&nbsp;--&nbsp;・&nbsp;--</td>\r\n"),
            std::string::npos);
  const auto wp = run.Lines("lumio_wp/20240810-tokyo.txt", true);
  ASSERT_GE(wp.size(), 10u);
  EXPECT_EQ(wp[8], "<tr><th>馬連・馬単</th><td>3-1・3-2・3-4・1-2・1-4・2-4</td></tr>");
  EXPECT_EQ(wp[9], "<tr><th>3連複・3連単</th><td>3-1-2・3-1-4・3-2-4・1-2-4・--・--・--</td></tr>");

  // Three runners: three pairs and one trio, the rest empty.
  auto three = FourRunners();
  // With three runners (horses 1 to 3), there are three pairs in items 0 to 5 and one trio in
  // items 0 to 2. Item 6 of the pairs and item 3 of the trios must then be empty.
  three.runners.pop_back();
  // Loading again at list position 1 replaces the four-runner race in the same state.
  test::LoadRace(run.st, three);
  const auto t = ComputeWebRaceStrings(run.st);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->WebPairNums[6], "");
  EXPECT_EQ(t->WebTrioNums[3], "");
  EXPECT_NE(t->WebTrioNums[0], "");
}

// Month, day, meeting number and day number lose their leading zeros. In "2024081005101201",
// characters 10-11 give the meeting "10" and characters 12-13 give the day "12".
TEST(RacePage, WeekdaysMonthsAndMeetingNumbers) {
  struct Case {
    const char* raceId;
    const char* month;
    const char* day;
    const char* weekday;
    const char* kaiji;
    const char* nichiji;
  } cases[] = {
      {"2024080405030801", "8", "4", "日", "3", "8"},    {"2024080505030801", "8", "5", "月", "3", "8"},
      {"2024080605030801", "8", "6", "火", "3", "8"},    {"2024080705030801", "8", "7", "水", "3", "8"},
      {"2024080805030801", "8", "8", "木", "3", "8"},    {"2024080905030801", "8", "9", "金", "3", "8"},
      {"2024081005101201", "8", "10", "土", "10", "12"}, {"2024122905051001", "12", "29", "日", "5", "10"},
  };
  for (const auto& c : cases) {
    WebRun run;
    test::LoadRace(run.st, FourRunners(c.raceId));
    const auto s = ComputeWebRaceStrings(run.st);
    ASSERT_TRUE(s) << c.raceId;
    EXPECT_EQ(s->WebMonth, c.month) << c.raceId;
    EXPECT_EQ(s->WebDay, c.day) << c.raceId;
    EXPECT_EQ(s->WebWeekday, c.weekday) << c.raceId;
    EXPECT_EQ(s->WebKaiji, c.kaiji) << c.raceId;
    EXPECT_EQ(s->WebNichiji, c.nichiji) << c.raceId;
  }
}

TEST(WpDayFile, BlocksOfADayAndTheClosingLine) {
  WebRun run;
  // Races 1 to 12 of one meeting day, each with two runners.
  for (int r = 1; r <= 12; ++r) {
    // The race number is padded to two digits so the id keeps its fixed layout. Cutting each race
    // to horses 1 and 2 leaves one pair (1-2) and no trios.
    auto race = FourRunners("20240810051002" + std::string(r < 10 ? "0" : "") + std::to_string(r));
    race.runners.resize(2);
    test::LoadRace(run.st, race, r);
    WriteWpRaceBlock(run.st);
  }
  const auto lines = run.Lines("lumio_wp/20240810-tokyo.txt", true);
  const std::vector<std::string> first(lines.begin(), lines.begin() + 25);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "<!-- wp:heading -->",
                       "<h2><strong>1R 芝 1800m 発走 09：50</strong></h2>",
                       "<!-- /wp:heading -->",
                       "<!-- wp:table -->",
                       "<figure class=\"wp-block-Table\">",
                       "<table class=\"\">",
                       "<tbody>",
                       "<tr><th>単勝・複勝</th><td>出馬表の予想順位を参考にして下さい</td></tr>",
                       "<tr><th>馬連・馬単</th><td>1-2・-・-・-・-・-</td></tr>",
                       "<tr><th>3連複・3連単</th><td>--・--・--・--・--・--・--</td></tr>",
                       "</tbody>",
                       "</table>",
                       "</figure>",
                       "<!-- /wp:table -->",
                       "<!-- wp:table -->",
                       "<figure class=\"wp-block-Table\">",
                       "<table class=\"\">",
                       "<tbody>",
                       "<tr><th>枠</th><th>馬番</th><th>予想</th><th>馬名</th><th>性齢</th><th>負担重量</th><th>騎手</"
                       "th><th>調教師</th></tr>",
                       "<tr><td><strong>1</strong></td><td>1</td><td>1</td><td>ロード&lt;b&gt;カナロ</td><td>牡3</"
                       "td><td>55.0kg</td><td>騎手甲 </td><td>調教師乙</td></tr>",
                       "<tr><td><strong>2</strong></td><td>2</td><td>2</td><td>アーモンドアイ  </td><td>牝10</"
                       "td><td>55.0kg</td><td>騎手甲 </td><td>調教師乙</td></tr>",
                       "</tbody>",
                       "</table>",
                       "</figure>",
                       "<!-- /wp:table -->",
                   }));
  // Twelve headings mean each race added one block, and none replaced an earlier one.
  EXPECT_EQ(Count(test::FileBytes(run.dir / "lumio_wp/20240810-tokyo.txt"), "<!-- wp:heading -->"), 12u);
  EXPECT_EQ(lines.back(), "Finish");
  // Each two-runner block is 25 lines, and the one line after race 12 is the closing line: 12 × 25
  // + 1 = 301.
  EXPECT_EQ(lines.size(), 12u * 25u + 1u);
  // The escaped name keeps its Shift-JIS bytes apart from the markup
  // characters.
  EXPECT_NE(test::FileBytes(run.dir / "lumio_wp/20240810-tokyo.txt").find(Sj("ロード") + "&lt;b&gt;" + Sj("カナロ")),
            std::string::npos);

  // A new run whose first race of the day is race 12: no closing line; the
  // day's race 1 after another day's race appends to it.
  PredictionState next;
  // The second state shares the code table, and the same temporary folder is still the data
  // folder, so it writes to the same day file.
  next.Codes = run.st.Codes;
  test::LoadRace(next, FourRunners("2024081005100212"), 1);
  WriteWpRaceBlock(next);
  test::LoadRace(next, FourRunners("2024081106030101"), 2);
  WriteWpRaceBlock(next);
  test::LoadRace(next, FourRunners("2024081005100201"), 3);
  WriteWpRaceBlock(next);
  test::WriteDayFiles(next);
  const auto again = run.Lines("lumio_wp/20240810-tokyo.txt", true);
  // Only two headings remain: race 12's block took the place of the earlier run's twelve, and race
  // 1's block was appended after the other day's race.
  EXPECT_EQ(Count(test::FileBytes(run.dir / "lumio_wp/20240810-tokyo.txt"), "<!-- wp:heading -->"), 2u);
  EXPECT_NE(again.back(), "Finish");
  // The key is the first fourteen characters of the last race's id: date, course, meeting number
  // and day number.
  EXPECT_EQ(next.Exporters.LastWpDayKey, "20240810051002");
}

TEST(DayPage, OpeningSectionsPerRaceAndClosingAfterRaceTwelve) {
  WebRun run;
  // Races 1, 2 and 12 are enough to see the opening part, a middle section and the closing part
  // after race 12.
  for (int r : {1, 2, 12}) {
    test::LoadRace(run.st, FourRunners("20240810051002" + std::string(r < 10 ? "0" : "") + std::to_string(r)), r);
    WriteYosoRacePage(run.st, Site());
    WriteYosoDayPage(run.st, Site());
  }
  const std::string doc = run.Utf8("lumio_wp/20240810_tokyo_pdf.txt");
  const std::string page = run.Utf8("lumio_yosou/20240810_tokyo_r2.txt");
  EXPECT_EQ(Count(doc, "<table class=\"yosouList\">"), 3u);
  EXPECT_EQ(Count(doc, "<table class=\"raceList\">"), 3u);
  // The heading that names the venue and race comes only from the first race.
  EXPECT_EQ(Count(doc, "<h1>無料競馬予想｜東京｜10回東京2日｜1R</h1>"), 1u);
  EXPECT_EQ(Count(doc, "<title>"), 0u);
  // Page parts for ads, analytics and the side navigation stay out of the day document.
  EXPECT_EQ(Count(doc, "submenu_ad1") + Count(doc, "mainad") + Count(doc, "Analytics") + Count(doc, "subnav"), 0u);
  EXPECT_NE(doc.find("<li><a href=\"https://www.example.jp/expectation\" class=\"fS11\" title=\"競馬予想\">"),
            std::string::npos);
  // The sections of races 2 and 12 are those of the race pages.
  const auto from = page.find("<table class=\"raceList\">");
  // The section runs from race 2's raceList table up to the end of the table just before the next
  // raceList. The +10 covers "</table>\r\n".
  const auto to = page.find("</table>\r\n<table class=\"raceList\">") + 10;
  EXPECT_NE(doc.find(page.substr(from, to - from)), std::string::npos);
  const std::string tail = "</table>\r\n<!--// maincol--></div>\r\n\r\n        </div><!--// container-->\r\n";
  EXPECT_NE(doc.find(tail), std::string::npos);
  const std::string end = "</body>\r\n</html>\r\n";
  EXPECT_EQ(doc.substr(doc.size() - end.size()), end);
  EXPECT_NE(doc.find("<br />" + Site().SiteCopyrightNotice + "</p>"), std::string::npos);
}

// Races of the two courses alternate, so any state one course leaves behind would show up in the
// other's files.
TEST(WebDayFiles, TwoCoursesWithoutVenueWordsOnOneDateKeepTheirOwnFiles) {
  // Neither course has a row in the code table; their races come in turns.
  WebRun run("");
  const std::string ids[] = {"20240810051002", "20240810060301"};
  int index = 0;
  for (int r = 1; r <= 12; ++r)
    for (const auto& day : ids) {
      // index runs 1 to 24 over both courses, giving each race its own list position.
      test::LoadRace(run.st, FourRunners(day + (r < 10 ? "0" : "") + std::to_string(r)), ++index);
      WriteYosoRacePage(run.st, Site());
      WriteWpRaceBlock(run.st);
      WriteYosoDayPage(run.st, Site());
    }
  for (const char* code : {"05", "06"}) {
    SCOPED_TRACE(code);
    const std::string c = code;
    for (int r = 1; r <= 12; ++r) {
      const std::string page = run.Utf8("lumio_yosou/20240810_" + c + "_r" + std::to_string(r) + ".txt");
      // A single "</html>" shows each page was written once and not mixed with the other course's
      // page.
      EXPECT_EQ(Count(page, "</html>"), 1u) << r;
      // The race navigation links to the course's own pages.
      EXPECT_EQ(Count(page, "/expectation/20240810_" + c + "_r"), 24u) << r;
    }
    const std::string wp = test::FileBytes(run.dir / ("lumio_wp/20240810-" + c + ".txt"));
    EXPECT_EQ(Count(wp, "<!-- wp:heading -->"), 12u);
    EXPECT_EQ(Count(wp, "Finish\r\n"), 1u);
    EXPECT_EQ(wp.substr(wp.size() - 8), "Finish\r\n");
    const std::string doc = run.Utf8("lumio_wp/20240810_" + c + "_pdf.txt");
    EXPECT_EQ(Count(doc, "<table class=\"yosouList\">"), 12u);
    EXPECT_EQ(Count(doc, "<html>"), 1u);
    EXPECT_EQ(Count(doc, "</html>"), 1u);
    // Twelve race sections, each with twelve links of this course: 12 × 12 = 144.
    EXPECT_EQ(Count(doc, "/expectation/20240810_" + c + "_r"), 12u * 12u);
  }
  std::size_t pages = 0;
  for (const auto& e : std::filesystem::directory_iterator(run.dir / "lumio_yosou")) pages += e.is_regular_file();
  EXPECT_EQ(pages, 24u);
  std::size_t dayFiles = 0;
  for (const auto& e : std::filesystem::directory_iterator(run.dir / "lumio_wp")) dayFiles += e.is_regular_file();
  // Each course has a block file and a day document, so two courses give four files.
  EXPECT_EQ(dayFiles, 4u);
}

TEST(WebSettingsLoad, InvalidValuesAreIgnoredWithAMessageNamingTheKey) {
  struct Case {
    bool (*check)(std::string_view);
    const char* value;
    bool ok;
  } cases[] = {
      {IsWebId, "ca-pub-1234_5", true},          {IsWebId, "ca pub", false},
      {IsWebId, "x\";alert(1);//", false},       {IsWebId, "", false},
      {IsWebAddress, "https://www.example.jp", true}, {IsWebAddress, "http://example.jp/a/b.js", true},
      {IsWebAddress, "javascript:alert(1)", false},   {IsWebAddress, "https://x.jp\"><script>", false},
      {IsWebAddress, "https://x.jp/a b", false},      {IsWebAddress, "ftp://x.jp", false},
      {IsWebAddress, "https://", false},              {IsWebAddress, "//x.jp", false},
      {IsMailAddress, "info@example.jp", true},       {IsMailAddress, "a.b+c@x-y.jp", true},
      {IsMailAddress, "info@x.jp?subject=<b>", false}, {IsMailAddress, "no-at-sign", false},
  };
  // IsWebId refuses spaces, quotes and the empty string. IsWebAddress needs an http or https
  // scheme and a host, with no quotes, angle brackets or spaces. IsMailAddress refuses a query
  // part.
  for (const auto& c : cases) EXPECT_EQ(c.check(c.value), c.ok) << c.value;

  test::TempDataDir dir;
  // The ini has LF line endings. Invalid values are dropped to empty while valid ones are kept,
  // and SiteCopyrightNotice keeps its markup.
  WriteFileBytes(dir / "mizola8.ini",
                 "WebSiteBase=https://www.example.jp\nAdClientId=ca pub\nAnalyticsScriptHost=javascript:x\n"
                 "SiteCopyrightNotice=<a href=\"/\">ルミオ</a>\n");
  std::vector<std::string> messages;
  const WebSettings s = LoadWebSettings(messages);
  EXPECT_EQ(s.WebSiteBase, "https://www.example.jp");
  EXPECT_EQ(s.AdClientId, "");
  EXPECT_EQ(s.AnalyticsScriptHost, "");
  EXPECT_EQ(s.SiteCopyrightNotice, "<a href=\"/\">ルミオ</a>");
  // One message per refused key, in the file's key order.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("AdClientId"), std::string::npos);
  EXPECT_NE(messages[1].find("AnalyticsScriptHost"), std::string::npos);

  // Installing the exporters before a run shows the messages through the
  // run's host.
  test::RecordingHost host;
  // The host receives the same messages LoadWebSettings gave. ResetRaceExporters follows each
  // install in this file.
  InstallExportExporters(&host);
  EXPECT_EQ(host.messages, messages);
  ResetRaceExporters();
}

TEST(WebSettingsLoad, ScriptFolderAddressWithPercentEscapesIsRefused) {
  // The page hands AnalyticsScriptHost to unescape(), which turns %XX and
  // %uXXXX into quotes and angle brackets; other addresses are not
  // unescaped.
  struct Case {
    // The "%20" address passes IsWebAddress but fails IsScriptFolderAddress, which refuses any
    // percent sign.
    bool (*check)(std::string_view);
    const char* value;
    bool ok;
  } cases[] = {
      {IsScriptFolderAddress, "https://stats.example.jp/", true},
      {IsScriptFolderAddress, "http://stats.example.jp/js/", true},
      {IsScriptFolderAddress, "https://x.jp/%27%3E%3C/script%3E", false},
      {IsScriptFolderAddress, "https://x.jp/%u0027%u003E", false},
      {IsScriptFolderAddress, "https://x.jp/a%20b/", false},
      {IsScriptFolderAddress, "https://x.jp/'><script>", false},
      {IsWebAddress, "https://x.jp/a%20b/", true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check(c.value), c.ok) << c.value;

  test::TempDataDir dir;
  WriteFileBytes(dir / "mizola8.ini",
                 "AnalyticsScriptHost=https://stats.example.jp/%27%3E%3C/script%3E%3Cscript%3Ealert(1)%3C/script%3E\n"
                 "AnalyticsTrackerId=UA-000000-1\n");
  std::vector<std::string> messages;
  const WebSettings site = LoadWebSettings(messages);
  EXPECT_EQ(site.AnalyticsScriptHost, "");
  EXPECT_EQ(site.AnalyticsTrackerId, "UA-000000-1");
  // The message names the key and says that the value is treated as empty.
  EXPECT_EQ(messages, std::vector<std::string>{
                          "mizola8.ini の AnalyticsScriptHost の値は使えないため、空として扱います（http:// または "
                          "https:// で始まり、引用符・山括弧・空白・% を含まないアドレスを設定して下さい）。"});
  test::RecordingHost host;
  InstallExportExporters(&host);
  EXPECT_EQ(host.messages, messages);
  ResetRaceExporters();

  // The page loads the script from the page's own host: nothing of the
  // refused value.
  test::MakeOutputFolders(dir);
  PredictionState st;
  st.Codes.LoadBytes(test::CodeRow("2001", "05", "東京", "Tokyo"));
  test::LoadRace(st, FourRunners());
  WriteYosoRacePage(st, site);
  const std::string page = test::FileBytes(dir / "lumio_yosou/20240810_tokyo_r1.txt");
  EXPECT_NE(page.find("\r\ndocument.write(unescape(\"%3Cscript src='\" + gaJsHost + \"ga.js' "
                      "type='text/javascript'%3E%3C/script%3E\"));\r\n"),
            std::string::npos);
  EXPECT_EQ(Count(page, "%27"), 0u);
  EXPECT_EQ(Count(page, "alert"), 0u);
}

TEST(ExportChain, EachExporterAtItsPlace) {
  WebRun run;
  // Installed without a host, unlike the settings tests.
  InstallExportExporters();
  test::LoadRace(run.st, FourRunners());
  // Every installed exporter runs once, in chain order, for a single race before the day files are
  // flushed.
  for (const auto& e : RaceExporters()) e.run(run.st);
  ResetRaceExporters();
  test::WriteDayFiles(run.st);
  // Only existence is checked. The names come from race 2024081005100201: the date with course,
  // meeting and day for the two TANFUKU files, the six-digit date with the course name and race
  // number for TANSHO, and the date for SOKUDO.
  for (const char* f : {"TANFUKU/20240810051002tnfk.csv", "TANFUKU2/20240810051002tnfk2.csv", "TANSHO/240810東京01R.csv",
                        "lumio_wp/20240810-tokyo.txt", "lumio_yosou/20240810_tokyo_r1.txt",
                        "lumio_wp/20240810_tokyo_pdf.txt", "SOKUDO/HR20240810.csv"})
    EXPECT_TRUE(std::filesystem::exists(run.dir / f)) << f;
}
