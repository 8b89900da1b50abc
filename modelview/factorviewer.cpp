/*
 * Provides the per-surface layout data and text for a viewer of factor weights on turf, dirt and
 * hurdle. Each surface has a fixed profile. FactorPageOf assembles one factor page's caption, grid
 * name, note number and column overrides from tables indexed by factor number and a surface
 * column. FactorGridRows turns one factor of a shared weight set into text cells under a heading
 * row, and AgeChartOf builds three series from the month-age factor. OpenFactorViewer raises an
 * already open form by name. Otherwise it has FactorViewerForm::Load read the weight set and shows
 * the form only if the read succeeds, reporting the error if not.
 */
#include "modelview/factorviewer.h"

#include <cmath>

#include "common/datapath.h"
#include "common/numtext.h"
#include "common/sjis.h"

namespace m8::mv {

namespace {

// Palette indices of the legend's three weight kinds.
constexpr int kLightRed = 12;
constexpr int kLightGreen = 10;
constexpr int kLightBlue = 9;

// Turf and dirt share the legend and the age-chart layout. They differ in names, in the three
// numbers after the legend, and in the age block's fourth value.
const FactorViewerProfile kTurf = {
    Surface::Turf,
    "FactorTURFQW",
    "芝予想因子 Ver.2020.7.21  201901-202503",
    {"TurfBonreiFG",
     1,
     4,
     0,
     0,
     {2500, 3000, 3000, 2500},
     {"上がり(ゴール前3F）影響速度", "ペース(スタートから3F地点）影響速度", "走破(スタートからゴール）影響速度",
      "縦軸の単位はKm/hr(時速)"},
     {kLightRed, kLightGreen, kLightBlue, 0}},
    14340,
    12510,
    12,
    {"SSTab3", {"牡馬", "牝馬", "馬齢（月齢）数値"}, {"MaleAgeChart", "FemaleAgeChart"}, 0, "Text6", false, 33, 27, 33},
};

const FactorViewerProfile kDirt = {
    Surface::Dirt,
    "FactorDIRTQW",
    "ダート予想因子　Ver.2020.7.21 201901-202503",
    {"DirtBonreiFG",
     1,
     4,
     0,
     0,
     {2500, 3000, 3000, 2500},
     {"上がり(ゴール前3F）影響速度", "ペース(スタートから3F地点）影響速度", "走破(スタートからゴール）影響速度",
      "縦軸の単位はKm/hr(時速)"},
     {kLightRed, kLightGreen, kLightBlue, 0}},
    14115,
    12330,
    2,
    {"SSTab3", {"牡馬", "牝馬", "馬齢（月齢）数値"}, {"MaleAgeChart", "FemaleAgeChart"}, 2, "Text6", false, 33, 27, 33},
};

// The hurdle model lists 20 male ages; its female chart starts right after
// them, as the turf and dirt charts start right after their 33.
const FactorViewerProfile kHurdle = {
    Surface::Hurdle,
    "FactorHURDQW",
    "障害予想因子　Ver.2020.7.21 201901-202503",
    {"shogBonreiFG",
     2,
     4,
     1,
     1,
     {2000, 2000, 2000, 6000},
     {"走破（１F平均）影響速度", "走破（１F平均）影響速度", "走破（１F平均）影響速度",
      "単位はKm/hr(時速)、3つにしているのは計算精度チェックの為"},
     {kLightRed, kLightGreen, kLightBlue, 0}},
    14115,
    12330,
    2,
    {"SSTab5",
     {"牡馬", "牝馬", "F12　馬齢（月齢）数値"},
     {"MaleAgeShogChart", "FemaleAgeShogChart"},
     2,
     "Text16",
     true,
     20,
     40,
     20},
};

// Page captions, turf, dirt, hurdle.
const char* const kCaptions[kFactorPages][3] = {
    {"F1 開催年", "F1 開催年", "F1 開催年度"},
    {"F2 場所TC距離仮柵回次", "F2 場所TC距離回次", "F2 場所距離TC"},
    {"F3 前走距離長短・格", "F3 前走距離長短・格", "F3 前走距離乖離・格"},
    {"F4 負担重量", "F4 負担重量", "F4　負担重量"},
    {"F5 累計本賞金", "F5 累計本賞金", "F5 本賞金"},
    {"F6 馬競走記号", "F6 馬競走記号", "F6　馬競走記号"},
    {"F7 騎手複勝率", "F7 騎手複勝率", "F7　騎手複勝率"},
    {"F8 競走馬複勝率", "F8 競走馬複勝率", "F8 競走馬複勝率"},
    {"F9 経験レース数", "F9 経験レース数", "F9 経験レース数"},
    {"F10 負担重量％", "F10 負担重量%", "F10 負担重量％"},
    {"F11 馬体重", "F11 馬体重", "F11 馬体重"},
    {"F12 馬齢（月齢）", "F12 馬齢(月齢）", "F12 馬齢（月齢）"},
    {"F13 騎手アーニング", "F13 騎手アーニング", "F13 騎手アーニング"},
    {"F14 移動競走間隔", "F14 移動競走間隔", "F14 移動競走間隔"},
    {"F15 前前走オッズ", "F15 前前走オッズ", "F15 前前走オッズ"},
    {"F16 天候馬場状態", "F16 天候馬場状態", "F16 天候馬場状態"},
    {"F17 調教師アーニング", "F17　調教師アーニング", "F17 調教師アーニング"},
    {"F18 騎手年齢", "F18 騎手年齢", "F18 騎手年齢"},
    {"F19 調教師複勝率", "F19 調教師複勝率", "F19 調教師複勝率"},
    {"F20 種牡馬アーニング", "F20 種牡馬アーニング", "F20　種牡馬アーニング"},
    {"F21 レース番号", "F21 レース番号", "F21 レース番号"},
    {"F22 前前走着差", "F22 前前走着差", "F22 前前走着差"},
    {"F23 父馬(種牡馬・距離）", "F23 種牡馬複勝率", "F23　種牡馬複勝率"},
    {"F24　馬番土日", "F24　馬番土日", "F24 馬番"},
    {"F25 馬記号誕生月", "F25 馬記号誕生月", "F25 馬記号誕生月"},
    {"F26 前走タイム差", "F26 前走タイム差", "F26 前走タイム差"},
    {"F27 日次", "F27 日次", "F27 回次日次"},
    {"F28 出走頭数", "F28 出走頭数", "F28　登録頭数"},
    {"F29 前走3Fラップ比", "F29 前走3Fタイム比", "F29 前走Fタイム比"},
    {"F30 馬主アーニング", "F30 馬主アーニング", "F30 馬主アーニング"},
};
// Index 0 is empty, so note 0 means a page without a note; FactorNoteText accepts only 1 to 20.
const char* const kNotes[21] = {
    "",
    "数値の単位は時速(Km/hr)です。所謂定数です。時速55Kmから58Km辺りの数字を示します。",  // 1
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は馬番です。新潟直線1000ｍについてはトラックコードの代わりに馬番を使用しています。",  // 2
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、中山ダート1200ｍが非常に特異なコースである事が分かると思います。",  // 3
    "数値の単位は時速(Km/hr)です。",  // 4
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸はハンデキャップ(kg)です。",  // 5
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸は平均本賞金の対数(常用対数）です。なお、00は初出走から連続2回勝てなかった馬、03は3回、04は4回、05は5回連続で本賞金が無かった馬となります。",  // 6
    "数値の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど、能力、技量が高いと考えて下さい。",  // 7
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。全体としては前走のコーナー順位を表します。一桁目は3コーナー先行したか後方に控えたかを表し、2桁目は4コーナー（最終）を先行したか後方にいたかを表します。3桁目は入線順位が上位か中位か下位かを表します。",  // 8
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、雨が重複していますが、右端の雨は小雨を意味します。また雪なども有りますが例数が少ないため省略しました。",  // 9
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸はレース経験数（累積レース数）です。",  // 10
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は馬体重と負担重量の合計に対して負担重量の占める割合(%)です。",  // 11
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。",  // 12
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、単位は月齢です。27は満2歳3ヶ月を意味します。43以上は3ヶ月を単位としています。",  // 13
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。上位2桁が実日数、下位二桁は季節です",  // 14
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、連は連闘を意味します。02は中2週を、03は中3週を以下同様、27は中27週以上も含みます。スケールは天候馬場状態に合わせて有ります。また長期休養明けなども有りますが、例数が少ないため省略しました。",  // 15
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、ポイントは前走からの経過日数（レース間隔）で馬体重増減（Kg)を除したもので１日辺り333ｇが相当します。",  // 16
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、98はサンプルが一頭の為値の振れが大きくなっています。なお意味は９歳で第8子となります。",  // 17
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。なお、X軸は出走頭数xブリンカーです。頭数が多くなれば全体としては速度が速くなりますが、ペース速度と上がり速度は逆になります。",  // 18
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸は前走1着馬とのタイム差ですが、-（マイナス）の場合は2着馬とのタイム差となります。",  // 19
    "縦軸の単位は時速(Km/hr)です。基本的な理解としては数値が大きいほど影響度が強いと考えて下さい。X軸は生まれた月です。",  // 20
};

// Grid name stems; factors 2, 10, 20 and 23 spell out their three names.
const char* const kGridStems[kFactorPages] = {
    "Year",        "",           "ZensoKyoriCorner", "Futanjuryou",     "RuikeiHonshokin", "Kyosokigo",
    "KishuFukusho", "KyosobaFukushoritu", "RaceSuu", "",                "Bataijuu",        "Barei",
    "KishuArning", "RaceKankaku", "ZenzenOzz",       "TenkoBaba",       "ChoArning",       "KishuNenrei",
    "Trainer",     "",           "RaceNo",           "ZenzensoChakusa", "",                "Umaban",
    "UmakigoTuki", "ZensoTimediff", "Nichiji",       "ShussoTosu",      "Lap",             "BanusiArning"};

// Returns nullptr for all but four factors, whose stems in kGridStems are empty. col must be 0 to
// 2, since the std::array index is not checked.
const char* SpelledGridName(int factor, int col) {
  switch (factor) {
    case 2: return std::array{"KijunSpeedFG", "KijunSpeedDFG", "KijunSpeedHFG"}[col];
    case 10: return std::array{"FutanJuuryorituTurfFG", "FutanjuuryorituDirtFG", "FutanjuuryorituHurdFG"}[col];
    case 20: return std::array{"FatherTurfFG", "FatherArningDirtFG", "FatherArningHurdFG"}[col];
    case 23: return std::array{"FFatherTurfFG", "FatherFukushorituDirtFG", "FatherFukushorituHurdFG"}[col];
    default: return nullptr;
  }
}

// Note numbers of the turf pages; dirt differs on F2, hurdle leaves seven
// pages empty.
const int kTurfNotes[kFactorPages] = {1,  2, 4,  5, 6,  7,  8, 9, 10, 11, 12, 13, 14, 15, 7,
                                      16, 7, 7,  7, 7,  7,  0, 7, 17, 12, 12, 7,  18, 19, 20};

// Gives the column into kCaptions: turf, and any surface other than dirt or hurdle, uses 0.
int SurfaceColumn(Surface s) {
  switch (s) {
    case Surface::Dirt: return 1;
    case Surface::Hurdle: return 2;
    default: return 0;
  }
}

}  // namespace

// Returns a reference to a static profile, so it stays valid for the whole program; unknown
// surfaces fall back to turf.
const FactorViewerProfile& ViewerProfile(Surface s) {
  switch (s) {
    case Surface::Dirt: return kDirt;
    case Surface::Hurdle: return kHurdle;
    default: return kTurf;
  }
}

FactorPage FactorPageOf(Surface s, int factor) {
  FactorPage page;
  // A factor outside 1 to kFactorPages gives a default-constructed page.
  if (factor < 1 || factor > kFactorPages) return page;
  const int col = SurfaceColumn(s);
  page.caption = kCaptions[factor - 1][col];
  if (const char* spelled = SpelledGridName(factor, col)) {
    page.gridName = spelled;
  } else {
    static const char* const kWords[3] = {"Turf", "Dirt", "Hurd"};
    // Other names are stem, surface word and FG; for example, factor 5 on dirt gives
    // RuikeiHonshokinDirtFG, with turf note 6.
    page.gridName = std::string(kGridStems[factor - 1]) + kWords[col] + "FG";
  }
  page.note = kTurfNotes[factor - 1];
  if (s == Surface::Dirt || s == Surface::Hurdle) {
    // Dirt and hurdle show note 3 on F2 instead of turf's note 2.
    if (factor == 2) page.note = 3;
  }
  if (s == Surface::Hurdle) {
    // These seven hurdle pages get note 0, which FactorNoteText turns into empty text.
    for (int empty : {3, 11, 13, 22, 24, 25, 26})
      if (factor == empty) page.note = 0;
  }
  if (factor == 2) page.column0Width = 1200;
  if (factor == 6) {
    // F6 has 6 columns on turf and 7 on dirt and hurdle, and a fixed column only on hurdle.
    page.fixedColumn = s == Surface::Hurdle;
    page.columns = s == Surface::Turf ? 6 : 7;
  }
  // Hurdle's F20 is forced to have no fixed column.
  if (factor == 20 && s == Surface::Hurdle) page.fixedColumn = false;
  return page;
}

const char* FactorNoteText(int note) {
  if (note < 1 || note > 20) return "";
  return kNotes[note];
}

std::string WeightText(float w) {
  // A float times 1000 is exact in double precision.
  const double cut = std::floor(static_cast<double>(w) * 1000.0) / 1000.0;
  return SingleText(static_cast<float>(cut));
}

// ---- Factor grids -------------------------------------------------------

FactorGridRows::FactorGridRows(std::shared_ptr<const ex::FactorWeightSet> set, int factor, int columns)
    : set_(std::move(set)), factor_(factor), columns_(columns) {}

// One heading row plus the factor's categories; without a set, only the heading row exists.
int FactorGridRows::RowCount() const { return (set_ ? set_->TotalData(factor_) : 0) + 1; }

std::string FactorGridRows::Cell(int row, int column) const {
  // Out-of-range cells give empty text instead of touching the set.
  if (row < 0 || row >= RowCount() || column < 0 || column >= columns_) return {};
  // Row 0 holds the headings; columns past kGridHeadings are blank.
  if (row == 0) return column < static_cast<int>(kGridHeadings.size()) ? kGridHeadings[column] : "";
  // Data rows are 1-based, so row r shows category r, and column 5 repeats that row number.
  const ex::FactorCategory& c = set_->Category(factor_, row);
  switch (column) {
    case 0: return ToUtf8(c.text);
    case 1: return WeightText(c.agari);
    case 2: return WeightText(c.pace);
    case 3: return WeightText(c.soha);
    case 4: return std::to_string(c.count);
    case 5: return std::to_string(row);
    default: return {};
  }
}

// ---- Factor-12 charts ---------------------------------------------------

AgeChart AgeChartOf(const FactorViewerProfile& profile, const ex::FactorWeightSet& set, bool female) {
  AgeChart chart;
  chart.seriesNames = {"上がり", "ペース", "走破"};
  // Male values read categories 1 to n; the female chart reads the same number of categories
  // starting after femaleOffset. With n and an offset of 20, it reads 21 to 40.
  const int n = profile.age.points;
  const int offset = female ? profile.age.femaleOffset : 0;
  for (auto& v : chart.values) v.reserve(static_cast<std::size_t>(n));
  for (int r = 1; r <= n; ++r) {
    // Labels count up from firstMonthCode as two-digit text, so a first code of 7 gives 07, 08 and
    // so on.
    chart.pointLabels.push_back(ZeroPad(profile.age.firstMonthCode + r - 1, 2));
    // Category() gives an empty slot (weights 0) past the factor's list.
    const ex::FactorCategory& c = set.Category(kFactorAgeInMonths, r + offset);
    chart.values[0].push_back(c.agari);
    chart.values[1].push_back(c.pace);
    chart.values[2].push_back(c.soha);
  }
  return chart;
}

// ---- The form -----------------------------------------------------------

FactorViewerForm::FactorViewerForm(Surface s) : profile_(&ViewerProfile(s)) {}

bool FactorViewerForm::Load() {
  // Clears the set and the error first, so a failed reload leaves no stale data behind.
  set_.reset();
  error_.clear();
  GetDataPath();
  ex::FactorWeightRead read = ex::ReadFactorWeightSet(profile_->surface, true);
  if (!read) {
    // The error message starts with the data path and ends with the reader's own error text.
    error_ = GetDataPath() + "OPTION1N の予想因子ウエイトを読み込めませんでした。" + read.error;
    return false;
  }
  set_ = std::move(read.set);
  return true;
}

void OpenFactorViewer(UiHost& host, Surface s) {
  const FactorViewerProfile& p = ViewerProfile(s);
  // Only one form per profile name: an open one is raised and nothing is read again.
  if (host.RaiseIfOpen(p.formName)) return;
  auto form = std::make_shared<FactorViewerForm>(s);
  // The form is shown only after a successful load; on failure, the message is shown and the form
  // is dropped.
  if (!form->Load()) {
    host.Message(form->Error());
    return;
  }
  host.ShowForm(form);
}

}  // namespace m8::mv
