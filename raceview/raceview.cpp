/*
 * Fills the race view's grids for one picked race and hands clicked runners to the past-runs
 * opener. ShowSelectedRace drives every step in turn. It clears the previous race and rewrites the
 * race-card key list. It loads the race's bet lists and odds once into BetData and fills the
 * payout and bet grids from matching HR records. It then reads the predicted ranks, fills the two
 * runner grids and finally derives the chart from the factor grid's cells. The shared state
 * (PickedKey, YosoJuni, ShinraidoTable, RunnerCount, the fill counters) is reset at the start of
 * every selection, and later steps read what earlier ones wrote.
 */
#include "raceview/raceview.h"

#include <cmath>

#include "common/datapath.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"
#include "prediction/racelist.h"
#include "prediction/shinraido.h"
#include "prediction/sokudo.h"
#include "prediction/yosokekka.h"
#include "raceview/pastruns.h"

namespace m8::rv {

// ---------------------------------------------------------------------------
// Number texts.

std::string CutThousandthsText(float v) {
  const float scaled = v * 1000.0f;
  // An infinite or NaN value, or one that overflows when scaled, shows as an empty cell.
  if (!std::isfinite(scaled)) return {};
  // floor cuts toward minus infinity: 1.2349 gives 1.234, but -1.2341 gives -1.235.
  const float cut = std::floor(scaled) / 1000.0f;
  return SingleText(cut);
}

// The time is 2160 / v, scaled by 100 and cut to an integer, shown as its first two digits, a dot
// and the next two. For example v = 60 gives 36, then 3600, then "36.00". A zero speed returns
// before dividing.
std::string AgariTimeText(float v) {
  if (v == 0.0f) return {};
  float t = 2160.0f / v;
  t = t * 100.0f;
  // Dropping values of 1e15 and above keeps the cast to long long in range.
  if (!std::isfinite(t) || std::fabs(t) >= 1e15f) return {};
  const std::string s = std::to_string(static_cast<long long>(std::floor(t)));
  // mid gives empty text past the end, so a three-digit result such as 950 shows as "95.0".
  auto mid = [&](std::size_t pos, std::size_t n) { return pos < s.size() ? s.substr(pos, n) : std::string(); };
  return mid(0, 2) + "." + mid(2, 2);
}

// Reads a space-padded digit field. Spaces anywhere are skipped, the first other non-digit ends
// the number, and an empty or all-space field gives 0. Once the value reaches 10^17, further
// digits are ignored, so it cannot overflow. For example " 0 12" gives 12.
long long DigitFieldValue(std::string_view field) {
  long long v = 0;
  for (char c : field) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    if (v < 100000000000000000LL) v = v * 10 + (c - '0');
  }
  return v;
}

namespace {

constexpr int kPairRows = 153;   // pairs of 18 runners
constexpr int kTrioRows = 816;   // trios of 18 runners
constexpr int kRunnerRows = 18;
constexpr int kOdds = 19;        // horse numbers 0..18 in the odds matrices
// Items per runner in a race's SORT.dat file. ShowSelectedRace takes the predicted rank as item 3
// of each group.
constexpr std::size_t kRunnerSortItems = 15;

// A field as display text: Shift-JIS bytes up to the first zero byte.
std::string FieldText(std::string_view bytes) {
  // Fields are fixed width. Everything from the first zero byte on is dropped before the
  // conversion to UTF-8.
  const auto z = bytes.find('\0');
  return ToUtf8(z == std::string_view::npos ? bytes : bytes.substr(0, z));
}

// Unlike substr, a start past the end gives empty text instead of throwing. When fewer than n
// characters remain, the rest is returned.
std::string Mid(std::string_view s, std::size_t pos, std::size_t n) {
  return pos < s.size() ? std::string(s.substr(pos, n)) : std::string();
}

std::string LastChars(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

// The horse number of two characters of a combination, when it can index
// the odds matrices.
std::optional<int> HorseIndex(std::string_view two) {
  // Any value outside 0..18, negative ones included, gives nothing, so an odds matrix is never
  // indexed past its 19 entries.
  if (two.size() != 2) return std::nullopt;
  const long long n = NumericInt(two);
  if (n < 0 || n >= kOdds) return std::nullopt;
  return static_cast<int>(n);
}

// The rank text of a predicted rank: its value plus 100, last two characters.
std::string RankCell(const std::string& yosoJuni) {
  // Values beyond ±10^9 count as 0, so adding 100 cannot overflow. A rank of 3 gives "103" and
  // then "03", the form JuniColor expects; 0 gives "00" and 125 gives "25".
  long long n = NumericInt(yosoJuni);
  if (n > 1000000000LL || n < -1000000000LL) n = 0;
  return LastChars(std::to_string(n + 100), 2);
}

std::string TimeCell(float speed, std::string_view distance) {
  // A speed that SokudoToTimeText cannot convert also shows as empty text.
  if (!std::isfinite(speed)) return {};
  return SokudoToTimeText(speed, distance).value_or(std::string());
}

// Payout blocks of an HR record, in the order of the payout grid's rows.
struct PayoutBlock {
  const char* name;
  std::size_t off, stride, count;
  std::size_t kumiLen, payOff, ninkiOff, ninkiLen;
  bool testUmaban;  // the entry is shown when its horse number is not 0
  const char* sep;  // between the numbers of a combination
};
// The row order must match the enum below. The largest count, 7 (ワイド), sets how many column
// triples SetupHaitouGrid heads and clears.
constexpr PayoutBlock kPayoutBlocks[8] = {
    {"単勝", 102, 13, 3, 2, 2, 11, 2, true, ""},
    {"複勝", 141, 13, 5, 2, 2, 11, 2, true, ""},
    {"枠連", 206, 13, 3, 2, 2, 11, 2, false, "-"},
    {"馬連", 245, 16, 3, 4, 4, 13, 3, false, "-"},
    {"ワイド", 293, 16, 7, 4, 4, 13, 3, false, "-"},
    {"馬単", 453, 16, 6, 4, 4, 13, 3, false, "→"},
    {"３連複", 549, 18, 3, 6, 6, 15, 3, false, "-"},
    {"３連単", 603, 19, 6, 6, 6, 15, 4, false, "→"},
};

// Entry e of block b starts at off + stride·e: for 馬連 entry 1 that is 245 + 16 = 261.
std::string Kumi(std::string_view hr, const PayoutBlock& b, std::size_t e) {
  return std::string(jv::Get(hr, Fld{b.off + b.stride * e, b.kumiLen}));
}
// Entries come in record order, blank ones included, so hit tests compare bets against the fields
// exactly as stored.
std::vector<std::string> KumiList(std::string_view hr, int block) {
  const PayoutBlock& b = kPayoutBlocks[block];
  std::vector<std::string> out;
  for (std::size_t e = 0; e < b.count; ++e) out.push_back(Kumi(hr, b, e));
  return out;
}
// Indexes into kPayoutBlocks; the order must stay in step with the table.
enum { kTansyo, kFukusyo, kWakuren, kUmaren, kWide, kUmatan, kSanrenpuku, kSanrentan };

// The combination as shown: the numbers of the field as stored, joined.
std::string KumiText(const std::string& kumi, const PayoutBlock& b) {
  // In a two-character field, win and place keep the number as stored, while 枠連 splits it into two
  // one-digit frames, e.g. "36" becomes "3-6". Longer fields are read as two-digit numbers, e.g.
  // 馬単 "0512" becomes "05→12".
  if (b.kumiLen == 2) return b.testUmaban ? kumi : Mid(kumi, 0, 1) + b.sep + Mid(kumi, 1, 1);
  std::string out = Mid(kumi, 0, 2);
  for (std::size_t p = 2; p < b.kumiLen; p += 2) out += b.sep + Mid(kumi, p, 2);
  return out;
}

// Rows 1..perTier are labelled 本線, the next perTier 準本線 and the last perTier 伏兵, each numbered
// from 1. The four note lines follow from row 3·perTier + 1. With 6 per tier the labels take rows
// 1–18 and the note rows 19–22; with 7 they take rows 1–21 and 22–25.
void WriteTierLabels(Grid& g, int perTier, const char* const (&note)[4]) {
  static const char* const kTiers[3] = {"本線　", "準本線 ", "伏兵　"};
  for (int t = 0; t < 3; ++t)
    for (int k = 1; k <= perTier; ++k)
      g.SetText(t * perTier + k, 0, std::string(kTiers[t]) + std::to_string(k) + " 点目");
  for (int i = 0; i < 4; ++i) g.SetText(3 * perTier + 1 + i, 0, note[i]);
}
constexpr const char* kPairNote[4] = {"買い目として", "強く推奨でき", "るには本線の", "みです。"};
constexpr const char* kTrioNote[4] = {"買い目として", "強く推奨でき", "るのは本線の", "みです。"};

// Items 3 of every group of four of a sort file: the bets in list order.
std::vector<std::string> ReadBetList(const std::filesystem::path& path) {
  std::vector<std::string> out;
  ItemReader in = ItemReader::FromFile(path);
  std::string item;
  while (!in.AtEnd()) {
    std::string third;
    for (int i = 0; i < 4; ++i) {
      in.Next(item);
      if (i == 2) third = item;
    }
    out.push_back(std::move(third));
  }
  return out;
}

// Numbers of an odds matrix file in line order; values it does not supply
// stay 0.
void ReadOdds(const std::filesystem::path& path, float* cells, std::size_t count) {
  // Zeroing first means a file with fewer numbers leaves no values from the previous race.
  std::fill(cells, cells + count, 0.0f);
  ItemReader in = ItemReader::FromFile(path);
  std::string item;
  // Numbers fill the matrix in row-major order: in a 19×19 matrix, item 19·a + b lands at [a][b].
  for (std::size_t i = 0; i < count && in.Next(item); ++i) cells[i] = static_cast<float>(NumericValue(item));
}

// RACETHISWEEKN.dat gets the race-card keys. Nothing reads the file back,
// so it is written in place and then cut to its new length, and only when
// its lines differ from what it holds: replacing a file whole can make the
// file system flush it at once, which a click must not wait for.
void RewriteRaceList(const std::string& lines) {
  const auto path = RaceListFilePath();
  std::string current;
  // A file that cannot be read is written anyway; only equal contents skip the write.
  if (ReadFileBytes(path, current) && current == lines) return;
  // In place through the file layer: never through a symbolic link.
  if (!WriteAtChecked(path, 0, lines).ok) return;
  std::error_code ec;
  // The new text may be shorter than the old one; without the cut, old trailing lines would stay
  // behind it. A failed resize is absorbed by ec.
  std::filesystem::resize_file(path, lines.size(), ec);
}

}  // namespace

// Everything the bet grids show for the picked race, read once per
// selection: the four bet lists and the four odds matrices.
struct RaceView::BetData {
  std::vector<std::string> umaren, umatan, sanren, santan;
  // Indexed by horse number: [first][second] for pairs and [first][second][third] for trios. The
  // two trio matrices hold 19³ floats each, over 27 KB apiece, and ShowSelectedRace creates
  // BetData with make_unique.
  float umarenOdds[kOdds][kOdds] = {};
  float umatanOdds[kOdds][kOdds] = {};
  float sanrenOdds[kOdds][kOdds][kOdds] = {};
  float santanOdds[kOdds][kOdds][kOdds] = {};
  std::string key;

  // Every selection reads all eight files of the race from KAIME, each named by the race key plus
  // a fixed suffix.
  void Load(const std::string& raceKey) {
    key = raceKey;
    const auto kaime = DataFile("KAIME");
    umaren = ReadBetList(kaime / (raceKey + "UMARENSORT.dat"));
    umatan = ReadBetList(kaime / (raceKey + "UMATANSORT.dat"));
    sanren = ReadBetList(kaime / (raceKey + "SANRENSORT.dat"));
    santan = ReadBetList(kaime / (raceKey + "SANRENTANSORT.dat"));
    ReadOdds(kaime / (raceKey + "UMARENODDS.dat"), &umarenOdds[0][0], kOdds * kOdds);
    ReadOdds(kaime / (raceKey + "UMATANODDS.dat"), &umatanOdds[0][0], kOdds * kOdds);
    ReadOdds(kaime / (raceKey + "SANRENODDS.dat"), &sanrenOdds[0][0][0], kOdds * kOdds * kOdds);
    ReadOdds(kaime / (raceKey + "SANRENTANODDS.dat"), &santanOdds[0][0][0], kOdds * kOdds * kOdds);
  }
};

RaceView::RaceView(std::vector<std::string> list1, std::vector<RaceSyosaiRow> raceSyosai, std::string payoutBuffer)
    : RacePayoutBuffer(std::move(payoutBuffer)), list1_(std::move(list1)), raceSyosai_(std::move(raceSyosai)) {}

// The form's list, details and payout buffer are passed as const references into by-value
// parameters, so the view holds its own copies and does not depend on the form afterwards.
std::shared_ptr<RaceView> RaceView::FromForm(const YosoKekkaForm& form) {
  return std::make_shared<RaceView>(form.state.List1, form.state.RaceSyosai, form.state.RacePayoutBuffer);
}

std::string RaceView::ListItemText(int p) const {
  if (p < 0 || p >= ListCount()) return {};
  return ToUtf8(list1_[static_cast<std::size_t>(p)]);
}

// ---------------------------------------------------------------------------
// The selection.

void RaceView::ShowSelectedRace(int p) {
  // An out-of-range position changes nothing, and the previous race's grids stay as they were.
  if (p < 0 || p >= ListCount()) return;
  selected_ = p;
  const std::string& item = list1_[static_cast<std::size_t>(p)];

  // Summary line.
  const std::size_t i = static_cast<std::size_t>(p) + 1;
  // List item p takes details row p + 1; row 0 is never read here. A missing row gives an empty
  // one.
  const RaceSyosaiRow row = i < raceSyosai_.size() ? raceSyosai_[i] : RaceSyosaiRow{};
  std::string details;
  // The columns from RaceName through Kyori are joined in index order, and the "m" follows the
  // text of the Kyori column directly.
  for (int c = syosai::RaceName; c <= syosai::Kyori; ++c) details += row[static_cast<std::size_t>(c)];
  Text1 = ToUtf8(item) + ToUtf8(details) + "m " + "SD=" + ToUtf8(row[syosai::SokudoSD]) + " " +
          ToUtf8(row[syosai::TenkoBaba]);
  // Green stays unless a matching record from HRRIALTIME.dat is found below, which turns it
  // yellow.
  Text1Back = kLightGreen;

  SetupHaitouGrid();

  // Nothing of the previous race stays: bet grids, ranks, runner grids and
  // chart start empty.
  UMARENGrid1.Clear(1, UMARENGrid1.Rows() - 1, 1, UMARENGrid1.Cols() - 1);
  UMATANGrid2.Clear(1, UMATANGrid2.Rows() - 1, 1, UMATANGrid2.Cols() - 1);
  SANRENGrid3.Clear(1, SANRENGrid3.Rows() - 1, 1, SANRENGrid3.Cols() - 1);
  SANTANGrid4.Clear(1, SANTANGrid4.Rows() - 1, 1, SANTANGrid4.Cols() - 1);
  YosoJuni.fill(std::string());
  ShinraidoTable.clear();
  RunnerCount = 0;
  SelectedTorokuTosu = 0;
  HaitouFills = 0;
  // KaimeFills counts this selection's bet-grid fills and decides below whether the bets are shown
  // once more without hits.
  KaimeFills = 0;
  Chart.rows.clear();

  // Race-list file: the keys of the race cards, and their count.
  // The race records are read once per selection and scanned in place.
  std::string raBytes;
  ReadFileBytes(DataFile("RATHISWEEKNNEW.dat"), raBytes);
  std::vector<std::string_view> ra;
  // Records are string_views into raBytes, so raBytes must outlive ra. A trailing partial record
  // is dropped by the loop bound.
  ra.reserve(raBytes.size() / jv::kRALength);
  for (std::size_t at = 0; at + jv::kRALength <= raBytes.size(); at += jv::kRALength)
    ra.emplace_back(raBytes.data() + at, jv::kRALength);
  std::string raceList;
  int cards = 0;
  for (const auto rec : ra) {
    // Only records whose DataKubun is "2" count as race cards; their keys, one per line, form the
    // race-list text.
    if (jv::Get(rec, jv::head::DataKubun) != "2") continue;
    ++cards;
    raceList += TextLine().Str(jv::RaceKey(rec)).Line();
  }
  RewriteRaceList(raceList);

  // The key of the item becomes part of file names only when it is a key.
  PickedKey = SjisRight(item, kRaceKeyLength);
  if (!IsValidRaceKey(PickedKey)) PickedKey.clear();
  ClearRunnerGrids();
  if (PickedKey.empty()) return;

  // Payout source and bet grids.
  auto bets = std::make_unique<BetData>();
  // Loaded once here; every ShowKaimeOdds call below reuses it.
  bets->Load(PickedKey);
  // Each HR record of the picked race refills the payout grid, the runner count and the bet grids,
  // so with several matches the last one wins. RacePayoutBuffer then takes the file's last record
  // whatever its race, which ShowKaimeOdds guards against by checking the payout's key. A file
  // with no records leaves the buffer unchanged.
  auto payoutPass = [&](const std::filesystem::path& file, bool realtime) {
    const auto records = ReadRecords(file, jv::kHRLength);
    for (const auto& hr : records) {
      if (jv::RaceKey(hr) != PickedKey) continue;
      if (realtime) Text1Back = kLightYellow;
      ShowHaitou(hr);
      SelectedTorokuTosu = static_cast<int>(DigitFieldValue(jv::Get(hr, jv::hr::TorokuTosu)));
      ShowKaimeOdds(*bets, hr);
    }
    if (!records.empty()) RacePayoutBuffer = records.back();
  };
  // With race cards present, each card of the picked race shows its bets against the buffer from
  // before; hits appear only if that buffer belongs to this race. HRRIALTIME.dat follows. Without
  // cards, HRTHISWEEKN.dat is read instead and the summary stays green.
  if (cards != 0) {
    for (const auto rec : ra) {
      if (jv::RaceKey(rec) != PickedKey) continue;
      SelectedTorokuTosu = static_cast<int>(DigitFieldValue(jv::Get(rec, jv::ra::TorokuTosu)));
      ShowKaimeOdds(*bets, RacePayoutBuffer);
    }
    payoutPass(DataFile("HRRIALTIME.dat"), true);
  } else {
    payoutPass(DataFile("HRTHISWEEKN.dat"), false);
  }
  // A race that no record matched still shows its own bets, without hits.
  if (KaimeFills == 0) ShowKaimeOdds(*bets, {});

  // Predicted ranks.
  const auto items = ItemReader::FromFile(DataFile("KAIME") / (PickedKey + "SORT.dat")).All();
  // Runner r's predicted rank is item 3 of group r − 1: runner 2 takes item 18. Runners past the
  // end of the file keep empty text.
  for (std::size_t r = 1; r <= kRunnerRows && (r - 1) * kRunnerSortItems + 3 < items.size(); ++r)
    YosoJuni[r] = items[(r - 1) * kRunnerSortItems + 3];

  // Runner records and grids, then the chart.
  const auto records = ReadRecords(RaceKouzouPath(PickedKey), kRaceKouzouLength);
  // RunnerCount counts every record, even past 18. ShinraidoTable gets one slot per record plus
  // slot 0, which stays empty because runner rows start at 1.
  RunnerCount = static_cast<int>(records.size());
  ShinraidoTable.assign(records.size() + 1, {});
  FillRunnerRows(records);
  // BuildChart reads the texts of the factor grid, so it must come after FillRunnerRows.
  BuildChart();
}

// ---------------------------------------------------------------------------
// Payout grid.

void RaceView::SetupHaitouGrid() {
  Grid& g = HAITOGrid1;
  // Row r names block r − 1 of kPayoutBlocks.
  for (int r = 1; r <= 8; ++r) g.SetText(r, 0, kPayoutBlocks[r - 1].name);
  g.SetColWidth(1, 1200);
  g.SetText(0, 0, "券種");
  // Every entry triple gets its headings, also the sixth and seventh.
  for (int k = 0; k < 7; ++k) {
    g.SetText(0, 3 * k + 1, "当り目");
    g.SetText(0, 3 * k + 2, "配当(円)");
    g.SetText(0, 3 * k + 3, "人気");
  }
  // Columns 1–21 cover the 7 entry triples of the widest block, so nothing of the previous race is
  // left in the payout grid.
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 21; ++c) g.SetText(r, c, {});
}

void RaceView::ShowHaitou(std::string_view hr) {
  ++HaitouFills;
  Grid& g = HAITOGrid1;
  // Only the triples each block has are cleared before writing, so a second matching record leaves
  // no entries of the first.
  for (int r = 1; r <= 8; ++r) {
    const PayoutBlock& b = kPayoutBlocks[r - 1];
    for (std::size_t e = 0; e < b.count; ++e) {
      const int c = 3 * static_cast<int>(e);
      g.SetText(r, c + 1, {});
      g.SetText(r, c + 2, {});
      g.SetText(r, c + 3, {});
    }
  }
  for (int r = 1; r <= 8; ++r) {
    const PayoutBlock& b = kPayoutBlocks[r - 1];
    for (std::size_t e = 0; e < b.count; ++e) {
      const std::size_t at = b.off + b.stride * e;
      const std::string kumi = Kumi(hr, b, e);
      // The payout is the 9 characters at payOff of the entry. For 単勝 entry 1, at 102 + 13 = 115,
      // that is characters 117–125.
      const long long pay = DigitFieldValue(jv::Get(hr, Fld{at + b.payOff, 9}));
      const long long ninki = DigitFieldValue(jv::Get(hr, Fld{at + b.ninkiOff, b.ninkiLen}));
      // Win and place entries are shown when their horse number is not 0; every other block's
      // entries are shown when their payout is not 0.
      if ((b.testUmaban ? DigitFieldValue(kumi) : pay) == 0) continue;
      const int c = 3 * static_cast<int>(e);
      g.SetText(r, c + 1, KumiText(kumi, b));
      g.SetText(r, c + 2, std::to_string(pay));
      g.SetText(r, c + 3, std::to_string(ninki));
    }
  }
}

// ---------------------------------------------------------------------------
// Bet grids.

void RaceView::ShowKaimeOdds(const BetData& bets, std::string_view payout) {
  ++KaimeFills;
  // Hits only from the payout record of the picked race.
  const bool ownPayout = payout.size() >= 27 && jv::RaceKey(payout) == PickedKey;
  const std::vector<std::string> none;
  const auto wide = ownPayout ? KumiList(payout, kWide) : none;
  const auto umaren = ownPayout ? KumiList(payout, kUmaren) : none;
  const auto umatan = ownPayout ? KumiList(payout, kUmatan) : none;
  const auto sanrenpuku = ownPayout ? KumiList(payout, kSanrenpuku) : none;
  const auto sanrentan = ownPayout ? KumiList(payout, kSanrentan) : none;
  auto hit = [](const std::vector<std::string>& kumis, const std::string& bet) {
    for (const auto& k : kumis)
      if (k == bet) return true;
    return false;
  };

  // 馬連
  {
    Grid& g = UMARENGrid1;
    g.SetText(0, 0, "馬連");
    g.SetText(0, 1, "買い目");
    g.SetText(0, 2, "実オッズ");
    WriteTierLabels(g, 6, kPairNote);
    g.SetColWidth(0, 1200);
    // Headings, labels and widths are rewritten on every call. Clear then empties columns 1–2 and
    // whitens them before the bets are written.
    g.Clear(1, g.Rows() - 1, 1, 2);
    // At most Rows() − 1 bets are shown; further bets in the file are dropped.
    const int m = std::min<int>(static_cast<int>(bets.umaren.size()), g.Rows() - 1);
    for (int r = 1; r <= m; ++r) {
      const std::string& p = bets.umaren[static_cast<std::size_t>(r - 1)];
      g.SetText(r, 1, Mid(p, 0, 2) + "-" + Mid(p, 2, 2));
      const auto a = HorseIndex(Mid(p, 0, 2)), b = HorseIndex(Mid(p, 2, 2));
      // A number outside 0..18 leaves the odds cell empty.
      if (a && b) g.SetText(r, 2, SingleText(bets.umarenOdds[*a][*b]));
      // A pair among the ワイド payouts turns yellow and one among the 馬連 payouts green. The 馬連 loop
      // runs second, so green wins when both match.
      for (const auto& k : wide)
        if (k == p) g.SetBack(r, 1, kLightYellow), g.SetBack(r, 2, kLightYellow);
      for (const auto& k : umaren)
        if (k == p) g.SetBack(r, 1, kLightGreen), g.SetBack(r, 2, kLightGreen);
    }
  }
  // 馬単: each pair in both orders.
  {
    Grid& g = UMATANGrid2;
    g.SetText(0, 0, "馬単");
    g.SetText(0, 1, "買い目");
    g.SetText(0, 2, "正順オッズ");
    g.SetText(0, 3, "逆順オッズ");
    WriteTierLabels(g, 6, kPairNote);
    g.SetColWidth(0, 1200);
    g.SetColWidth(1, 1500);
    // Column 2 holds the odds of the listed order and column 3 those of the reverse order, read
    // from the same matrix with the indexes swapped.
    g.Clear(1, g.Rows() - 1, 1, 3);
    const int m = std::min<int>(static_cast<int>(bets.umatan.size()), g.Rows() - 1);
    for (int r = 1; r <= m; ++r) {
      const std::string& p = bets.umatan[static_cast<std::size_t>(r - 1)];
      const std::string aa = Mid(p, 0, 2), bb = Mid(p, 2, 2);
      g.SetText(r, 1, aa + "→" + bb);
      const auto a = HorseIndex(aa), b = HorseIndex(bb);
      if (a && b) {
        g.SetText(r, 2, SingleText(bets.umatanOdds[*a][*b]));
        g.SetText(r, 3, SingleText(bets.umatanOdds[*b][*a]));
      }
      // A payout equal to the listed order colours columns 1–2 green; the reversed order colours
      // columns 1 and 3 magenta. The label says which: a bet "0512" paid as "1205" reads 逆順.
      for (const auto& k : umatan) {
        if (k == p) {
          g.SetBack(r, 1, kLightGreen);
          g.SetBack(r, 2, kLightGreen);
          g.SetText(r, 1, "　　正順　　" + aa + "→" + bb);
        }
        if (k == bb + aa) {
          g.SetBack(r, 1, kLightMagenta);
          g.SetBack(r, 3, kLightMagenta);
          g.SetText(r, 1, "　　逆順　　" + aa + "→" + bb);
        }
      }
    }
  }
  // 3連複
  {
    Grid& g = SANRENGrid3;
    g.SetText(0, 0, "３連複");
    g.SetText(0, 1, "買い目");
    g.SetText(0, 2, "実オッズ");
    g.SetColWidth(0, 1200);
    WriteTierLabels(g, 7, kTrioNote);
    g.Clear(1, g.Rows() - 1, 1, 2);
    const int t = std::min<int>(static_cast<int>(bets.sanren.size()), g.Rows() - 1);
    for (int r = 1; r <= t; ++r) {
      const std::string& p = bets.sanren[static_cast<std::size_t>(r - 1)];
      g.SetText(r, 1, Mid(p, 0, 2) + "-" + Mid(p, 2, 2) + "-" + Mid(p, 4, 2));
      const auto a = HorseIndex(Mid(p, 0, 2)), b = HorseIndex(Mid(p, 2, 2)), c = HorseIndex(Mid(p, 4, 2));
      // Trio odds are read only at the order as listed.
      if (a && b && c) g.SetText(r, 2, SingleText(bets.sanrenOdds[*a][*b][*c]));
      if (hit(sanrenpuku, p)) g.SetBack(r, 1, kLightGreen), g.SetBack(r, 2, kLightGreen);
    }
  }
  // 3連単: each trio once, with the odds of its six orders.
  {
    Grid& g = SANTANGrid4;
    static const char* const kHeads[8] = {"３連単",    "買い目",    "第1順Odds", "第2順Odds",
                                          "第3順Odds", "第4順Odds", "第5順Odds", "第6順Odds"};
    for (int c = 0; c < 8; ++c) g.SetText(0, c, kHeads[c]);
    g.SetColWidth(0, 1200);
    g.SetColWidth(1, 1500);
    WriteTierLabels(g, 7, kTrioNote);
    g.Clear(1, g.Rows() - 1, 1, 7);
    const int t = std::min<int>(static_cast<int>(bets.santan.size()), g.Rows() - 1);
    for (int r = 1; r <= t; ++r) {
      const std::string& p = bets.santan[static_cast<std::size_t>(r - 1)];
      const std::string A = Mid(p, 0, 2), B = Mid(p, 2, 2), C = Mid(p, 4, 2);
      const std::string listed = A + "→" + B + "→" + C;
      g.SetText(r, 1, listed);
      const auto a = HorseIndex(A), b = HorseIndex(B), c = HorseIndex(C);
      if (a && b && c) {
        // The listed order comes first, then ACB, BAC, BCA, CAB and CBA. Order n fills column n +
        // 2, and the hit test below uses the same sequence.
        const int o[6][3] = {{*a, *b, *c}, {*a, *c, *b}, {*b, *a, *c}, {*b, *c, *a}, {*c, *a, *b}, {*c, *b, *a}};
        for (int n = 0; n < 6; ++n) g.SetText(r, n + 2, SingleText(bets.santanOdds[o[n][0]][o[n][1]][o[n][2]]));
      }
      const std::string seq[6] = {A + B + C, A + C + B, B + A + C, B + C + A, C + A + B, C + B + A};
      for (int n = 0; n < 6; ++n)
        for (const auto& k : sanrentan) {
          if (k != seq[n]) continue;
          // Only the listed order hits green and any other order magenta. Each matching order
          // colours its own column, and the last match sets the label.
          const int colour = n == 0 ? kLightGreen : kLightMagenta;
          g.SetBack(r, 1, colour);
          g.SetBack(r, n + 2, colour);
          g.SetText(r, 1, " 第" + std::to_string(n + 1) + "順" + listed);
        }
    }
  }
}

// ---------------------------------------------------------------------------
// Runner grids.

namespace {

// Entry c is the heading of column c. Entry 0 stays unused because the corner shows the race key.
constexpr const char* kFactorHeads[25] = {
    "",           "入線",           "予想順位",       "単勝人気",       "予想人気",
    "単勝オッズ", "馬名",           "信頼度",         "実タイム",       "実上3Fタイム",
    "合成タイム", "予上3Fタイム",   "予ペ-スタイム",  "騎手",           "騎手上がり時速",
    "騎手ペース時速", "父馬",       "父馬上がり時速", "父馬ペース時速", "調教師",
    "調教師上がり時速", "調教師ペース時速", "母父馬", "母父馬上がり時速", "母父馬ペース時速"};

constexpr const char* kResidualHeads[11] = {"",         "入線",     "予想順位",       "単勝人気",
                                            "人気-予想", "馬名",     "推定時速",       "推定タイム",
                                            "合成タイム", "実-合成(時速）", "残差平均（時速）"};

void FactorHeadings(Grid& g) {
  for (int c = 1; c < 25; ++c) g.SetText(0, c, kFactorHeads[c]);
}
void ResidualHeadings(Grid& g) {
  for (int c = 1; c < 11; ++c) g.SetText(0, c, kResidualHeads[c]);
  // Columns 11–75 head the residuals 前0 to 前64, and FillRunnerRows writes slot j into column 11 +
  // j.
  for (int j = 0; j < 65; ++j) g.SetText(0, 11 + j, "前" + std::to_string(j) + "残差");
}

int SurfaceColour(const std::string& jyoCD, const std::string& trackCD) {
  // The codes are compared as text, so the ranges hold for two-digit codes. Outside jyoCD
  // "01".."10" every cell stays white.
  if (jyoCD < "01" || jyoCD > "10") return kWhite;
  if (trackCD >= "00" && trackCD <= "22") return kLightGreen;
  if (trackCD >= "23" && trackCD <= "29") return kLightYellow;
  if (trackCD >= "30" && trackCD <= "59") return kLightCyan;
  return kWhite;
}

// Only the two-digit texts "01" to "03" are coloured; any other text, " 1" included, stays white.
int ArrivalColour(const std::string& nyusen) {
  if (nyusen == "01") return kLightYellow;
  if (nyusen == "02") return kLightCyan;
  if (nyusen == "03") return kLightGreen;
  return kWhite;
}

}  // namespace

// The widths set here stay until the grid is reset. Rows 1–18 of both grids are emptied and
// whitened and the headings rewritten. The corner shows PickedKey until FillRunnerRows puts the
// race id there.
void RaceView::ClearRunnerGrids() {
  Grid& g1 = RACEDETAILGrid1;
  g1.SetRowHeight(0, 500);
  for (int c = 1; c <= 4; ++c) g1.SetColWidth(c, 500);
  g1.SetColWidth(5, 1700);
  g1.SetColWidth(6, 2500);
  for (int c = 7; c <= 14; ++c) g1.SetColWidth(c, 1000);
  g1.SetColWidth(15, 1700);
  for (int c = 16; c <= 20; ++c) g1.SetColWidth(c, 1000);
  g1.SetColWidth(21, 1700);
  g1.SetColWidth(22, 1000);
  for (int r = 1; r <= kRunnerRows; ++r) g1.SetText(r, 0, {});
  g1.Clear(1, kRunnerRows, 1, g1.Cols() - 1);
  FactorHeadings(g1);
  g1.SetText(0, 0, PickedKey);

  Grid& g2 = RACEDETAILGrid2;
  g2.SetRowHeight(0, 500);
  for (int c = 1; c <= 3; ++c) g2.SetColWidth(c, 500);
  g2.SetColWidth(4, 1000);
  g2.SetColWidth(5, 1700);
  for (int c = 6; c < g2.Cols(); ++c) g2.SetColWidth(c, 1000);
  for (int r = 1; r <= kRunnerRows; ++r) g2.SetText(r, 0, {});
  g2.Clear(1, kRunnerRows, 1, g2.Cols() - 1);
  ResidualHeadings(g2);
  g2.SetText(0, 0, PickedKey);
}

void RaceView::FillRunnerRows(const std::vector<std::string>& records) {
  namespace f = rk;
  namespace s = rk::sokudo;
  Grid& g1 = RACEDETAILGrid1;
  Grid& g2 = RACEDETAILGrid2;
  // Only the first 18 records get rows, and record k − 1 fills row k.
  const int n = std::min<int>(static_cast<int>(records.size()), kRunnerRows);
  for (int k = 1; k <= n; ++k) {
    const std::string& rec = records[static_cast<std::size_t>(k - 1)];
    const std::string raceKey = f::GetSlot(rec, f::SlotRaceId, 0);
    // The corner key keeps characters 0–9 and 14–15 of the slot's race id, 12 characters in all.
    const std::string key12 = Mid(raceKey, 0, 8) + Mid(raceKey, 8, 2) + Mid(raceKey, 14, 2);
    const std::string frame = FieldText(f::GetSlot(rec, f::Wakuban, 0)) + "    " + FieldText(f::GetSlot(rec, f::Umaban, 0));
    const std::string nyusen = FieldText(f::GetSlot(rec, f::NyusenJyuni, 0));
    const std::string ninki = FieldText(f::GetSlot(rec, f::Ninki, 0));
    const std::string rank = RankCell(YosoJuni[static_cast<std::size_t>(k)]);
    const long long rankValue = NumericInt(rank);
    // The cell ends in KettoNum followed by "EX.dat", which PastRunsFileName extracts when the
    // cell is clicked. SjisLeft cuts the name part to 18 first.
    const std::string name = FieldText(SjisLeft(f::Get(rec, f::Bamei), 18)) +
                             FieldText(f::GetSlot(rec, f::KettoNum, 0)) + "EX.dat";
    const std::string kyori = f::GetSlot(rec, f::Kyori, 0);
    const float gosei = f::Sokudo(rec, 0, s::GoseiSokudo);
    const float zansaHeikin = f::ZansaHeikin(rec);

    // Runner factor grid.
    g1.SetText(0, 0, ToUtf8(key12));
    FactorHeadings(g1);
    g1.SetText(k, 0, frame);
    g1.SetText(k, 1, nyusen);
    g1.SetText(k, 2, rank);
    g1.SetText(k, 3, ninki);
    // Popularity minus predicted rank: an 8th favourite predicted 3rd gives 5 and turns yellow (≥
    // 4), while −7 or less turns red.
    const long long diff = DigitFieldValue(f::GetSlot(rec, f::Ninki, 0)) - rankValue;
    g1.SetText(k, 4, std::to_string(diff));
    // The odds field is read as tenths: 123 shows as 12.3.
    g1.SetText(k, 5, DoubleText(static_cast<double>(DigitFieldValue(f::GetSlot(rec, f::Odds, 0))) * 0.1));
    g1.SetText(k, 6, name);
    ShinraidoTable[static_cast<std::size_t>(k)] = ShinraidoOf(rec);
    const auto& gr = ShinraidoTable[static_cast<std::size_t>(k)];
    g1.SetText(k, 7, "騎" + gr[0] + "・調" + gr[1] + "・父父" + gr[2] + "・母父" + gr[3] + "・生" + gr[4]);
    const std::string soha = FieldText(f::GetSlot(rec, f::SohaTime, 0));
    // A four-character time such as "1345" shows as "1.34.50".
    g1.SetText(k, 8, Mid(soha, 0, 1) + "." + Mid(soha, 1, 2) + "." + Mid(soha, 3, 1) + "0");
    g1.SetText(k, 9, DoubleText(static_cast<double>(DigitFieldValue(f::GetSlot(rec, f::HaronTimeL3, 0))) * 0.1));
    g1.SetText(k, 10, TimeCell(gosei, kyori));
    g1.SetText(k, 11, AgariTimeText(f::Sokudo(rec, 0, s::AgariSuitei)));
    // The pace time is converted over the distance minus 600, passed back as text.
    g1.SetText(k, 12, TimeCell(f::Sokudo(rec, 0, s::PaceSuitei), DoubleText(NumericValue(kyori) - 600.0)));
    g1.SetText(k, 13, FieldText(f::GetSlot(rec, f::KisyuRyakusyo, 0)));
    g1.SetText(k, 14, CutThousandthsText(f::AgariWeight(rec, 0, 6)));
    g1.SetText(k, 15, CutThousandthsText(f::PaceWeight(rec, 0, 6)));
    g1.SetText(k, 16, FieldText(f::Get(rec, f::SireBamei)));
    g1.SetText(k, 17, CutThousandthsText(f::AgariWeight(rec, 0, 23)));
    g1.SetText(k, 18, CutThousandthsText(f::PaceWeight(rec, 0, 23)));
    g1.SetText(k, 19, FieldText(f::GetSlot(rec, f::ChokyosiRyakusyo, 0)));
    g1.SetText(k, 20, CutThousandthsText(f::AgariWeight(rec, 0, 19)));
    g1.SetText(k, 21, CutThousandthsText(f::PaceWeight(rec, 0, 19)));
    g1.SetText(k, 22, FieldText(f::Get(rec, f::DamSireBamei)));
    g1.SetText(k, 23, CutThousandthsText(f::AgariWeight(rec, 0, 21)));
    g1.SetText(k, 24, CutThousandthsText(f::PaceWeight(rec, 0, 21)));
    if (diff >= 4) g1.SetBack(k, 4, kLightYellow);
    if (diff <= -7) g1.SetBack(k, 4, kLightRed);
    g1.SetBack(k, 1, ArrivalColour(nyusen));
    g1.SetBack(k, 2, JuniColor(rank));
    g1.SetBack(k, 3, JuniColor(ninki));

    // Residual grid.
    g2.SetText(0, 0, ToUtf8(key12));
    ResidualHeadings(g2);
    g2.SetText(k, 0, frame);
    g2.SetText(k, 1, nyusen);
    g2.SetText(k, 2, rank);
    g2.SetText(k, 3, ninki);
    // The "**" and "--" popularity marks are kept as they are here, while the factor grid computes
    // the difference regardless.
    g2.SetText(k, 4, ninki == "**" || ninki == "--"
                         ? ninki
                         : std::to_string(DigitFieldValue(f::GetSlot(rec, f::Ninki, 0)) - rankValue));
    g2.SetText(k, 5, name);
    // The composite speed plus the mean residual; column 7 converts this sum to a time over the
    // race distance.
    const float estimated = gosei + zansaHeikin;
    g2.SetText(k, 6, CutThousandthsText(estimated));
    g2.SetText(k, 7, TimeCell(estimated, kyori));
    g2.SetText(k, 8, TimeCell(gosei, kyori));
    g2.SetText(k, 9, CutThousandthsText(f::Sokudo(rec, 0, s::SohaZansa)));
    g2.SetText(k, 10, CutThousandthsText(zansaHeikin));
    // Slot j's residual goes to column 11 + j. Its colour comes from characters 8–9 of that slot's
    // race id and the slot's TrackCD.
    for (std::size_t j = 0; j < f::kSlots; ++j) {
      const int c = 11 + static_cast<int>(j);
      g2.SetText(k, c, CutThousandthsText(f::Sokudo(rec, j, s::SohaZansa)));
      const std::string jyo = Mid(f::GetSlot(rec, f::SlotRaceId, j), 8, 2);
      g2.SetBack(k, c, SurfaceColour(jyo, f::GetSlot(rec, f::TrackCD, j)));
    }
    g2.SetBack(k, 1, ArrivalColour(nyusen));
    g2.SetBack(k, 2, JuniColor(rank));
    g2.SetBack(k, 3, JuniColor(ninki));
  }
}

// ---------------------------------------------------------------------------
// Odds-by-rank chart, from the cells of the runner factor grid.

void RaceView::BuildChart() {
  // The chart is built from the factor grid's texts, not from the records: column 5 gives the
  // odds, column 2 the predicted place and column 3 the popularity place.
  const int rows = std::min(RunnerCount, kRunnerRows);
  // Every place is labelled with its number; a place no runner has keeps
  // the other two labels empty.
  Chart.rows.assign(static_cast<std::size_t>(rows), ChartRow{});
  for (int r = 1; r <= rows; ++r) Chart.rows[static_cast<std::size_t>(r - 1)].labels[2] = std::to_string(r);
  const Grid& g = RACEDETAILGrid1;
  auto place = [&](const std::string& text) -> int {
    // A place counts only when its text is all digits and lies in 1..rows. With 12 runners, "13"
    // or "**" places nowhere.
    if (!IsAllDigits(text)) return 0;
    const long long v = NumericInt(text);
    return v >= 1 && v <= rows ? static_cast<int>(v) : 0;
  };
  for (int k = 1; k <= rows; ++k) {
    const float odds = static_cast<float>(NumericValue(g.Text(k, 5)));
    if (const int r = place(g.Text(k, 2))) {
      ChartRow& row = Chart.rows[static_cast<std::size_t>(r - 1)];
      row.yoso = odds;
      // The labels are the last two characters of column 0, the arrival text and the place.
      row.labels = {LastChars(g.Text(k, 0), 2), g.Text(k, 1), std::to_string(r)};
    }
    // When two runners share a place, the later row overwrites the earlier one.
    if (const int r = place(g.Text(k, 3))) Chart.rows[static_cast<std::size_t>(r - 1)].ninki = odds;
  }
}

// ---------------------------------------------------------------------------
// Hand-over of a clicked runner cell.

bool RaceView::ShowPastRunsOfCell(const Grid& grid, int r, int c, UiHost& host) {
  // Only the two runner grids hand over, matched by identity. Heading cells in row 0 and column 0
  // are rejected below.
  if (&grid != &RACEDETAILGrid1 && &grid != &RACEDETAILGrid2) return false;
  if (r < 1 || c < 1 || r >= grid.Rows() || c >= grid.Cols()) return false;
  // The clicked text is stored in the view and in ClickedRunnerText even when no file name or
  // opener follows and the call returns false.
  ClickedText = grid.Text(r, c);
  ClickedRunnerText() = ClickedText;
  const auto name = PastRunsFileName(ClickedText);
  const PastRunsOpener& opener = GetPastRunsOpener();
  if (!name || !opener) return false;
  opener(host, *name);
  return true;
}

}  // namespace m8::rv
