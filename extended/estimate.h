// Speed estimation over one horse's extended records, in three passes:
// labels and measured speeds of the latest four runs, category indices of
// every run in the model of its surface, and estimated speeds as sums of the
// model's weights.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "extended/exfile.h"
#include "extended/factors.h"
#include "extended/model.h"
#include "extended/stats.h"

namespace m8::ex {

// A weight enters an estimated speed only when its absolute value is at
// most this (factor 1 always enters).
inline constexpr float kFactorWeightCap = 20.0f;

// Eligibility of a run: race date at least 20160101 and a JRA racecourse
// (JyoCD "01".."10"); labels also need TrackCD "10".."59".
bool PassesDateAndVenue(std::string_view rec);
bool LabelTrack(std::string_view rec);

// YosoJisokuKeisan on one record with the model of its surface, the
// factor-1 fallback already applied to the model: sample counts, the 90
// weights, estimated speeds and the measured, estimated and difference
// values. The category indices are read from the record.
void YosoJisokuKeisan(std::string& rec, const FactorWeightSet& model);

// Everything the passes read besides the horse's records, prepared once per
// calculation: the statistics tables of the classifiers and each surface's
// model with the factor-1 fallback applied.
class SpeedEstimator {
 public:
  // Loads the statistics tables (after the weekly subsets are written) and
  // reads the three models.
  void Prepare();

  // Sets the tables and models directly (tests).
  void SetModel(Surface s, FactorWeightSet model);
  FactorStats& Stats() { return stats_; }

  // Why a surface's model cannot be used ("" when it can).
  const std::string& ModelError(Surface s) const { return modelError_[Index(s)]; }

  struct Hooks {
    std::function<void(int)> progress4;  // progress through the latest runs
    std::function<void()> yield;         // after each pass
  };
  // The three passes over one horse's records (records[0] = record 1) in
  // memory. Returns "" on success, otherwise why the horse could not be
  // estimated (the records are then partly changed and must not be stored).
  std::string EstimateHorse(std::vector<std::string>& records, const Hooks& hooks = {}) const;

 private:
  static int Index(Surface s) { return static_cast<int>(s); }
  const FactorWeightSet* Model(Surface s, std::string& error) const;

  StatsTable stallion_, kyosoba_, kishu_, mare_, chokyo_;
  FactorStats stats_;
  std::array<FactorWeightSet, 4> models_;
  std::array<bool, 4> haveModel_{};
  std::array<std::string, 4> modelError_;
};

// KakudaiFactorKeisan: the passes over every listed horse's extended-record
// file (ids already checked to be 10 digits). A horse that cannot be
// estimated keeps its file as the builder wrote it and is returned; the
// others are still estimated.
struct EstimateHooks {
  std::function<void(int)> progress3;  // through the horses
  std::function<void(int)> progress4;  // through one horse's latest runs
  std::function<void()> yield;
};
std::vector<HorseFailure> KakudaiFactorKeisan(const std::vector<std::string>& horses,
                                              const EstimateHooks& hooks = {});

}  // namespace m8::ex
