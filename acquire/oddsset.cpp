#include "acquire/oddsset.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/keys.h"
#include "common/numtext.h"

namespace m8 {

namespace {

// Layout of the combination odds records: the race identification, then
// from offset 40 the entry array, each entry Kumi then Odds then Ninki.
struct OddsLayout {
  const char* weekFile;
  const char* realtimeFile;
  const char* tail;
  int horses;      // 3 for trios, 2 for pairs
  int entries;
  int entryLength;
  int oddsLength;  // the Odds field follows the Kumi field
  bool triple;     // T or P
};

constexpr int kEntryStart = 40;

// In the order the step processes them: 3連単, 3連複, 馬単, 馬連.
constexpr OddsLayout kLayouts[] = {
    {"O6THISWEEKN.dat", "O6RIALTIME.dat", "SANRENTANODDS.dat", 3, 4896, 17, 7, true},
    {"O5THISWEEKN.dat", "O5RIALTIME.dat", "SANRENODDS.dat", 3, 816, 15, 6, true},
    {"O4THISWEEKN.dat", "O4RIALTIME.dat", "UMATANODDS.dat", 2, 306, 13, 6, false},
    {"O2THISWEEKN.dat", "O2RIALTIME.dat", "UMARENODDS.dat", 2, 153, 13, 6, false},
};

// A horse number of a combination: the numeric value of its two
// characters. Only 1..18 are used as matrix indices; -1 otherwise.
int HorseNumber(std::string_view two) {
  const double v = NumericValue(two);
  if (v < 1 || v > 18 || v != static_cast<double>(static_cast<int>(v))) return -1;
  return static_cast<int>(v);
}

// Matrix values as text, shared by every file of a run (most cells repeat).
class ValueTexts {
 public:
  const std::string& Of(float v) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    auto it = cache_.find(bits);
    if (it != cache_.end()) return it->second;
    return cache_.emplace(bits, SingleText(v) + "\r\n").first->second;
  }

 private:
  std::unordered_map<std::uint32_t, std::string> cache_;
};

// Lines of a text file (CR LF or LF ends a line).
template <class F>
void ForEachLine(const std::string& all, F&& f) {
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t nl = all.find('\n', start);
    std::size_t end = nl == std::string::npos ? all.size() : nl;
    std::size_t e = end;
    if (e > start && all[e - 1] == '\r') --e;
    f(std::string_view(all).substr(start, e - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
}

void ProcessFile(const OddsLayout& L, std::int16_t flag, OddsMatrices& m, ValueTexts& texts) {
  std::string all;
  if (!ReadFileBytes(DataFile(flag == 1 ? L.realtimeFile : L.weekFile), all)) return;
  constexpr int N = OddsMatrices::kSize;
  std::string out;
  ForEachLine(all, [&](std::string_view rec) {
    // RaceKey = Year MonthDay JyoCD RaceNum; only a key of 12 digits names a file.
    std::string key;
    key += FieldView(rec, 11, 4);
    key += FieldView(rec, 15, 4);
    key += FieldView(rec, 19, 2);
    key += FieldView(rec, 25, 2);
    if (!IsValidRaceKey(key)) return;

    for (int i = 0; i < L.entries; ++i) {
      const std::size_t off = static_cast<std::size_t>(kEntryStart + i * L.entryLength);
      if (off >= rec.size()) break;  // a record cut short sets no further cells
      const std::string_view kumi = FieldView(rec, off, static_cast<std::size_t>(2 * L.horses));
      const int a = HorseNumber(FieldView(kumi, 0, 2));
      const int b = HorseNumber(FieldView(kumi, 2, 2));
      const int c = L.triple ? HorseNumber(FieldView(kumi, 4, 2)) : 0;
      if (a < 0 || b < 0 || c < 0) continue;
      const float v = OddsValue(FieldView(rec, off + static_cast<std::size_t>(2 * L.horses),
                                          static_cast<std::size_t>(L.oddsLength)));
      if (L.triple)
        m.T[a][b][c] = v;
      else
        m.P[a][b] = v;
    }

    out.clear();
    if (L.triple) {
      out.reserve(N * N * N * 4);
      for (int a = 0; a < N; ++a)
        for (int b = 0; b < N; ++b)
          for (int c = 0; c < N; ++c) out += texts.Of(m.T[a][b][c]);
    } else {
      out.reserve(N * N * 4);
      for (int a = 0; a < N; ++a)
        for (int b = 0; b < N; ++b) out += texts.Of(m.P[a][b]);
    }
    WriteFileAtomic(DataFile("KAIME") / (key + L.tail), out);
  });
}

}  // namespace

OddsMatrices& RunOddsMatrices() {
  static OddsMatrices m;
  return m;
}

void ResetOddsMatrices() { RunOddsMatrices() = OddsMatrices{}; }

float OddsValue(std::string_view t) {
  auto all = [&](char ch) {
    for (char x : t)
      if (x != ch) return false;
    return true;
  };
  if (all('0') || all('-') || all('*') || all(' ')) return 0.0f;
  const double v = NumericValue(t) / 10.0;
  return static_cast<float>(v);
}

void BuildOddsFiles(std::int16_t rialtimeFlag) {
  std::error_code ec;
  std::filesystem::create_directories(DataFile("KAIME"), ec);
  ValueTexts texts;
  auto& m = RunOddsMatrices();
  for (const auto& L : kLayouts) ProcessFile(L, rialtimeFlag, m, texts);
}

void OddsSetForm::BuildOddsFiles() {
  GetDataPath();
  m8::BuildOddsFiles(RialtimeFlag());
}

void OpenOddsSetForm(UiHost& host) {
  if (host.RaiseIfOpen(kOddsSetFormName)) return;
  auto form = std::make_shared<OddsSetForm>();
  form->BuildOddsFiles();
  host.ShowForm(form);
}

void RunWeekOddsSet(UiHost& host) {
  host.SetStatus(StatusBox::Text2, "今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。");
  host.Yield();
  RialtimeFlag() = 0;
  OpenOddsSetForm(host);
  host.SetStatus(StatusBox::Text2, "今週のオッズ処理終了");
}

void RunSokuhoOddsSet(UiHost& host) {
  host.SetStatus(StatusBox::Text3, "速報オッズ処理を開始しました。しばらくお待ちください。。。。。。");
  host.Yield();
  RialtimeFlag() = 1;
  OpenOddsSetForm(host);
  host.SetStatus(StatusBox::Text3, "速報オッズ処理終了");
}

}  // namespace m8
