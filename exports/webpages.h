// The web exports of the prediction run: one HTML page per race
// (lumio_yosou/<YYYY><MMDD>_<venue>_r<N>.txt, published as .html under the
// site path /expectation), one block of WordPress markup per race in the
// meeting day's file (lumio_wp/<YYYY><MMDD>-<venue>.txt, "Finish" after
// race 12) and one HTML document per meeting day holding all its races
// (lumio_wp/<YYYY><MMDD>_<venue>_pdf.txt).
//
// The two HTML documents are UTF-8, as their heads declare; the WordPress
// file is Shift-JIS like the other text files. Every text that comes from
// the records or the code table is cut to its number of characters first
// and then HTML-escaped; the venue word (the code table's romanised name,
// lower-cased) enters a file name or an address only when it is plain
// lower-case letters, else the racecourse code stands in its place.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "exports/websettings.h"
#include "prediction/state.h"

namespace m8 {

// The display strings of the race in hand that the three writers print
// (ASCII but for the weekday, which is UTF-8).
struct WebRaceStrings {
  std::string WebMonth, WebDay;  // without leading zero
  std::string WebWeekday;        // one kanji, 日 to 土
  std::string WebRaceNum;        // race number without leading zero
  std::string WebKaiji;          // meeting number without leading zero
  std::string WebNichiji;        // day number without leading zero
  // Race navigation cell k - 1: "bgnabygreen" for the race's own number,
  // "bgnabyblue" for the others.
  std::array<std::string, 12> RaceNavClass;
  // The six first pairs of the faster-first pair list, two numbers each,
  // and the seven first trios of the fastest-first trio list, three numbers
  // each; empty for a pair or trio the race does not have.
  std::array<std::string, 12> WebPairNums;
  std::array<std::string, 21> WebTrioNums;
};

// The strings of the race in hand; nothing when the race in hand has no
// identity of its own (see RaceInHandOf).
std::optional<WebRaceStrings> ComputeWebRaceStrings(const PredictionState& st);

// & < > " ' as character references; every other byte unchanged (also in
// Shift-JIS, whose second bytes never take these values).
std::string HtmlEscape(std::string_view text);

// The venue word of a racecourse: column 6 of code table 2001, lower-cased,
// when it is [a-z]+; else the racecourse code jyoCD (two digits in the race
// in hand).
std::string WebVenueWord(const PredictionState& st, const std::string& jyoCD);

// WriteYosoRacePage: the race's page, written once per race key.
void WriteYosoRacePage(PredictionState& st, const WebSettings& site);
// WriteWpRaceBlock: the race's block in the meeting day's WordPress file.
void WriteWpRaceBlock(PredictionState& st);
// WriteYosoDayPage: the race's section in the meeting day's document.
void WriteYosoDayPage(PredictionState& st, const WebSettings& site);

}  // namespace m8
