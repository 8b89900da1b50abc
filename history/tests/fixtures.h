// Small day files in the formats the weekly run writes, for the history
// tests. Texts are UTF-8 here and written as CP932.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/textfile.h"

namespace m8::hist::test {

// One line of quoted items (every item as CP932).
inline std::string Line(std::initializer_list<std::string> items) {
  TextLine l;
  for (const auto& i : items) l.Str(Sj(i));
  return l.Line();
}
inline std::string Line(const std::vector<std::string>& items) {
  TextLine l;
  for (const auto& i : items) l.Str(Sj(i));
  return l.Line();
}

// "RC" line: race number rn (1..12), distance text, name.
inline std::string RcLine(int rn, const std::string& distance, const std::string& name = "テスト特別") {
  const std::string two = (rn < 10 ? "0" : "") + std::to_string(rn);
  return Line({"RC", std::to_string(rn), "1010", two, "", name, "３歳以上１勝クラス", "G3", "芝", distance, "SD",
               "晴良"});
}
inline std::string RrLine() {
  std::vector<std::string> v{"RR"};
  for (int i = 1; i <= 16; ++i) v.push_back("見出" + std::to_string(i));
  return Line(v);
}
// "HS" line of the runner at predicted position pos.
inline std::string HsLine(int pos, int horse, int rank, const std::string& time, int ninki = 3, int arrival = 2) {
  auto pad = [](int v) { return (v < 10 ? " " : "") + std::to_string(v); };
  return Line({"HS", std::to_string(pos), "3", pad(horse), pad(rank), pad(ninki), pad(arrival), "牡", " 3",
               "テストホース", "57.0", "騎手名前", "調教師名", time, "1.35.10", "34.5", "34.8"});
}
inline std::string Q1Line() { return Line({"Q1", " 1", " 2", " 3", " 4", " 5"}); }
inline std::string AtLine(int n, int code, const std::string& label, const std::string& combo,
                          const std::string& pay) {
  return Line({"AT", std::to_string(n), std::to_string(code), label, combo, pay});
}
inline std::string KkLine(int kind, const std::string& c1, const std::string& p1) {
  return Line({"KK", std::to_string(kind), c1, p1, "", ""});
}
// The six header items of a day file.
inline std::string HeaderLine(const std::string& y, const std::string& m, const std::string& d, int kai,
                              const std::string& venue, int nichi) {
  return Line({y + "年", m + "月", d + "日", std::to_string(kai) + "回", venue, std::to_string(nichi) + "日目"});
}

inline void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  WriteFileBytes(p, bytes);
}

}  // namespace m8::hist::test
