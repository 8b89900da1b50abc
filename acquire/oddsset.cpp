#include "acquire/oddsset.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "jvlink/records.h"

namespace m8 {

namespace {

// One bet type: its input files, matrix file tail and entry layout.
struct OddsLayout {
  const char* weekFile;
  const char* realtimeFile;
  const char* tail;
  bool triple;      // three horse numbers (T) or two (P)
  jv::Group entries;
  jv::Fld kumi;     // of entry 0
  jv::Fld odds;     // of entry 0
};

// In the order the step processes them: 3連単, 3連複, 馬単, 馬連.
const OddsLayout kLayouts[] = {
    {"O6THISWEEKN.dat", "O6RIALTIME.dat", "SANRENTANODDS.dat", true, jv::o6::OddsSanrentanInfoGroup,
     jv::o6::OddsSanrentanInfoKumi, jv::o6::OddsSanrentanInfoOdds},
    {"O5THISWEEKN.dat", "O5RIALTIME.dat", "SANRENODDS.dat", true, jv::o5::OddsSanrenInfoGroup,
     jv::o5::OddsSanrenInfoKumi, jv::o5::OddsSanrenInfoOdds},
    {"O4THISWEEKN.dat", "O4RIALTIME.dat", "UMATANODDS.dat", false, jv::o4::OddsUmatanInfoGroup,
     jv::o4::OddsUmatanInfoKumi, jv::o4::OddsUmatanInfoOdds},
    {"O2THISWEEKN.dat", "O2RIALTIME.dat", "UMARENODDS.dat", false, jv::o2::OddsUmarenInfoGroup,
     jv::o2::OddsUmarenInfoKumi, jv::o2::OddsUmarenInfoOdds},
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

void ProcessFile(const OddsLayout& L, std::int16_t flag, OddsMatrices& m, ValueTexts& texts,
                 FileFailures& failures) {
  std::string all;
  // A bet type whose odds were not fetched has no file: nothing to set.
  if (auto s = ReadFilePaced(DataFile(flag == 1 ? L.realtimeFile : L.weekFile), all); !s) {
    if (!s.missing) failures.Add(s);
    return;
  }
  constexpr int N = OddsMatrices::kSize;
  std::string out;
  ForEachLine(all, [&](std::string_view rec) {
    EventLoop::Pace();
    // Only a key of 12 digits names a file.
    const std::string key = jv::RaceKey(rec);
    if (!IsValidRaceKey(key)) return;

    for (std::size_t i = 0; i < L.entries.count; ++i) {
      const jv::Fld kumiF = jv::Nth(L.kumi, L.entries, i);
      if (kumiF.off >= rec.size()) break;  // a record cut short sets no further cells
      const std::string_view kumi = jv::Get(rec, kumiF);
      const int a = HorseNumber(FieldView(kumi, 0, 2));
      const int b = HorseNumber(FieldView(kumi, 2, 2));
      const int c = L.triple ? HorseNumber(FieldView(kumi, 4, 2)) : 0;
      if (a < 0 || b < 0 || c < 0) continue;
      const float v = OddsValue(jv::Get(rec, jv::Nth(L.odds, L.entries, i)));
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
    failures.Add(ReplaceFileChecked(DataFile("KAIME") / (key + L.tail), out));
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

FileFailures BuildOddsFiles(std::int16_t rialtimeFlag) {
  std::error_code ec;
  std::filesystem::create_directories(DataFile("KAIME"), ec);
  ValueTexts texts;
  auto& m = RunOddsMatrices();
  FileFailures failures;
  for (const auto& L : kLayouts) ProcessFile(L, rialtimeFlag, m, texts, failures);
  return failures;
}

FileFailures OddsSetForm::BuildOddsFiles() {
  GetDataPath();
  return m8::BuildOddsFiles(RialtimeFlag());
}

bool OpenOddsSetForm(UiHost& host) {
  if (host.RaiseIfOpen(kOddsSetFormName)) return true;
  auto form = std::make_shared<OddsSetForm>();
  const FileFailures failures = form->BuildOddsFiles();
  if (!failures.Empty()) host.Failure(failures.Text("オッズファイルを作成できませんでした。"));
  host.ShowForm(form);
  return failures.Empty();
}

}  // namespace m8
