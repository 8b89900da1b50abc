// The installed factor-weight model: for turf, dirt and hurdle races, for
// each of the 30 factors a list of categories, each with its category
// string, sample count and three speed weights (closing 上がり, pace ペース,
// run-through 走破) in km/h. Read from six comma-separated text files per
// surface under DataPath()/OPTION1N; the system never writes them.
//
// Categories are numbered 1..TotalData(i) in file order; category 0 of every
// factor is the slot of a label without a match (empty text, count 0, weights
// 0). A missing or malformed file is an error the caller can report; no
// partial model is ever handed out.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "extended/kakudai.h"

namespace m8::ex {

inline constexpr int kMaxCategories = 6000;

// The model a run uses, chosen by its two-character TrackCD as text:
// "10".."22" turf, "23".."29" dirt, "50".."59" hurdle, anything else none.
enum class Surface { None, Turf, Dirt, Hurdle };
Surface SurfaceOfTrack(std::string_view trackCd);
// The file word of a surface: "Siba", "Dirt", "Shog" ("" for None).
std::string_view SurfaceWord(Surface s);

// The width of factor i's label field (1..30; 0 outside). Category strings
// carry the trailing blanks of this width.
constexpr std::size_t FactorLabelWidth(int factor) { return kk::FactorLabel(factor).len; }

// The six files of a surface (the hurdle model has no closing or pace weight
// files: its run-through weights serve as all three).
struct FactorWeightFiles {
  std::filesystem::path totalData, itemCategory, itemCategoryCount, agariWeight, paceWeight, sohaWeight;
};
FactorWeightFiles FactorWeightFileNames(const std::filesystem::path& folder, Surface s);

struct FactorCategory {
  std::string text;
  std::int32_t count = 0;
  float agari = 0.0f;
  float pace = 0.0f;
  float soha = 0.0f;
};

class FactorWeightSet {
 public:
  FactorWeightSet();

  Surface GetSurface() const { return surface_; }
  // True when weights and counts were read (not only the categories).
  bool Whole() const { return whole_; }

  // TotalData(i), i = 1..30 (0 outside).
  int TotalData(int factor) const;
  // Category j = 0..TotalData(i) of factor i; an empty slot outside.
  const FactorCategory& Category(int factor, int j) const;
  FactorCategory& MutableCategory(int factor, int j);
  const std::string& ItemCategory(int factor, int j) const { return Category(factor, j).text; }
  std::int32_t ItemCategoryCount(int factor, int j) const { return Category(factor, j).count; }
  float AgariWeight(int factor, int j) const { return Category(factor, j).agari; }
  float PaceWeight(int factor, int j) const { return Category(factor, j).pace; }
  float SohaWeight(int factor, int j) const { return Category(factor, j).soha; }

  // CategoryIndex of a label (the whole fixed-width field text): the first
  // category j whose string equals the label exactly (no trimming). For
  // factor 2 only, when none equals it: the first category whose first five
  // characters equal "6" followed by characters 2 to 5 of the label. 0 when
  // nothing matches.
  int FindFactorCategory(int factor, std::string_view label) const;

  // The factor-1 fallback of the estimate: category 0 of factor 1, and every
  // category of factor 1 whose sample count is 0, take category 1's weights.
  // Nothing happens when factor 1 has no category.
  void ApplyFactor1Fallback();

  // The 30 category indices of an extended record's labels.
  std::array<int, kFactorCount + 1> SetFactorCategoryIndexes(std::string_view rec) const;

  // Builds a set from categories in memory (tests; the reader uses it too).
  // categories[i - 1] are factor i's categories 1..n.
  static FactorWeightSet FromCategories(Surface s, bool whole,
                                        std::vector<std::vector<FactorCategory>> categories);

 private:
  void BuildIndex();

  Surface surface_ = Surface::None;
  bool whole_ = false;
  // cats_[i][j], i = 1..30, j = 0..TotalData(i).
  std::vector<std::vector<FactorCategory>> cats_;
  std::vector<std::unordered_map<std::string, int>> exact_;
  std::unordered_map<std::string, int> factor2Prefix_;
};

// Result of a model read: the set, or the reason it could not be read.
struct FactorWeightRead {
  std::shared_ptr<const FactorWeightSet> set;  // null on failure
  std::string error;                           // UTF-8 message on failure
  explicit operator bool() const { return set != nullptr; }
};

// ReadFactorWeightSet: whole = false reads TotalData and ItemCategory only;
// whole = true also the three weight files and ItemCategoryCount. Fails on a
// missing file, fewer items than TotalData asks for, an item that is not a
// number where one is expected, or a TotalData(i) outside 0..6000.
FactorWeightRead ReadFactorWeightSet(const std::filesystem::path& folder, Surface s, bool whole);
// The same from DataPath()/OPTION1N.
FactorWeightRead ReadFactorWeightSet(Surface s, bool whole);

// Each surface's model read once and kept for one calculation. A request
// for the category part is served by a whole set already read.
class FactorModelCache {
 public:
  explicit FactorModelCache(std::filesystem::path folder);
  FactorModelCache();  // DataPath()/OPTION1N at construction
  const FactorWeightRead& Get(Surface s, bool whole);

 private:
  std::filesystem::path folder_;
  std::array<FactorWeightRead, 4> whole_;
  std::array<FactorWeightRead, 4> part_;
  std::array<bool, 4> wholeTried_{};
  std::array<bool, 4> partTried_{};
};

}  // namespace m8::ex
