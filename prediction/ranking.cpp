#include "prediction/ranking.h"

#include <system_error>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/quicksort.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "prediction/betfmt.h"
#include "prediction/kaime.h"
#include "prediction/racekouzou.h"
#include "prediction/shinraido.h"
#include "prediction/sokudo.h"
#include "prediction/state.h"

namespace m8 {

namespace {

const std::string kEmpty;

template <typename T>
void Fresh(std::vector<T>& v, std::size_t n, const T& value = T()) {
  v.assign(n + 1, value);
}

bool HasDigit(std::string_view field) {
  for (char c : field)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// The text part of a runner structure record with every zero byte read as a
// blank: the record of a horse number that no runner has is zero bytes, and
// so are the fields of a runner without extended records.
std::string TextPartOf(const std::string& rec) {
  std::string text = rec.substr(0, rk::kTextLength);
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

}  // namespace

std::string TwoColumnOrBlanks(std::string_view field) {
  return HasDigit(field) ? TwoColumn(NumericInt(field)) : "  ";
}

const std::string& CurrentRaceKey(const PredictionState& st) {
  if (st.RaceIndex < 1 || static_cast<std::size_t>(st.RaceIndex) >= st.RaceKeyList.size()) return kEmpty;
  return st.RaceKeyList[static_cast<std::size_t>(st.RaceIndex)];
}

void ResetKaimeFiles(PredictionState& st) {
  // Each race's bet file is replaced whole when its bet lists are built
  // (KaimeBuilder); nothing is emptied beforehand, so a run that stops
  // or cannot write leaves the earlier files.
  std::error_code ec;
  if (st.RaceCount > 0) std::filesystem::create_directories(DataFile("KAIME"), ec);
}

void LoadRaceRunners(PredictionState& st) {
  const std::string& key = CurrentRaceKey(st);
  const bool keyOk = IsValidRaceKey(key);
  st.KaimeRunnerLines.clear();
  std::string bytes;
  if (keyOk) {
    const auto path = DataFile("RACE") / (key + ".dat");
    // A race without its structure file has no runners; anything else that
    // cannot be read is told.
    if (auto s = ReadFileChecked(path, bytes); !s && !s.missing) st.Failures.Add(s);
  }
  const std::size_t L = rk::kRaceKouzouLength;
  const std::size_t records = (bytes.size() + L / 2) / L;
  // Record j is horse number j: a race has at most 18 runners, and records
  // past the 18th are never used (the count is bounded before it becomes an
  // int).
  if (records > 18)
    st.Failures.Add(DataFile("RACE").string() + "/" + key + ".dat: " + std::to_string(records) +
                    " レコードあります。馬番は1〜18のため、19 番目以降のレコードは使いません");
  const int n = records > 18 ? 18 : static_cast<int>(records);
  st.RunnerCount = n;

  auto& R = st.Runners;
  const std::size_t N = static_cast<std::size_t>(n);
  for (auto* v : {&R.GoseiSokudo, &R.RunnerZansaHeikin, &R.SokudoScore, &R.JitsuSokudo, &R.YosoJuniScore})
    Fresh(*v, N, 0.0f);
  for (auto* v : {&R.RunnerWakuban, &R.RunnerBamei, &R.RunnerChokyosi, &R.RunnerKisyu, &R.RunnerFutan,
                  &R.RunnerSex, &R.RunnerBarei, &R.RunnerJitsuTime, &R.RunnerJitsu3F, &R.RunnerSuiteiTime,
                  &R.RunnerSuitei3F, &R.YosoJuniUmaban})
    Fresh(*v, N);
  st.ShinraidoTable.assign(N + 1, {});
  st.Kaime.Reset(n);
  st.RaceKouzouRecords.assign(N + 1, std::string());

  std::string kaimeLines;
  for (int j = 1; j <= n; ++j) {
    const std::size_t J = static_cast<std::size_t>(j);
    std::string rec = bytes.substr((J - 1) * L, L);
    rec.resize(L, '\0');
    st.RaceKouzouBuffer = rec;
    st.RaceKouzouRecords[J] = rec;

    R.GoseiSokudo[J] = rk::Sokudo(rec, 0, rk::sokudo::GoseiSokudo);
    R.RunnerZansaHeikin[J] = rk::ZansaHeikin(rec);
    R.SokudoScore[J] = R.GoseiSokudo[J] + R.RunnerZansaHeikin[J];
    R.JitsuSokudo[J] = rk::Sokudo(rec, 0, rk::sokudo::SohaJisoku);

    // The texts of the runner table come from the blanked text part.
    const std::string text = TextPartOf(rec);
    const std::string soha = rk::GetSlot(text, rk::SohaTime, 0);
    if (soha == "    " || soha == "0000" || soha.size() < 4) {
      R.RunnerJitsuTime[J] = "    ";
    } else {
      R.RunnerJitsuTime[J] = soha.substr(0, 1) + "." + soha.substr(1, 2) + "." + soha.substr(3, 1) + " ";
      const std::string l3 = rk::GetSlot(text, rk::HaronTimeL3, 0);
      R.RunnerJitsu3F[J] = l3.substr(0, 2) + "." + l3.substr(2, 1) + " ";
    }

    R.RunnerWakuban[J] = rk::GetSlot(text, rk::Wakuban, 0);
    R.RunnerBamei[J] = rk::Get(text, rk::Bamei);
    R.RunnerChokyosi[J] = rk::GetSlot(text, rk::ChokyosiRyakusyo, 0);
    const std::string futan = rk::Get(text, rk::Futan);
    R.RunnerFutan[J] = HasDigit(futan) ? futan.substr(0, 2) + "." + futan.substr(2, 1) : "    ";
    R.RunnerKisyu[J] = rk::GetSlot(text, rk::KisyuRyakusyo, 0);
    R.RunnerSex[J] = SjisLeft(st.Codes.Lookup("2202", rk::Get(text, rk::SexCD), 2), 1);
    R.RunnerBarei[J] = rk::Get(text, rk::Barei);

    SetShinraido(st, J);

    R.RunnerSuitei3F[J] = Suitei3FText(rk::Sokudo(rec, 0, rk::sokudo::AgariSuitei), rk::GetSlot(rec, rk::TrackCD, 0));
    R.RunnerSuiteiTime[J] = SokudoToTimeText(R.SokudoScore[J], rk::GetSlot(rec, rk::Kyori, 0)).value_or("");

    if (j <= 18) {
      st.RunnerNyusen[J] = TwoColumnOrBlanks(rk::GetSlot(rec, rk::NyusenJyuni, 0));
      st.RunnerNinki[J] = TwoColumnOrBlanks(rk::GetSlot(rec, rk::Ninki, 0));
      const std::string kakutei = rk::GetSlot(rec, rk::KakuteiJyuni, 0);
      st.KekkaJuni[J] = (kakutei >= "01" && kakutei <= "05") ? kakutei : "**";
    }

    kaimeLines += TextLine()
                      .Str(key)
                      .Int(j)
                      .Num(SingleText(R.SokudoScore[J]))
                      .Num(SingleText(R.GoseiSokudo[J]))
                      .Num(SingleText(R.RunnerZansaHeikin[J]))
                      .Line();
  }
  // The runner lines start the race's bet file; KaimeBuilder adds the pair
  // and trio lines and writes it once, whole.
  st.KaimeRunnerLines = std::move(kaimeLines);
}

void RankRunners(PredictionState& st) {
  const int n = st.RunnerCount;
  auto& R = st.Runners;
  float spread = 0.0f;
  const std::string cell = SpreadCell(CalcSokudoSD(R.SokudoScore, n), &spread);
  st.SokudoSD = spread;
  if (st.RaceIndex >= 1 && static_cast<std::size_t>(st.RaceIndex) < st.RaceSyosai.size())
    st.RaceSyosai[static_cast<std::size_t>(st.RaceIndex)][syosai::SokudoSD] = cell;

  R.YosoJuniScore.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  R.YosoJuniUmaban.assign(static_cast<std::size_t>(n) + 1, std::string());
  for (int j = 1; j <= n; ++j) {
    R.YosoJuniUmaban[static_cast<std::size_t>(j)] = UmaKey(j);
    R.YosoJuniScore[static_cast<std::size_t>(j)] = R.SokudoScore[static_cast<std::size_t>(j)];
  }
  if (n > 0) QuickSortDesc(R.YosoJuniScore, R.YosoJuniUmaban, 1, n);
  for (int p = 1; p <= n; ++p) {
    const long long horse = NumericInt(R.YosoJuniUmaban[static_cast<std::size_t>(p)]);
    if (horse >= 1 && horse <= 18) st.YosoJuni[static_cast<std::size_t>(horse)] = TwoColumn(p);
  }
}

void WriteSortFiles(PredictionState& st) {
  const std::string& key = CurrentRaceKey(st);
  if (!IsValidRaceKey(key)) return;
  const auto& R = st.Runners;
  std::string sort, lup;
  for (int j = 1; j <= st.RunnerCount && j <= 18; ++j) {
    const std::size_t J = static_cast<std::size_t>(j);
    const auto& grades = st.ShinraidoTable.size() > J ? st.ShinraidoTable[J] : std::array<std::string, 5>{};
    auto head = [&](TextLine& l) {
      l.Int(j)
          .Str(R.RunnerWakuban[J])
          .Str(TwoColumn(j))
          .Str(st.YosoJuni[J])
          .Str(R.RunnerSex[J])
          .Str(TwoColumnOrBlanks(R.RunnerBarei[J]))
          .Str(SjisLeft(R.RunnerBamei[J], 9))
          .Str(R.RunnerFutan[J]);
    };
    TextLine s;
    head(s);
    s.Str(grades[0])
        .Str(grades[1])
        .Str(grades[2])
        .Str(grades[3])
        .Str(SjisLeft(R.RunnerKisyu[J], 4))
        .Str(R.RunnerSuiteiTime[J])
        .Str(PaceCell(R.SokudoScore[J]));
    sort += s.Line();
    TextLine l;
    head(l);
    l.Str(SjisLeft(R.RunnerKisyu[J], 4))
        .Str(SjisLeft(R.RunnerChokyosi[J], 4))
        .Str(R.RunnerSuiteiTime[J])
        .Str(R.RunnerSuitei3F[J]);
    lup += l.Line();
  }
  st.Failures.Add(ReplaceFileChecked(DataFile("KAIME") / (key + "SORT.dat"), sort));
  st.Failures.Add(ReplaceFileChecked(DataFile("KAIME") / (key + "LUPSORT.dat"), lup));
}

}  // namespace m8
