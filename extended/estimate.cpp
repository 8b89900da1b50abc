/*
 * Fills each horse's extended records with measured and estimated speeds. SpeedEstimator::Prepare
 * loads the classifiers' statistics tables and one factor-weight model per surface, once per
 * calculation. EstimateHorse then makes three passes, each reading back from the record text what
 * the earlier pass wrote: labels and measured speeds of the latest four runs, category indices,
 * and sums of the model weights through YosoJisokuKeisan. KakudaiFactorKeisan reads each horse's
 * file, runs the passes, and writes the file back only when they succeed.
 */
#include "extended/estimate.h"

#include <cmath>
#include <exception>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "extended/jisoku.h"
#include "extended/kakudai.h"

namespace m8::ex {

namespace {

// The date is compared as the number YYYYMMDD built from Year and MonthDay.
constexpr double kCutoffDate = 20160101;

std::string SurfaceName(Surface s) {
  switch (s) {
    case Surface::Turf: return "芝";
    case Surface::Dirt: return "ダート";
    case Surface::Hurdle: return "障害";
    default: return "";
  }
}

// The category index stored in the record, as a number (out-of-range values
// fall on the empty slot of the model).
int StoredIndex(std::string_view rec, int factor) {
  double v = NumericValue(Get(rec, kk::CategoryIndex(factor)));
  // !(v >= 0.0) rejects negatives and NaN alike; an accepted fractional value is truncated, so 3.7
  // gives 3.
  if (!(v >= 0.0) || v > kMaxCategories + 1) return -1;
  return static_cast<int>(v);
}

// Seven digits of a sample count: the text of count + 10000000 from its
// second character.
std::string SampleCountText(std::int32_t count) {
  // For example, count 42 gives "10000042", from which "0000042" is taken.
  std::string t = std::to_string(static_cast<long long>(count) + 10000000LL);
  return t.size() > 1 ? t.substr(1, 7) : std::string();
}

// A weight of 25.0 on factor 2 is left out of the sum, yet it is still written to the record by
// the PutFloat calls below.
bool Enters(int factor, float w) { return factor == 1 || std::fabs(w) <= kFactorWeightCap; }

}  // namespace

bool PassesDateAndVenue(std::string_view rec) {
  std::string date(Get(rec, kk::Year));
  date += Get(rec, kk::MonthDay);
  if (NumericValue(date) < kCutoffDate) return false;
  std::string_view jyo = Get(rec, kk::JyoCD);
  // These are two-character string comparisons, not numeric ones.
  return jyo >= "01" && jyo <= "10";
}

bool LabelTrack(std::string_view rec) {
  std::string_view track = Get(rec, kk::TrackCD);
  return track >= "10" && track <= "59";
}

void YosoJisokuKeisan(std::string& rec, const FactorWeightSet& model) {
  // c is indexed from 1 to kFactorCount; c[0] is unused.
  int c[kFactorCount + 1] = {};
  for (int i = 1; i <= kFactorCount; ++i) c[i] = StoredIndex(rec, i);

  for (int n = 1; n <= 5; ++n) {
    // The five sample counts come from the factors listed in kSampleCountFactors, each using its
    // own stored index.
    int f = kk::kSampleCountFactors[n - 1];
    Put(rec, kk::SampleCount(n), SampleCountText(model.ItemCategoryCount(f, c[f])));
  }

  float a = 0.0f;
  float p = 0.0f;
  float s = 0.0f;
  for (int i = 1; i <= kFactorCount; ++i) {
    const FactorCategory& cat = model.Category(i, c[i]);
    if (Enters(i, cat.agari)) a = a + cat.agari;
    if (Enters(i, cat.pace)) p = p + cat.pace;
    if (Enters(i, cat.soha)) s = s + cat.soha;
    PutFloat(rec, kk::fv::AgariWeight(i), cat.agari);
    PutFloat(rec, kk::fv::PaceWeight(i), cat.pace);
    PutFloat(rec, kk::fv::SohaWeight(i), cat.soha);
  }

  Put(rec, kk::EstimatedAgari, JisokuText7(a));
  Put(rec, kk::EstimatedPace, JisokuText7(p));
  Put(rec, kk::EstimatedSoha, JisokuText7(s));

  // The measured speeds are read back from the text that pass 1 wrote.
  const float v93 = JisokuTextValue(Get(rec, kk::MeasuredAgari));
  const float v94 = JisokuTextValue(Get(rec, kk::MeasuredPace));
  const float v95 = JisokuTextValue(Get(rec, kk::MeasuredSoha));
  const float v96 = a;
  const float v97 = p;
  const float v98 = s;
  const float v99 = s;
  const float v100 = v95 - v99;
  const float v101 = 0.0f;
  const float v102 = v93 - v96;
  const float v103 = v94 - v97;
  const float v104 = v95 - v98;
  float v105 = 0.0f;
  // When estimated pace equals estimated agari, v105 stays 0 and no division happens. Otherwise,
  // with v95 = 36, v96 = 35 and v97 = 37, it is 1 * 100 / 2 = 50.
  if (v97 != v96) {
    const float d = v95 - v96;
    const float m = d * 100.0f;
    const float q = v97 - v96;
    v105 = m / q;
  }
  PutFloat(rec, kk::fv::MeasuredAgari, v93);
  PutFloat(rec, kk::fv::MeasuredPace, v94);
  PutFloat(rec, kk::fv::MeasuredSoha, v95);
  PutFloat(rec, kk::fv::EstimatedAgari, v96);
  PutFloat(rec, kk::fv::EstimatedPace, v97);
  PutFloat(rec, kk::fv::EstimatedSoha, v98);
  PutFloat(rec, kk::fv::RankSoha, v99);
  PutFloat(rec, kk::fv::MeasuredSohaDiff, v100);
  PutFloat(rec, kk::fv::EstimatedSohaDiff, v101);
  PutFloat(rec, kk::fv::AgariDiff, v102);
  PutFloat(rec, kk::fv::PaceDiff, v103);
  PutFloat(rec, kk::fv::SohaDiff, v104);
  PutFloat(rec, kk::fv::PaceRatio, v105);
}

// ---- SpeedEstimator ---------------------------------------------------------

void SpeedEstimator::Prepare() {
  stallion_ = LoadStallionStats();
  kyosoba_ = LoadKyosobaThisWeekStats();
  kishu_ = LoadKishuStats();
  mare_ = LoadMareStats();
  chokyo_ = LoadChokyoStats();
  // stats_ holds pointers to this object's own tables, so the estimator must not be copied or
  // moved after Prepare.
  stats_ = FactorStats{&stallion_, &kyosoba_, &kishu_, &mare_, &chokyo_};
  for (Surface s : {Surface::Turf, Surface::Dirt, Surface::Hurdle}) {
    // A model that cannot be read is not an error here: its reason is kept and reported only when
    // a run on that surface needs the model.
    FactorWeightRead read = ReadFactorWeightSet(s, true);
    if (read) {
      SetModel(s, *read.set);
    } else {
      haveModel_[Index(s)] = false;
      modelError_[Index(s)] = read.error;
    }
  }
}

void SpeedEstimator::SetModel(Surface s, FactorWeightSet model) {
  // The factor-1 fallback is applied before the model is stored, and any earlier error for the
  // surface is cleared.
  model.ApplyFactor1Fallback();
  models_[Index(s)] = std::move(model);
  haveModel_[Index(s)] = true;
  modelError_[Index(s)].clear();
}

const FactorWeightSet* SpeedEstimator::Model(Surface s, std::string& error) const {
  // Surface None gives null without setting error; EstimateHorse skips such runs before it asks
  // for a model.
  if (s == Surface::None) return nullptr;
  if (!haveModel_[Index(s)]) {
    error = SurfaceName(s) + "の予想因子ウエイトが読めません" +
            (modelError_[Index(s)].empty() ? std::string() : "（" + modelError_[Index(s)] + "）");
    return nullptr;
  }
  return &models_[Index(s)];
}

std::string SpeedEstimator::EstimateHorse(std::vector<std::string>& records, const Hooks& hooks) const {
  const std::size_t n = records.size();
  if (n == 0) return {};

  // Pass 1: measured speeds and labels of the latest four runs. Each label
  // goes into the record before the next classifier runs, since the
  // classifiers read the record back.
  for (std::size_t k = n > 3 ? n - 3 : 1; k <= n; ++k) {
    std::string& rec = records[k - 1];
    if (!PassesDateAndVenue(rec) || !LabelTrack(rec)) {
      Fill(rec, kk::MeasuredAgari, ' ');
      Fill(rec, kk::MeasuredPace, ' ');
      Fill(rec, kk::MeasuredSoha, ' ');
      Fill(rec, kk::FactorLabelBlock, ' ');
    } else {
      std::string agari = AgariJisoku(rec);
      Put(rec, kk::MeasuredAgari, agari);
      std::string pace = PaceJisoku(rec);
      Put(rec, kk::MeasuredPace, pace);
      std::string soha = SohaJisoku(rec);
      Put(rec, kk::MeasuredSoha, soha);
      for (int i = 1; i <= kFactorCount; ++i) {
        std::string label = ClassifyFactor(i, records, k, stats_);
        Put(records[k - 1], kk::FactorLabel(i), label);
      }
    }
    // With 10 records, progress starts at 70 and reaches 100.
    if (hooks.progress4) hooks.progress4(static_cast<int>(k * 100 / n));
  }
  if (hooks.yield) hooks.yield();

  // Pass 2: category indices in the model of each run's surface.
  for (std::size_t k = 1; k <= n; ++k) {
    std::string& rec = records[k - 1];
    Surface s = SurfaceOfTrack(Get(rec, kk::TrackCD));
    if (!PassesDateAndVenue(rec) || s == Surface::None) {
      for (int i = 1; i <= kFactorCount; ++i) Fill(rec, kk::CategoryIndex(i), ' ');
      continue;
    }
    std::string error;
    const FactorWeightSet* model = Model(s, error);
    // The first eligible run whose surface has no model ends the horse, leaving earlier records
    // already changed.
    if (!model) return error;
    for (int i = 1; i <= kFactorCount; ++i) {
      int idx = model->FindFactorCategory(i, Get(rec, kk::FactorLabel(i)));
      Put(rec, kk::CategoryIndex(i), std::to_string(idx));
    }
  }
  if (hooks.yield) hooks.yield();

  // Pass 3: estimated speeds.
  for (std::size_t k = 1; k <= n; ++k) {
    std::string& rec = records[k - 1];
    Surface s = SurfaceOfTrack(Get(rec, kk::TrackCD));
    if (!PassesDateAndVenue(rec) || s == Surface::None) {
      // Ineligible runs get blank sample counts and zero weights; their estimated-speed fields are
      // not touched.
      for (int i = 1; i <= 5; ++i) Fill(rec, kk::SampleCount(i), ' ');
      for (int i = 1; i <= kFactorCount; ++i) {
        PutFloat(rec, kk::fv::AgariWeight(i), 0.0f);
        PutFloat(rec, kk::fv::PaceWeight(i), 0.0f);
        PutFloat(rec, kk::fv::SohaWeight(i), 0.0f);
      }
      continue;
    }
    std::string error;
    const FactorWeightSet* model = Model(s, error);
    if (!model) return error;
    YosoJisokuKeisan(rec, *model);
  }
  return {};
}

std::vector<HorseFailure> KakudaiFactorKeisan(const std::vector<std::string>& horses, const EstimateHooks& hooks) {
  std::vector<HorseFailure> failures;
  SpeedEstimator est;
  est.Prepare();
  SpeedEstimator::Hooks horseHooks{hooks.progress4, hooks.yield};
  const std::size_t total = horses.size();
  std::size_t h = 0;
  for (const auto& ketto : horses) {
    ++h;
    if (auto path = KakudaiFile(ketto)) {
      // A file with no records is neither estimated nor reported.
      std::vector<std::string> records = ReadRecords(*path, kKakudaiLength);
      if (!records.empty()) {
        std::string reason;
        try {
          reason = est.EstimateHorse(records, horseHooks);
        } catch (const std::exception& e) {
          reason = std::string("計算できません（") + e.what() + "）";
        }
        if (reason.empty()) {
          // The file is rewritten only after all passes succeed, so a failed horse keeps the
          // builder's file.
          if (const auto w = RewriteKakudaiRecords(*path, records); !w) reason = w.Text();
        }
        if (!reason.empty()) failures.push_back({ketto, reason});
      }
    }
    if (hooks.yield) hooks.yield();
    // total is never zero here, because the loop body runs only when there are horses.
    if (hooks.progress3) hooks.progress3(static_cast<int>(h * 100 / total));
  }
  return failures;
}

}  // namespace m8::ex
