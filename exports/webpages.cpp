/*
 * Builds three web exports of the race in hand from the prediction state. PageRaceOf gathers the
 * race's identity, the display strings from ComputeWebRaceStrings, the escaped course name, the
 * venue word and the detail row, and the Write helpers append markup to a Doc one line at a time.
 * WriteYosoRacePage renders a whole page for each race. WriteWpRaceBlock and WriteYosoDayPage
 * instead append one race's part to a per-day file through AddDayFileText, and the day document
 * adds its head and opening only while that file is not yet started. The two HTML documents
 * convert record text to UTF-8 before escaping it, while the WordPress block keeps it in Shift-JIS
 * and only escapes it.
 */
#include "exports/webpages.h"

#include <algorithm>
#include <filesystem>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "exports/raceinhand.h"

namespace m8 {

namespace {

// Reads a runner column with a bounds check. Any index below zero or past the end yields the one
// static empty string, so a count larger than a column never reads out of range. For example, h =
// 18 on a vector of size 18 returns the empty string.
const std::string& At(const std::vector<std::string>& v, int h) {
  static const std::string kEmpty;
  return h >= 0 && static_cast<std::size_t>(h) < v.size() ? v[static_cast<std::size_t>(h)] : kEmpty;
}

// A record text (Shift-JIS bytes) for the UTF-8 pages: converted, escaped.
std::string Html(std::string_view cp932) { return HtmlEscape(ToUtf8(cp932)); }

// Lines of a document, each ended by CR LF; a line is the given number of
// blanks and its text.
class Doc {
 public:
  // Appends the given number of spaces, then the text, then CR LF, and returns the Doc so calls
  // can chain, as in d.L(...).E(). The count must not be negative, because the cast to size_t
  // would turn it into a huge count.
  Doc& L(int blanks, std::string_view text) {
    out_.append(static_cast<std::size_t>(blanks), ' ');
    out_ += text;
    out_ += "\r\n";
    return *this;
  }
  // An empty line.
  Doc& E() {
    out_ += "\r\n";
    return *this;
  }
  const std::string& Text() const { return out_; }

 private:
  // The accumulated document text; it only grows.
  std::string out_;
};

// What the two HTML documents print of the race in hand.
struct PageRace {
  RaceInHand race;
  WebRaceStrings s;
  std::string course;  // racecourse name, UTF-8, escaped
  std::string venue;   // venue word: [a-z]+ or the racecourse code
  // The address of the row SyosaiRowOf gives for the same state. WriteRaceSection dereferences it
  // without a check.
  const RaceSyosaiRow* row;
};

// Gives nothing when either RaceInHandOf or ComputeWebRaceStrings gives nothing, and every caller
// then returns before writing. The course name is column 4 of code table 2001 for the race's
// racecourse code, converted and escaped.
std::optional<PageRace> PageRaceOf(const PredictionState& st) {
  const auto race = RaceInHandOf(st);
  const auto s = ComputeWebRaceStrings(st);
  if (!race || !s) return std::nullopt;
  return PageRace{*race, *s, Html(st.Codes.Lookup("2001", race->day.jyoCD, 4)), WebVenueWord(st, race->day.jyoCD),
                  &SyosaiRowOf(st)};
}

// Serves as both the page's h1 and its title. With meeting 5, day 8 and race 11 it reads
// "無料競馬予想｜<course>｜5回<course>8日｜11R".
std::string Heading(const PageRace& p) {
  return "無料競馬予想｜" + p.course + "｜" + p.s.WebKaiji + "回" + p.course + p.s.WebNichiji + "日｜" +
         p.s.WebRaceNum + "R";
}

// The first lines of the body: header, global navigation, breadcrumb, the
// main column's heading, the date and the venue bar.
void WriteOpening(Doc& d, const PageRace& p, const WebSettings& site, const char* firstNavClass) {
  d.L(0, "<div id=\"wraptop\">");
  d.L(1, "<div id=\"header_bk\">");
  d.L(2, "<div id=\"header\">");
  d.L(2, "<h1>" + Heading(p) + "</h1>");
  d.L(4, "<div id=\"logo\">");
  d.L(5, "<a href=\"/\"><img class=\"bdrad bdweb bdmoz\" src=\"../images/logo.png\" alt=\"ルミオ\" width=\"316\" "
         "height=\"100\"></a>");
  d.L(4, "</div><!--// logo-->");
  d.L(5, "<div id=\"globalnavi\">");
  d.L(9, "<ul>");
  struct Nav {
    const char* path;
    const char* cls;
    const char* label;
  };
  // Only the first entry takes its class from the caller: the race page passes "fS11 bggray" and
  // the day document passes "fS11".
  const Nav nav[] = {{"/expectation", firstNavClass, "競馬予想"}, {"/game", "fS11", "競馬ゲーム"},
                     {"/bet", "fS10", "馬券の買い方"},           {"/horse_race", "fS11", "競馬"},
                     {"/theory", "fS11", "競馬理論"},             {"/horse", "fS11", "競走馬"},
                     {"/jockey", "fS11", "騎手"},                 {"/track", "fS11", "競馬場"},
                     {"/state", "fS11", "馬場状態"}};
  // Each entry's path begins with a slash and is appended directly after WebSiteBase.
  for (const auto& n : nav)
    d.L(9, "<li><a href=\"" + site.WebSiteBase + n.path + "\" class=\"" + n.cls + "\" title=\"" + n.label + "\">" +
               n.label + "</a></li>");
  d.L(9, "</ul>");
  d.L(5, "</div><!--// globalnavi-->");
  d.L(3, "</div><!--// header-->");
  d.L(2, "</div><!--// header_bk-->").E();
  d.L(2, "<div id=\"container_bk\" class=\"pb30\">");
  d.L(3, "<div id=\"container\">").E();
  // The home link points at the site root "/", while the second crumb is built from WebSiteBase.
  d.L(0, "<div id=\"pan\"><a href=\"/\">ホーム</a>&nbsp;/&nbsp;<a href=\"" + site.WebSiteBase +
             "/expectation\">競馬予想</a>&nbsp;/&nbsp;" + p.course + "</div><!--// pan-->")
      .E();
  d.L(0, "<div id=\"maincol\" class=\"clear\">");
  d.L(0, "<!-- 本文はここから始まっています -->");
  d.L(0, "<h2 class=\"b f18\"><img src=\"../images/subicon.png\" align=\"left\">無料競馬予想</h2>");
  d.L(0, "<p class=\"mt10 ml8 lh20\">");
  // The year is printed as stored, while month and day have no leading zero. The weekday is empty
  // when ComputeWebRaceStrings found the date invalid.
  d.L(0, "<b>" + p.race.day.year + "年" + p.s.WebMonth + "月" + p.s.WebDay + "日(" + p.s.WebWeekday + ")</b>");
  d.L(0, "</p>");
  d.L(0, "<div id=\"yosounavi\">");
  d.L(5, "<ul>");
  // The venue bar: the system holds no class and no caption for its
  // entries; both stay empty.
  for (const char* v : {"nakayama", "hanshin", "chukyo"})
    d.L(9, "<li><a href=\"" + site.WebSiteBase + "/expectation/" + p.race.Date() + "_" + v +
               ".html\" class=\"\"></a></li>");
  d.L(5, "</ul>");
  d.L(0, "</div><!--// yosounavi-->").E();
}

// The navigation over the day's twelve races.
void WriteRaceNav(Doc& d, const PageRace& p, const WebSettings& site) {
  d.L(0, "<table class=\"raceList\">");
  d.L(4, "<tr>");
  // The bar always has twelve cells, whatever the day's race count. A link such as
  // <date>_<venue>_r3.html matches the name WriteYosoRacePage gives its .txt file, apart from the
  // extension. RaceNavClass marks the race's own cell.
  for (int k = 1; k <= 12; ++k) {
    const std::string n = std::to_string(k);
    d.L(8, "<td class=\"" + p.s.RaceNavClass[static_cast<std::size_t>(k - 1)] + "\"><a href=\"" + site.WebSiteBase +
               "/expectation/" + p.race.Date() + "_" + p.venue + "_r" + n + ".html\" title=\"" + n + "R\">" + n +
               "R</a></td>");
  }
  d.L(4, "</tr>");
  d.L(0, "</table>").E();
}

struct FrameColor {
  const char* cls;
  bool white;
};

// Maps frames 1 to 8 to a background class and says whether the number is printed in white. Frame
// 2 gives bgblack2 with white text, and frame 5 gives bgyellow with dark text.
FrameColor FrameColorClass(long long frame) {
  static const FrameColor kFrames[] = {{"bgwhite", false}, {"bgblack2", true}, {"bgred", true},
                                       {"bgblue", true},   {"bgyellow", false}, {"bggreen", true},
                                       {"bgorange", false}, {"bgpink", false}};
  if (frame >= 1 && frame <= 8) return kFrames[frame - 1];
  return {"", false};  // a frame outside 1..8 has no colour
}

// Removes every ASCII space, so " 3" becomes "3", which lets the frame pass the all-digits test.
std::string WithoutBlanks(std::string_view t) {
  std::string out;
  for (char c : t)
    if (c != ' ') out += c;
  return out;
}

// The predicted rank without its left blank (" 1" gives "1").
std::string RankText(std::string_view yosoJuni) {
  if (!yosoJuni.empty() && yosoJuni[0] == ' ') return std::string(yosoJuni.substr(1));
  return std::string(yosoJuni);
}

// Joins six groups of two pair numbers, or seven groups of three trio numbers. Numbers within a
// group are joined by "-" and groups are joined by between, so pairs 3,7 and 3,1 start "3-7", then
// between, then "3-1". Empty entries still get their dashes and separators.
std::string Joined(const WebRaceStrings& s, bool trios, const std::string& between) {
  std::string out;
  const int count = trios ? 7 : 6, width = trios ? 3 : 2;
  for (int k = 0; k < count; ++k) {
    if (k) out += between;
    for (int i = 0; i < width; ++i) {
      if (i) out += "-";
      const auto idx = static_cast<std::size_t>(k * width + i);
      out += trios ? s.WebTrioNums[idx] : s.WebPairNums[idx];
    }
  }
  return out;
}

// The race's own part: race line, bets table and runners table.
void WriteRaceSection(Doc& d, const PredictionState& st, const PageRace& p) {
  // Dereferences p.row without a check, so p must come from PageRaceOf.
  const auto& row = *p.row;
  const std::string& hasso = row[syosai::HassoTime];
  d.L(0, "<p class=\"mt5 ml8 lh20\">");
  d.L(0, "<b>" + p.s.WebRaceNum + "R<br />");
  // The start time is split by SjisMid into two characters from position 1 and two from position
  // 3, printed as hours and minutes.
  d.L(0, "&nbsp;&nbsp;&nbsp;" + Html(row[syosai::TrackLetter]) + "&nbsp;&nbsp;&nbsp;" + Html(row[syosai::Kyori]) +
             "m&nbsp;&nbsp;&nbsp;" + "発走&nbsp;" + Html(SjisMid(hasso, 1, 2)) + "：" + Html(SjisMid(hasso, 3, 2)) +
             "<br /><br />");
  d.L(0, "<img src=\"../images/arrow.png\" alt=\"arrow\">予想・買い目</b>");
  d.L(0, "</p>");
  d.L(0, "<table class=\"yosouList\">");
  d.L(4, "<tr>");
  d.L(8, "<th bgcolor=\"#DCDCDC\">単勝・複勝</th>");
  d.L(8, "<td>出馬表の予想順位を参考にして下さい</td>");
  d.L(4, "</tr>");
  d.L(4, "<tr>");
  d.L(8, "<th bgcolor=\"#DCDCDC\">馬連・馬単</th>");
  // The win and place row only points to the predicted ranks, while this row and the next list the
  // numbers that ComputeWebRaceStrings took from the bet lists.
  d.L(8, "<td>" + Joined(p.s, false, "&nbsp;・&nbsp;") + "</td>");
  d.L(4, "</tr>");
  d.L(4, "<tr>");
  d.L(8, "<th bgcolor=\"#DCDCDC\">３連複・３連単</th>");
  d.L(8, "<td>" + Joined(p.s, true, "&nbsp;・&nbsp;") + "</td>");
  d.L(4, "</tr>");
  d.L(0, "</table>");
  d.L(0, "<p class=\"mt10 ml8 lh20\">");
  d.L(0, "<img src=\"../images/arrow.png\" alt=\"arrow\"><b>出馬表</b>");
  d.L(0, "</p>");
  d.L(0, "<table class=\"raceDetail\">");
  d.L(0, "<tr>");
  for (const char* th : {"<th>枠</th>", "<th>馬番</th>", "<th bgcolor=\"#FFD700\">予想</th>", "<th>馬名</th>",
                         "<th>性齢</th>", "<th>負担重量</th>", "<th>騎手</th>", "<th>調教師</th>"})
    d.L(4, th);
  d.L(0, "</tr>");
  const auto& R = st.Runners;
  // At most 18 runners are listed, however large RunnerCount is. Rows are numbered from 1 because
  // the columns are indexed by horse number.
  const int last = std::min<int>(st.RunnerCount, 18);
  for (int h = 1; h <= last; ++h) {
    const std::string frame = WithoutBlanks(At(R.RunnerWakuban, h));
    // A frame that is not all digits is passed as 0, which FrameColorClass maps to no class and
    // dark text.
    const FrameColor color = FrameColorClass(IsAllDigits(frame) ? NumericInt(frame) : 0);
    d.L(0, "<tr>");
    d.L(3, std::string("<td class=\"") + color.cls + "\">" + (color.white ? "<font color=\"#ffffff\">" : "") +
               "<b>" + Html(frame) + "</b></td>");
    d.L(3, "<td>" + std::to_string(h) + "</td>");
    // YosoJuni is indexed directly rather than through At, so it must hold an entry for every h up
    // to last.
    d.L(3, "<td>" + Html(RankText(st.YosoJuni[static_cast<std::size_t>(h)])) + "</td>");
    // Names are cut to 9 characters, and jockey and trainer to 4, before conversion and escaping,
    // so a cut never splits a character reference.
    d.L(3, "<td>" + Html(SjisLeft(At(R.RunnerBamei, h), 9)) + "</td>");
    // Sex and age run together, with the age losing its leading zero; "03" prints as "3".
    d.L(3, "<td>" + Html(At(R.RunnerSex, h)) + Html(NoLeadingZero(At(R.RunnerBarei, h))) + "</td>");
    d.L(3, "<td>" + Html(At(R.RunnerFutan, h)) + "kg</td>");
    d.L(3, "<td>" + Html(SjisLeft(At(R.RunnerKisyu, h), 4)) + "</td>");
    d.L(3, "<td>" + Html(SjisLeft(At(R.RunnerChokyosi, h), 4)) + "</td>");
    d.L(0, "</tr>");
  }
  d.L(0, "</table>");
}

void WriteFooterParagraph(Doc& d, const WebSettings& site) {
  // Every link is built on WebSiteBase except the mail link, which uses ContactMailAddress.
  // LoadWebSettings leaves both either empty or free of quotes and angle brackets.
  d.L(12, "<p class=\"b copyright\">┃<a href=\"" + site.WebSiteBase + "/info/kiyaku.html\">運営者・規約</a>┃<a href=\"" +
              site.WebSiteBase + "/info/link.html\">リンク</a>┃<a href=\"" + site.WebSiteBase +
              "/info/links.html\">相互リンク</a>┃<a href=\"mailto:" + site.ContactMailAddress +
              "\">お問い合わせ</a>┃<br />");
  d.L(12, "<br />" + site.SiteCopyrightNotice + "</p>");
}

// Closes container and container_bk, which WriteOpening opened, and then wraptop. The caller must
// already have closed maincol.
void WriteFooter(Doc& d, const WebSettings& site) {
  d.L(8, "</div><!--// container-->");
  d.L(4, "</div><!--// container_bk-->").E();
  d.L(4, "<div id=\"footer_bk\">");
  d.L(8, "<div id=\"footer\">");
  WriteFooterParagraph(d, site);
  d.L(8, "</div><!--// footer-->");
  d.L(4, "</div><!--// footer_bk-->").E();
  d.L(0, "</div><!--// wraptop-->").E();
}

// Writes one ad unit: a configuration script with the client ID, slot and size, then a loader
// script from AdScriptUrl. The comment argument is written as a line inside the script, and indent
// applies only to the script lines, not to the div.
void WriteAdBlock(Doc& d, const WebSettings& site, const char* id, const char* type, const char* comment,
                  const std::string& slot, int width, int height, int indent) {
  d.L(0, std::string("<div id=\"") + id + "\">");
  d.L(indent, std::string("<script type=\"") + type + "\"><!--");
  d.L(indent, "google_ad_client = \"" + site.AdClientId + "\";");
  d.L(indent, comment);
  d.L(indent, "google_ad_slot = \"" + slot + "\";");
  d.L(indent, "google_ad_width = " + std::to_string(width) + ";");
  d.L(indent, "google_ad_height = " + std::to_string(height) + ";");
  d.L(indent, "//-->");
  d.L(indent, "</script>");
  d.L(indent, "<script type=\"text/javascript\"");
  d.L(indent, "src=\"" + site.AdScriptUrl + "\">");
  d.L(indent, "</script>");
  d.L(0, std::string("</div><!--// ") + id + "-->");
}

// The page-tracking block: the script is loaded over the page's own scheme
// from the address of AnalyticsScriptHost without its scheme.
void WriteAnalytics(Doc& d, const WebSettings& site) {
  std::string rest = site.AnalyticsScriptHost;
  const auto scheme = rest.find("://");
  if (scheme != std::string::npos) rest = rest.substr(scheme + 3);
  // Adds a trailing slash so that "ga.js" joins as a file name. An empty setting stays empty and
  // gets no slash.
  if (!rest.empty() && rest.back() != '/') rest += '/';
  d.L(0, "<!-- Google Analytics code -->");
  d.L(0, "<script type=\"text/javascript\">");
  d.L(0, "var gaJsHost = ((\"https:\" == document.location.protocol) ? \"https://\" : \"http://\");");
  d.L(0, "document.write(unescape(\"%3Cscript src='\" + gaJsHost + \"" + rest +
             "ga.js' type='text/javascript'%3E%3C/script%3E\"));");
  d.L(0, "</script>");
  d.L(0, "<script type=\"text/javascript\">");
  d.L(0, "try {");
  d.L(0, "var pageTracker = _gat._getTracker(\"" + site.AnalyticsTrackerId + "\");");
  d.L(0, "pageTracker._trackPageview();");
  d.L(0, "} catch(err) {}</script>");
  d.L(0, "<!-- Google Analytics code -->").E();
}

// Assembles the race page in this order: head, opening, race navigation above and below the race
// section, the maincol close, the side navigation, two ad blocks, the footer and the tracking
// block.
std::string RacePageText(const PredictionState& st, const PageRace& p, const WebSettings& site) {
  Doc d;
  d.L(0, "<!DOCTYPE html>").E();
  d.L(0, "<html>");
  d.L(0, "<head>");
  d.L(0, "<meta charset=\"UTF-8\">");
  d.L(0, "<meta name=\"Keywords\" content=\"無料競馬予想,無料予想,競馬,競馬予想\">");
  d.L(0, "<meta name=\"Description\" content=\"毎週開催されるJRA競馬1R～3Rまでの競馬予想を無料で公開！稀に全レースを公開"
         "することも！？\">");
  d.L(0, "<title>" + Heading(p) + "</title>");
  d.L(0, "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/common.css\">");
  d.L(0, "<link rel=\"shortcut icon\" href=\"../images/favicon.png\">");
  d.L(0, "</head>");
  d.L(0, "<body>").E();
  WriteOpening(d, p, site, "fS11 bggray");
  WriteRaceNav(d, p, site);
  WriteRaceSection(d, st, p);
  WriteRaceNav(d, p, site);
  // Closes maincol, which WriteOpening opened, before the side column starts.
  d.L(0, "<!--// maincol--></div>").E();
  d.L(0, "<div id=\"subnav\"><a href=\"" + site.WebSiteBase +
             "/expectation\"><img src=\"../images/links_expectation.png\" width=\"200\" height=\"50\" "
             "alt=\"競馬予想\">");
  d.L(0, "<div id=\"subnavTitle\"></div>");
  d.L(4, "<ul>");
  const std::pair<const char*, const char*> subnav[] = {{"/expectation/charge.html", "競馬予想(有料版)"},
                                                         {"/expectation/free.html", "競馬予想(一部無料版)"},
                                                         {"/expectation/database.html", "競馬予想(過去分)"},
                                                         {"/expectation/hitlist.html", "的中情報"}};
  for (const auto& [path, label] : subnav)
    d.L(8, "<li><a href=\"" + site.WebSiteBase + path + "\">" + label + "</a></li>");
  d.L(4, "</ul>");
  d.L(0, "</div><!--// subnav-->").E();
  WriteAdBlock(d, site, "submenu_ad1", "Text/javascript", "/* 160x600, 作成済み 09/12/11 */", site.AdSlot160x600, 160,
               600, 4);
  WriteAdBlock(d, site, "mainad", "text/javascript", "/* 728x90, 作成済み 09/12/20 */", site.AdSlot728x90, 728, 90, 0);
  d.E();
  WriteFooter(d, site);
  WriteAnalytics(d, site);
  d.L(0, "</body>");
  d.L(0, "</html>");
  return d.Text();
}

// ---------------------------------------------------------------------------
// WordPress markup (Shift-JIS).

std::string WpTableOpen() {
  // Opens one table and is paired with WpTableClose. Both texts are ASCII, so they are the same in
  // Shift-JIS.
  return "<!-- wp:table -->\r\n<figure class=\"wp-block-Table\">\r\n<table class=\"\">\r\n<tbody>\r\n";
}
std::string WpTableClose() { return "</tbody>\r\n</table>\r\n</figure>\r\n<!-- /wp:table -->\r\n"; }

// The output stays in Shift-JIS: record text is escaped without conversion, and fixed Japanese
// words pass through Sj. The race number here comes from the row's RaceNum rather than from
// WebRaceNum.
std::string WpRaceBlock(const PredictionState& st, const WebRaceStrings& s) {
  const auto& row = SyosaiRowOf(st);
  const std::string& hasso = row[syosai::HassoTime];
  std::string b;
  b += "<!-- wp:heading -->\r\n";
  b += "<h2><strong>" + HtmlEscape(NoLeadingZero(row[syosai::RaceNum])) + "R " +
       HtmlEscape(row[syosai::TrackLetter]) + " " + HtmlEscape(row[syosai::Kyori]) + Sj("m 発走 ") +
       HtmlEscape(SjisMid(hasso, 1, 2)) + Sj("：") + HtmlEscape(SjisMid(hasso, 3, 2)) + "</strong></h2>\r\n";
  b += "<!-- /wp:heading -->\r\n";
  b += WpTableOpen();
  b += Sj("<tr><th>単勝・複勝</th><td>出馬表の予想順位を参考にして下さい</td></tr>") + "\r\n";
  b += Sj("<tr><th>馬連・馬単</th><td>") + Joined(s, false, Sj("・")) + "</td></tr>\r\n";
  b += Sj("<tr><th>3連複・3連単</th><td>") + Joined(s, true, Sj("・")) + "</td></tr>\r\n";
  b += WpTableClose();
  b += WpTableOpen();
  b += Sj("<tr><th>枠</th><th>馬番</th><th>予想</th><th>馬名</th><th>性齢</th><th>負担重量</th><th>騎手</th>"
          "<th>調教師</th></tr>") +
       "\r\n";
  const auto& R = st.Runners;
  const int last = std::min<int>(st.RunnerCount, 18);
  for (int h = 1; h <= last; ++h) {
    const std::string& waku = At(R.RunnerWakuban, h);
    // Keeps the first two characters when the second is not a blank, and otherwise the first
    // character only. "8 " gives "8", " 3" keeps " 3", and an empty field stays empty.
    const std::string frame = waku.size() >= 2 && waku[1] != ' ' ? waku.substr(0, 2) : waku.substr(0, 1);
    b += "<tr><td><strong>" + HtmlEscape(frame) + "</strong></td><td>" + std::to_string(h) + "</td><td>" +
         HtmlEscape(RankText(st.YosoJuni[static_cast<std::size_t>(h)])) + "</td><td>" +
         HtmlEscape(SjisLeft(At(R.RunnerBamei, h), 9)) + "</td><td>" + HtmlEscape(At(R.RunnerSex, h)) +
         HtmlEscape(NoLeadingZero(At(R.RunnerBarei, h))) + "</td><td>" + HtmlEscape(At(R.RunnerFutan, h)) +
         "kg</td><td>" + HtmlEscape(SjisLeft(At(R.RunnerKisyu, h), 4)) + "</td><td>" +
         HtmlEscape(SjisLeft(At(R.RunnerChokyosi, h), 4)) + "</td></tr>\r\n";
  }
  b += WpTableClose();
  return b;
}

}  // namespace

// Works byte by byte, so it serves both the UTF-8 pages and the Shift-JIS block. The reserve only
// sets a lower bound, because each replaced byte grows into several.
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string WebVenueWord(const PredictionState& st, const std::string& jyoCD) {
  // A course without a usable word is named by its code, so that two such
  // courses of one date never share a page, a WordPress file or a document.
  std::string w = st.Codes.Lookup("2001", jyoCD, 6);
  if (w.empty()) return jyoCD;
  for (char& c : w) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Lower-casing happens before the test, so "Tokyo" becomes "tokyo", while "Tokyo2" or "to kyo"
    // give back jyoCD.
    if (c < 'a' || c > 'z') return jyoCD;
  }
  return w;
}

std::optional<WebRaceStrings> ComputeWebRaceStrings(const PredictionState& st) {
  const auto race = RaceInHandOf(st);
  if (!race) return std::nullopt;
  WebRaceStrings s;
  s.WebRaceNum = NoLeadingZero(race->raceNum);
  s.WebKaiji = NoLeadingZero(race->day.kaiji);
  s.WebNichiji = NoLeadingZero(race->day.nichiji);
  const long long num = NumericInt(race->raceNum);
  // Only the cell whose number equals the race number is green. A race number that is not 1 to 12
  // leaves every cell blue.
  for (int k = 1; k <= 12; ++k) s.RaceNavClass[static_cast<std::size_t>(k - 1)] = num == k ? "bgnabygreen" : "bgnabyblue";
  // monthDay is MMDD, so "0315" gives month "3" and day "15".
  s.WebMonth = NoLeadingZero(race->day.monthDay.substr(0, 2));
  s.WebDay = NoLeadingZero(race->day.monthDay.substr(2, 2));
  const int y = static_cast<int>(NumericInt(race->day.year)), m = static_cast<int>(NumericInt(s.WebMonth)),
            d = static_cast<int>(NumericInt(s.WebDay));
  if (IsValidDate(y, m, d)) {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    const long long days = DaysFromCivil(y, m, d);  // 1970-01-01 was a Thursday
    // The days count from 1970-01-01, a Thursday, at index 4. Day 0 gives (0 + 4) % 7 = 4, which
    // is 木, and day -1 gives ((3 % 7) + 7) % 7 = 3, which is 水. The second modulo keeps negative
    // counts in range.
    s.WebWeekday = kWeekdays[((days + 4) % 7 + 7) % 7];
  }
  const auto& K = st.Kaime;
  // Pairs come from UmatanKaime entries 1 to 6, limited by UmarenCount and the vector's size. The
  // first four characters of an entry are two two-digit numbers, so "0307" gives "3" and "7".
  // Shorter entries are skipped and their pair stays empty.
  for (int k = 1; k <= 6 && k <= K.UmarenCount && static_cast<std::size_t>(k) < K.UmatanKaime.size(); ++k) {
    const std::string& e = K.UmatanKaime[static_cast<std::size_t>(k)];
    if (e.size() < 4) continue;
    s.WebPairNums[static_cast<std::size_t>(2 * (k - 1))] = NoLeadingZero(e.substr(0, 2));
    s.WebPairNums[static_cast<std::size_t>(2 * (k - 1) + 1)] = NoLeadingZero(e.substr(2, 2));
  }
  // Trios come from SanrentanKaime entries 1 to 7 in the same way, so "030715" gives "3", "7" and
  // "15".
  for (int k = 1; k <= 7 && k <= K.SanrenCount && static_cast<std::size_t>(k) < K.SanrentanKaime.size(); ++k) {
    const std::string& e = K.SanrentanKaime[static_cast<std::size_t>(k)];
    if (e.size() < 6) continue;
    for (int i = 0; i < 3; ++i)
      s.WebTrioNums[static_cast<std::size_t>(3 * (k - 1) + i)] = NoLeadingZero(e.substr(static_cast<std::size_t>(2 * i), 2));
  }
  return s;
}

void WriteYosoRacePage(PredictionState& st, const WebSettings& site) {
  const auto p = PageRaceOf(st);
  if (!p) return;
  const std::string key = p->race.RaceKey();
  auto& ex = st.Exporters;
  // A repeat call for the race already written returns here, so each race key is written once.
  if (key == ex.LastYosoPageKey) return;
  // The file name joins the date, the venue word and the race number without its leading zero;
  // race "03" gives "<date>_<venue>_r3.txt".
  const auto path = DataFile("lumio_yosou") / (p->race.Date() + "_" + p->venue + "_r" + p->s.WebRaceNum + ".txt");
  // The key is stored only when Failures.Add returns true for the write's outcome; otherwise the
  // next call for the same race writes again.
  if (st.Failures.Add(ReplaceFileChecked(path, RacePageText(st, *p, site)))) ex.LastYosoPageKey = key;
}

// Takes the race and strings itself rather than through PageRaceOf, and needs no site settings.
void WriteWpRaceBlock(PredictionState& st) {
  const auto race = RaceInHandOf(st);
  const auto s = ComputeWebRaceStrings(st);
  if (!race || !s) return;
  const std::filesystem::path rel =
      std::filesystem::path("lumio_wp") / (race->Date() + "-" + WebVenueWord(st, race->day.jyoCD) + ".txt");
  auto& ex = st.Exporters;
  const bool start = !DayFileStarted(ex, rel);
  std::string body;
  // A race gets a block only when some horse holds predicted rank 1.
  if (!HorsesOfRank(st, 1).empty()) body += WpRaceBlock(st, *s);
  // "Finish" follows race 12 only when the day's file was already started, so a day whose first
  // written race is 12 gets no Finish line.
  if (!start && NumericInt(s->WebRaceNum) == 12) body += "Finish\r\n";
  // The text is filed under the first kMeetingDay characters of the race key.
  AddDayFileText(ex, rel, race->RaceKey().substr(0, DayFileStore::kMeetingDay), body);
  ex.LastWpDayKey = race->KaisaiDayKey();
}

void WriteYosoDayPage(PredictionState& st, const WebSettings& site) {
  const auto p = PageRaceOf(st);
  if (!p) return;
  const std::filesystem::path rel = std::filesystem::path("lumio_wp") / (p->race.Date() + "_" + p->venue + "_pdf.txt");
  auto& ex = st.Exporters;
  const bool start = !DayFileStarted(ex, rel);
  Doc d;
  // The head and opening are written only for the day's first text, so later races add only their
  // own parts.
  if (start) {
    d.L(0, "<!DOCTYPE html>").E();
    d.L(0, "<html>");
    d.L(0, "<head>");
    d.L(0, "<meta charset=\"UTF-8\">");
    d.L(0, "<link rel=\"stylesheet\" type=\"text/css\" href=\"../css/common.css\">");
    d.L(0, "</head>");
    d.L(0, "<body>").E();
    WriteOpening(d, *p, site, "fS11");
  }
  if (!HorsesOfRank(st, 1).empty()) {
    WriteRaceNav(d, *p, site);
    WriteRaceSection(d, st, *p);
  }
  // The closing tags follow race 12 under the same condition as the Finish line, so a document
  // started at race 12 stays open.
  if (!start && NumericInt(p->s.WebRaceNum) == 12) {
    d.L(0, "<!--// maincol--></div>").E();
    WriteFooter(d, site);
    d.L(0, "</body>");
    d.L(0, "</html>");
  }
  AddDayFileText(ex, rel, p->race.RaceKey().substr(0, DayFileStore::kMeetingDay), d.Text());
  ex.LastYosoDayKey = p->race.KaisaiDayKey();
}

}  // namespace m8
