/*
 * Builds a race's four bet lists and writes the files drawn from them. BuildUmarenLists scores
 * every pair of horse numbers in generation order, then sorts a copy best first. BuildUmatanList
 * reorders each sorted pair by SokudoScore, and the trio builders do the same for every trio. Each
 * derived list therefore shares the position, count and score arrays of the list it came from, and
 * must be built after it. KaimeBuilder runs the builders in that order and, when the race key is
 * valid, writes the sort files, the purchase CSVs and the bet file between them; every list and
 * score array is 1-based with element 0 unused.
 */
#include "prediction/kaime.h"

#include <algorithm>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/quicksort.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "common/uihost.h"

namespace m8 {

// Sizes every vector to its combination count plus the unused element 0: n = 5 gives 10 pairs and
// 10 trios, so each vector holds 11 entries; n of 1 or less leaves a single empty pair slot, and n
// of 2 or less a single empty trio slot.
void BetLists::Reset(int n) {
  UmarenCount = 0;
  SanrenCount = 0;
  std::size_t pairs = n > 1 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2 : 0;
  std::size_t trios = n > 2 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) *
                                  static_cast<std::size_t>(n - 2) / 6
                            : 0;
  for (auto* v : {&UmarenKaime, &UmatanKaime}) v->assign(pairs + 1, std::string());
  for (auto* v : {&SanrenpukuKaime, &SanrentanKaime}) v->assign(trios + 1, std::string());
  for (auto* v : {&UmarenScore, &UmarenScoreGen, &UmarenSokudoSum, &UmarenZansaSum}) v->assign(pairs + 1, 0.0f);
  for (auto* v : {&SanrenScore, &SanrenScoreGen, &SanrenSokudoSum, &SanrenZansaSum}) v->assign(trios + 1, 0.0f);
}

// Adding 100 before cutting keeps two digits for 0..99: 7 gives "107" and then "07", and 12 gives
// "112" and then "12".
std::string UmaKey(int n) {
  std::string s = std::to_string(n + 100);
  return s.substr(s.size() - 2);
}

namespace {

// Reads a speed by horse number and gives 0 for an index outside the vector, so a speed table
// shorter than n + 1 scores its missing runners as zero.
float At(const std::vector<float>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0f;
}

// Parses the two-character horse number at pos of a list key, e.g. pos 2 of "0305" gives 5.
int KeyNum(const std::string& key, std::size_t pos) {
  return static_cast<int>(NumericInt(std::string_view(key).substr(pos, 2)));
}

}  // namespace

// Pairs are generated with j < k, so every key is in ascending number order, and each pair's sums
// and unsorted score are stored at its generation position p for the bet file. keys and scores
// start with a dummy element so that their indices line up with the 1-based range handed to
// QuickSortDesc.
void BuildUmarenLists(const RunnerSpeeds& r, int n, BetLists& b) {
  b.Reset(n);
  std::vector<std::string> keys(1);
  std::vector<float> scores(1, 0.0f);
  for (int j = 1; j <= n; ++j) {
    for (int k = j + 1; k <= n; ++k) {
      int p = ++b.UmarenCount;
      keys.push_back(UmaKey(j) + UmaKey(k));
      const float gj = At(r.GoseiSokudo, j), gk = At(r.GoseiSokudo, k);
      const float zj = At(r.RunnerZansaHeikin, j), zk = At(r.RunnerZansaHeikin, k);
      float sokudoSum = gj + gk;
      float zansaSum = zj + zk;
      // The score is added in this fixed order (gj + zj, then gk, then zk) rather than as
      // sokudoSum + zansaSum; in single precision another order can round differently and so
      // change the sort.
      float score = gj + zj;
      score = score + gk;
      score = score + zk;
      b.UmarenSokudoSum[static_cast<std::size_t>(p)] = sokudoSum;
      b.UmarenZansaSum[static_cast<std::size_t>(p)] = zansaSum;
      b.UmarenScoreGen[static_cast<std::size_t>(p)] = score;
      scores.push_back(score);
    }
  }
  // Sorts scores and keys together over positions 1..count; with no pairs the call is skipped and
  // the lists keep their empty entries.
  if (b.UmarenCount > 0) QuickSortDesc(scores, keys, 1, b.UmarenCount);
  for (int i = 1; i <= b.UmarenCount; ++i) {
    b.UmarenKaime[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i)];
    b.UmarenScore[static_cast<std::size_t>(i)] = scores[static_cast<std::size_t>(i)];
  }
}

// Needs the sorted pair list: each position keeps its pair and score, and only the two horses may
// swap. The horse with the higher SokudoScore goes first, and a tie keeps ascending order; with
// "0305" and speed 5 above speed 3, the key becomes "0503".
void BuildUmatanList(const RunnerSpeeds& r, BetLists& b) {
  for (int i = 1; i <= b.UmarenCount; ++i) {
    const std::string& pair = b.UmarenKaime[static_cast<std::size_t>(i)];
    int a = KeyNum(pair, 0), c = KeyNum(pair, 2);
    if (At(r.SokudoScore, c) > At(r.SokudoScore, a))
      b.UmatanKaime[static_cast<std::size_t>(i)] = pair.substr(2, 2) + pair.substr(0, 2);
    else
      b.UmatanKaime[static_cast<std::size_t>(i)] = pair;
  }
}

// Unlike the pair builder, this does not call Reset. It only grows the trio vectors to
// n(n-1)(n-2)/6 + 1 entries, so it works after Reset or on lists sized for more runners, and it
// leaves any entries past the count as they were.
void BuildSanrenpukuLists(const RunnerSpeeds& r, int n, BetLists& b) {
  const std::size_t trios = n > 2 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) *
                                        static_cast<std::size_t>(n - 2) / 6 + 1
                                  : 1;
  for (auto* v : {&b.SanrenpukuKaime, &b.SanrentanKaime})
    if (v->size() < trios) v->resize(trios);
  for (auto* v : {&b.SanrenScore, &b.SanrenScoreGen, &b.SanrenSokudoSum, &b.SanrenZansaSum})
    if (v->size() < trios) v->resize(trios, 0.0f);
  std::vector<std::string> keys(1);
  std::vector<float> scores(1, 0.0f);
  b.SanrenCount = 0;
  for (int j = 1; j <= n; ++j) {
    for (int k = j + 1; k <= n; ++k) {
      for (int l = k + 1; l <= n; ++l) {
        int p = ++b.SanrenCount;
        keys.push_back(UmaKey(j) + UmaKey(k) + UmaKey(l));
        float sokudoSum = At(r.GoseiSokudo, j) + At(r.GoseiSokudo, k);
        sokudoSum = sokudoSum + At(r.GoseiSokudo, l);
        float zansaSum = At(r.RunnerZansaHeikin, j) + At(r.RunnerZansaHeikin, k);
        zansaSum = zansaSum + At(r.RunnerZansaHeikin, l);
        // Speeds and residuals are each summed first and then added together, an order different
        // from the pair score; keep both orders, because the sort follows the rounded
        // single-precision values.
        float score = sokudoSum + zansaSum;
        b.SanrenSokudoSum[static_cast<std::size_t>(p)] = sokudoSum;
        b.SanrenZansaSum[static_cast<std::size_t>(p)] = zansaSum;
        b.SanrenScoreGen[static_cast<std::size_t>(p)] = score;
        scores.push_back(score);
      }
    }
  }
  if (b.SanrenCount > 0) QuickSortDesc(scores, keys, 1, b.SanrenCount);
  for (int i = 1; i <= b.SanrenCount; ++i) {
    b.SanrenpukuKaime[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i)];
    b.SanrenScore[static_cast<std::size_t>(i)] = scores[static_cast<std::size_t>(i)];
  }
}

// Three compare-and-swap steps sort the three keys by SokudoScore, highest first, and strict <
// leaves equal scores in ascending order. Example: speeds 50, 60 and 55 for 01, 02 and 03 give 02
// 01 03 after the second step and 020301 after the third.
std::string SortSanrenTrio(const RunnerSpeeds& r, const std::string& trio) {
  std::string p1 = trio.substr(0, 2), p2 = trio.substr(2, 2), p3 = trio.substr(4, 2);
  auto s = [&](const std::string& p) { return At(r.SokudoScore, static_cast<int>(NumericInt(p))); };
  if (s(p2) < s(p3)) std::swap(p2, p3);
  if (s(p1) < s(p2)) std::swap(p1, p2);
  if (s(p2) < s(p3)) std::swap(p2, p3);
  return p1 + p2 + p3;
}

// Keeps each trio at its sorted 3連複 position, so SanrenScore serves both trio lists.
void BuildSanrentanList(const RunnerSpeeds& r, BetLists& b) {
  for (int i = 1; i <= b.SanrenCount; ++i)
    b.SanrentanKaime[static_cast<std::size_t>(i)] = SortSanrenTrio(r, b.SanrenpukuKaime[static_cast<std::size_t>(i)]);
}

// Pair positions 1-6 are tier 1, 7-12 tier 2 and 13-18 tier 3. Trio tiers take seven positions
// each, so position 15 is tier 3 and position 22 is tier 0.
int PairTier(int p) { return p >= 1 && p <= 18 ? (p - 1) / 6 + 1 : 0; }
int TrioTier(int p) { return p >= 1 && p <= 21 ? (p - 1) / 7 + 1 : 0; }

// Cuts the race key into its first eight characters, the two after them and the two after those.
// It expects at least twelve characters, because std::string::substr throws out_of_range when a
// start lies past the end.
std::string KaimeCsvLine(const std::string& raceKey, const std::string& betType, const std::string& combination) {
  return raceKey.substr(0, 8) + "," + raceKey.substr(8, 2) + "," + raceKey.substr(10, 2) + "," + betType + "," +
         combination + ",100";
}

namespace {

// Formats a four-character pair key as "03-05", or as "05-03" when reversed.
std::string Pair(const std::string& k, bool reversed = false) {
  return reversed ? k.substr(2, 2) + "-" + k.substr(0, 2) : k.substr(0, 2) + "-" + k.substr(2, 2);
}

// Takes the first min(limit, count) positions, best first; with both set, each pair also yields
// its reversed line, giving twice as many lines.
std::vector<std::string> PairLines(const std::string& raceKey, const std::vector<std::string>& list, int count,
                                   int limit, const char* type, bool both) {
  std::vector<std::string> out;
  for (int p = 1; p <= std::min(limit, count); ++p) {
    const std::string& k = list[static_cast<std::size_t>(p)];
    out.push_back(KaimeCsvLine(raceKey, type, Pair(k)));
    if (both) out.push_back(KaimeCsvLine(raceKey, type, Pair(k, true)));
  }
  return out;
}

}  // namespace

// Top seven pairs as type 04; the next function gives the top three as type 05 (ワイド).
std::vector<std::string> UmarenCsvLines(const std::string& raceKey, const BetLists& b) {
  return PairLines(raceKey, b.UmarenKaime, b.UmarenCount, 7, "04", false);
}
std::vector<std::string> WideCsvLines(const std::string& raceKey, const BetLists& b) {
  return PairLines(raceKey, b.UmarenKaime, b.UmarenCount, 3, "05", false);
}
// Top seven ordered pairs in both directions as type 06, up to 14 lines. UmarenCount serves as the
// count because the umatan list has one entry per pair.
std::vector<std::string> UmatanCsvLines(const std::string& raceKey, const BetLists& b) {
  return PairLines(raceKey, b.UmatanKaime, b.UmarenCount, 7, "06", true);
}

// Top ten trios in ascending number order as type 07.
std::vector<std::string> SanrenpukuCsvLines(const std::string& raceKey, const BetLists& b) {
  std::vector<std::string> out;
  for (int p = 1; p <= std::min(10, b.SanrenCount); ++p) {
    const std::string& k = b.SanrenpukuKaime[static_cast<std::size_t>(p)];
    out.push_back(KaimeCsvLine(raceKey, "07", k.substr(0, 2) + "-" + k.substr(2, 2) + "-" + k.substr(4, 2)));
  }
  return out;
}

// Each of the top ten fastest-first trios is written in all six orders, starting with its
// fastest-first order, for up to 60 lines of type 08.
std::vector<std::string> SanrentanCsvLines(const std::string& raceKey, const BetLists& b) {
  std::vector<std::string> out;
  for (int p = 1; p <= std::min(10, b.SanrenCount); ++p) {
    const std::string& k = b.SanrentanKaime[static_cast<std::size_t>(p)];
    const std::string A = k.substr(0, 2), B = k.substr(2, 2), C = k.substr(4, 2);
    for (const auto& c : {A + "-" + B + "-" + C, A + "-" + C + "-" + B, B + "-" + A + "-" + C,
                          B + "-" + C + "-" + A, C + "-" + A + "-" + B, C + "-" + B + "-" + A})
      out.push_back(KaimeCsvLine(raceKey, "08", c));
  }
  return out;
}

namespace {

// A course name may stand in a file name when it is one plain name: no
// separator, no control character, not "." or "..".
bool IsPlainNamePart(std::string_view name) {
  // Finding no character other than '.' rejects ".", ".." and every other all-dot name, along with
  // the empty one.
  if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return false;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\') return false;
  }
  return true;
}

}  // namespace

std::string KaimeCsvName(const std::string& raceKey, const std::string& venueName) {
  // File names are UTF-8 on this platform; an unknown course, or a name that
  // could not stand as one part of a path, gives way to the course code, so
  // that two courses never share a file and the file stays in its folder.
  const std::string utf8 = ToUtf8(venueName);
  const std::string venue = IsPlainNamePart(utf8) ? utf8 : raceKey.substr(8, 2);
  // Characters 2-7 of the key are the YYMMDD part of its eight-character date, and characters
  // 10-11 are the race number. For race 10, the name is that date, then the course, then
  // "10R.csv".
  return raceKey.substr(2, 6) + venue + raceKey.substr(10, 2) + "R.csv";
}

bool WriteKaimeCsv(const std::string& folder, const std::string& raceKey, const std::string& venueName,
                   const std::vector<std::string>& lines) {
  return static_cast<bool>(WriteKaimeCsvChecked(folder, raceKey, venueName, lines));
}

FileStatus WriteKaimeCsvChecked(const std::string& folder, const std::string& raceKey, const std::string& venueName,
                                const std::vector<std::string>& lines) {
  // The key is checked before any substring is cut, and the failure is reported against the
  // folder, since no file name can be formed.
  if (!IsValidRaceKey(raceKey)) return FileStatus::Fail(DataFile(folder), "レース番号が正しくありません: " + raceKey);
  std::string venue = KaimeCsvName(raceKey, venueName);
  std::string body;
  // Every line, including the last, ends in CR LF; an empty list replaces the file with an empty
  // one.
  for (const auto& l : lines) body += l + "\r\n";
  return ReplaceFileChecked(DataFile(folder) / venue, body);
}

namespace {

// Writes one line per list position 1..count (race key, tag, combination and sorted score) to
// KAIME/<raceKey><tail>. A failed write goes into failures and does not stop the caller.
void WriteSortFile(const std::string& raceKey, const char* tail, const char* tag,
                   const std::vector<std::string>& list, const std::vector<float>& scores, int count,
                   FileFailures& failures) {
  std::string body;
  for (int i = 1; i <= count; ++i)
    body += TextLine()
                .Str(raceKey)
                .Str(tag)
                .Str(list[static_cast<std::size_t>(i)])
                .Num(SingleText(scores[static_cast<std::size_t>(i)]))
                .Line();
  failures.Add(ReplaceFileChecked(DataFile("KAIME") / (raceKey + tail), body));
}

}  // namespace

void KaimeBuilder(const std::string& raceKey, int n, const RunnerSpeeds& r, const std::string& venueName,
                  UiHost& host, BetLists& b, FileFailures* failures, std::string_view runnerLines) {
  // When the caller passes no failure list, failures go to this local one and are dropped, so
  // every write below can report without a null check.
  FileFailures none;
  FileFailures& fail = failures ? *failures : none;
  auto csv = [&](const char* folder, const std::vector<std::string>& lines) {
    fail.Add(WriteKaimeCsvChecked(folder, raceKey, venueName, lines));
  };
  // With an invalid key, all four lists are still built in b, but no file of any kind is written.
  const bool fileOk = IsValidRaceKey(raceKey);
  std::string kaimeFile(runnerLines);

  // 1. Pairs: scores, bet-file lines (generation order), sort, sort file.
  BuildUmarenLists(r, n, b);
  // Replays the j < k loop of BuildUmarenLists so that p points at the same pair in the
  // generation-order arrays; changing either loop's order would pair lines with the wrong sums.
  if (fileOk) {
    int p = 0;
    for (int j = 1; j <= n; ++j)
      for (int k = j + 1; k <= n; ++k) {
        ++p;
        const float score = b.UmarenScoreGen[static_cast<std::size_t>(p)];
        kaimeFile += TextLine()
                    .Str(raceKey)
                    .Str("Umaren")
                    .Str(UmaKey(j) + UmaKey(k))
                    .Num(SingleText(score))
                    .Num(SingleText(b.UmarenSokudoSum[static_cast<std::size_t>(p)]))
                    .Num(SingleText(b.UmarenZansaSum[static_cast<std::size_t>(p)]))
                    .Line();
      }
    WriteSortFile(raceKey, "UMARENSORT.dat", "Umaren", b.UmarenKaime, b.UmarenScore, b.UmarenCount, fail);
  }

  // 2. Progress text (repainted at the run's next serve of the event loop).
  EventLoop::Pace();
  const std::string_view key(raceKey);
  // Shows the first eight key characters, the course name, the race number and "R予想中"; the race
  // number is left out when the key has 10 characters or fewer.
  host.SetStatus(StatusBox::Text5, std::string(key.substr(0, 8)) + ToUtf8(venueName) +
                                       std::string(key.size() > 10 ? key.substr(10, 2) : std::string_view()) +
                                       "R予想中");

  // 3. 馬連 and ワイド purchase lists.
  if (fileOk) {
    csv("UMAREN", UmarenCsvLines(raceKey, b));
    csv("WIDE", WideCsvLines(raceKey, b));
  }

  // 4-5. 馬単.
  BuildUmatanList(r, b);
  if (fileOk) {
    // The umatan sort file prints UmarenScore, because BuildUmatanList keeps every pair at its
    // sorted position.
    WriteSortFile(raceKey, "UMATANSORT.dat", "Umatan", b.UmatanKaime, b.UmarenScore, b.UmarenCount, fail);
    csv("UMATAN", UmatanCsvLines(raceKey, b));
  }

  // 6-7. Trios.
  BuildSanrenpukuLists(r, n, b);
  // The trio lines follow the pair lines in the same bet file, again replaying the generator's
  // loop order so that p matches.
  if (fileOk) {
    int p = 0;
    for (int j = 1; j <= n; ++j)
      for (int k = j + 1; k <= n; ++k)
        for (int l = k + 1; l <= n; ++l) {
          ++p;
          const float ss = b.SanrenSokudoSum[static_cast<std::size_t>(p)];
          const float zs = b.SanrenZansaSum[static_cast<std::size_t>(p)];
          const float score = b.SanrenScoreGen[static_cast<std::size_t>(p)];
          kaimeFile += TextLine()
                      .Str(raceKey)
                      .Str("Sanrenpuku")
                      .Str(UmaKey(j) + UmaKey(k) + UmaKey(l))
                      .Num(SingleText(score))
                      .Num(SingleText(ss))
                      .Num(SingleText(zs))
                      .Line();
        }
    // The bet file is complete: runner, pair and trio lines in one write.
    fail.Add(ReplaceFileChecked(DataFile("KAIME") / (raceKey + ".dat"), kaimeFile));
    WriteSortFile(raceKey, "SANRENSORT.dat", "Sanrenpuke", b.SanrenpukuKaime, b.SanrenScore, b.SanrenCount, fail);
    csv("SANRENPUKU", SanrenpukuCsvLines(raceKey, b));
  }

  // 8-9. 3連単.
  BuildSanrentanList(r, b);
  if (fileOk) {
    // Runs last because BuildSanrentanList reads the sorted 3連複 list.
    WriteSortFile(raceKey, "SANRENTANSORT.dat", "sanrentan", b.SanrentanKaime, b.SanrenScore, b.SanrenCount, fail);
    csv("SANRENTAN", SanrentanCsvLines(raceKey, b));
  }
}

}  // namespace m8
