/*
 * Maps track codes to a surface, names that surface's model files, reads them into a
 * FactorWeightSet and caches the result. ReadFactorWeightSet reads the category counts, then the
 * labels, and, for a whole read, the three weights and the sample counts; FromCategories stores
 * each factor's categories from index 1 and builds the label maps. FindFactorCategory and
 * SetFactorCategoryIndexes then turn a record's factor labels into category indexes, 0 meaning no
 * match. FactorModelCache reads each surface at most once for each kind of read.
 */
#include "extended/model.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/textfile.h"

namespace m8::ex {

Surface SurfaceOfTrack(std::string_view t) {
  // The size check comes first because the ranges below compare strings, which would accept a
  // one-character code.
  if (t.size() != 2) return Surface::None;
  if (t >= "10" && t <= "22") return Surface::Turf;
  if (t >= "23" && t <= "29") return Surface::Dirt;
  if (t >= "50" && t <= "59") return Surface::Hurdle;
  return Surface::None;
}

std::string_view SurfaceWord(Surface s) {
  switch (s) {
    case Surface::Turf: return "Siba";
    case Surface::Dirt: return "Dirt";
    case Surface::Hurdle: return "Shog";
    default: return "";
  }
}

FactorWeightFiles FactorWeightFileNames(const std::filesystem::path& folder, Surface s) {
  std::string w(SurfaceWord(s));
  FactorWeightFiles f;
  f.totalData = folder / ("QA1" + w + "TotalData201901N2025.dat");
  f.itemCategory = folder / (w + "ItemCategory201901N2025.dat");
  f.itemCategoryCount = folder / (w + "ItemCategoryCount201901N2025.dat");
  f.sohaWeight = folder / ("QA1" + w + "SohaWeightData201901N2025.dat");
  // Hurdle models have one weight file; the reader later opens it three times, so agari, pace and
  // soha of each category get the same value.
  if (s == Surface::Hurdle) {
    f.agariWeight = f.sohaWeight;
    f.paceWeight = f.sohaWeight;
  } else {
    f.agariWeight = folder / ("QA1" + w + "AgariWeightData201901N2025.dat");
    f.paceWeight = folder / ("QA1" + w + "PaceWeightData201901N2025.dat");
  }
  return f;
}

// ---- FactorWeightSet -----------------------------------------------------

namespace {
// Shared by every out-of-range Category call; it stays default-constructed.
const FactorCategory& EmptyCategory() {
  static const FactorCategory empty;
  return empty;
}
}  // namespace

// Slot 0 of cats_ is unused, and every factor starts with one default category at index 0, so
// TotalData is 0 until categories are added.
FactorWeightSet::FactorWeightSet() : cats_(kFactorCount + 1), exact_(kFactorCount + 1) {
  for (int i = 1; i <= kFactorCount; ++i) cats_[i].resize(1);
}

int FactorWeightSet::TotalData(int factor) const {
  if (factor < 1 || factor > kFactorCount) return 0;
  return static_cast<int>(cats_[factor].size()) - 1;
}

const FactorCategory& FactorWeightSet::Category(int factor, int j) const {
  if (factor < 1 || factor > kFactorCount || j < 0 || j > TotalData(factor)) return EmptyCategory();
  return cats_[factor][j];
}

FactorCategory& FactorWeightSet::MutableCategory(int factor, int j) {
  // Out of range, the caller gets a static scratch category reset on each such call and shared by
  // all sets; writes to it change nothing in the set.
  static FactorCategory scratch;
  if (factor < 1 || factor > kFactorCount || j < 0 || j > TotalData(factor)) {
    scratch = FactorCategory{};
    return scratch;
  }
  return cats_[factor][j];
}

void FactorWeightSet::BuildIndex() {
  factor2Prefix_.clear();
  for (int i = 1; i <= kFactorCount; ++i) {
    auto& m = exact_[i];
    m.clear();
    m.reserve(cats_[i].size());
    for (int j = 1; j < static_cast<int>(cats_[i].size()); ++j) {
      // try_emplace keeps the first index when two categories share a label.
      m.try_emplace(cats_[i][j].text, j);
      if (i == 2) factor2Prefix_.try_emplace(cats_[i][j].text.substr(0, 5), j);
    }
  }
}

int FactorWeightSet::FindFactorCategory(int factor, std::string_view label) const {
  if (factor < 1 || factor > kFactorCount) return 0;
  auto it = exact_[factor].find(std::string(label));
  if (it != exact_[factor].end()) return it->second;
  if (factor == 2) {
    // Second try: the venue digit replaced by "6", the first five characters.
    std::string key = "6";
    if (label.size() > 1) key.append(label.substr(1, 4));
    auto p = factor2Prefix_.find(key);
    if (p != factor2Prefix_.end()) return p->second;
  }
  // 0 points at the default category in slot 0.
  return 0;
}

std::array<int, kFactorCount + 1> FactorWeightSet::SetFactorCategoryIndexes(std::string_view rec) const {
  std::array<int, kFactorCount + 1> idx{};
  // The field bytes are looked up as they stand, without trimming.
  for (int i = 1; i <= kFactorCount; ++i) idx[i] = FindFactorCategory(i, Get(rec, kk::FactorLabel(i)));
  return idx;
}

void FactorWeightSet::ApplyFactor1Fallback() {
  auto& c = cats_[1];
  // Needs at least one real category; the first one's weights are copied before the loop, so every
  // category with a count of 0, and slot 0, get the same values.
  if (c.size() < 2) return;
  const FactorCategory first = c[1];
  auto take = [&](FactorCategory& x) {
    x.agari = first.agari;
    x.pace = first.pace;
    x.soha = first.soha;
  };
  take(c[0]);
  for (std::size_t j = 1; j < c.size(); ++j) {
    if (c[j].count == 0) take(c[j]);
  }
}

FactorWeightSet FactorWeightSet::FromCategories(Surface s, bool whole,
                                                std::vector<std::vector<FactorCategory>> categories) {
  FactorWeightSet set;
  set.surface_ = s;
  set.whole_ = whole;
  // Factors beyond the given vectors keep only their default slot; vectors beyond 30 are ignored.
  for (int i = 1; i <= kFactorCount && i <= static_cast<int>(categories.size()); ++i) {
    auto& dst = set.cats_[i];
    dst.resize(1);
    for (auto& c : categories[i - 1]) dst.push_back(std::move(c));
  }
  set.BuildIndex();
  return set;
}

// ---- Reading -------------------------------------------------------------

namespace {

// Trims spaces and tabs only.
std::string Trimmed(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// A whole item as a number; false when it is not one.
bool ParseDouble(const std::string& item, double& out) {
  std::string t = Trimmed(item);
  if (t.empty()) return false;
  // strtod only sets errno on error, so it is cleared first; the whole trimmed item must be used,
  // and texts such as "inf" or "nan" fail the finite check.
  errno = 0;
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size() && errno != ERANGE && std::isfinite(out);
}

bool ParseFloat(const std::string& item, float& out) {
  std::string t = Trimmed(item);
  if (t.empty()) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtof(t.c_str(), &end);
  return end == t.c_str() + t.size() && errno != ERANGE && std::isfinite(out);
}

struct Reader {
  std::filesystem::path path;
  ItemReader items;
  // Items taken so far, shown in the error messages.
  std::size_t read = 0;
};

bool Open(const std::filesystem::path& p, Reader& r, std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(p, bytes)) {
    error = "モデルファイルが読めません: " + p.filename().string();
    return false;
  }
  r.path = p;
  r.items = ItemReader(std::move(bytes));
  r.read = 0;
  return true;
}

bool NextItem(Reader& r, std::string& item, std::string& error) {
  if (!r.items.Next(item)) {
    error = "モデルファイルの項目が足りません: " + r.path.filename().string() + " (" + std::to_string(r.read) +
            " 項目)";
    return false;
  }
  ++r.read;
  return true;
}

// Called after NextItem counted the bad item, so the number is its 1-based position.
std::string BadItem(const Reader& r) {
  return "モデルファイルの項目が数値ではありません: " + r.path.filename().string() + " (" +
         std::to_string(r.read) + " 項目目)";
}

}  // namespace

FactorWeightRead ReadFactorWeightSet(const std::filesystem::path& folder, Surface s, bool whole) {
  FactorWeightRead result;
  if (s == Surface::None) {
    result.error = "モデルのない走路です";
    return result;
  }
  FactorWeightFiles files = FactorWeightFileNames(folder, s);
  std::string& err = result.error;

  // 1. TotalData(1..30).
  Reader total;
  if (!Open(files.totalData, total, err)) return result;
  std::array<int, kFactorCount + 1> n{};
  for (int i = 1; i <= kFactorCount; ++i) {
    std::string item;
    if (!NextItem(total, item, err)) return result;
    double v = 0;
    // A category count must be a whole number from 0 to kMaxCategories.
    if (!ParseDouble(item, v) || v != std::floor(v)) {
      err = BadItem(total);
      return result;
    }
    if (v < 0 || v > kMaxCategories) {
      err = "因子 " + std::to_string(i) + " のカテゴリ数が範囲外です: " + files.totalData.filename().string() + " (" +
            Trimmed(item) + ")";
      return result;
    }
    n[i] = static_cast<int>(v);
  }

  std::vector<std::vector<FactorCategory>> cats(kFactorCount);
  // Categories are indexed from 0 here; FromCategories moves them to 1..n.
  for (int i = 1; i <= kFactorCount; ++i) cats[i - 1].resize(n[i]);

  // 2. ItemCategory, factor-major.
  Reader cat;
  if (!Open(files.itemCategory, cat, err)) return result;
  for (int i = 1; i <= kFactorCount; ++i) {
    // Factor-major: all labels of factor 1, then all of factor 2, and so on.
    for (int j = 0; j < n[i]; ++j) {
      if (!NextItem(cat, cats[i - 1][j].text, err)) return result;
    }
  }

  // Without whole, weights and counts stay at their defaults.
  if (whole) {
    // 3. The three weights (three readers; hurdle: three readers of one file),
    //    then the counts in a second sweep.
    Reader ra, rp, rs;
    if (!Open(files.agariWeight, ra, err) || !Open(files.paceWeight, rp, err) || !Open(files.sohaWeight, rs, err)) {
      return result;
    }
    std::string item;
    // The three files are read in step, so item k of each belongs to the same category.
    for (int i = 1; i <= kFactorCount; ++i) {
      for (int j = 0; j < n[i]; ++j) {
        FactorCategory& c = cats[i - 1][j];
        if (!NextItem(ra, item, err)) return result;
        // The comma operator sets the message and returns the result with set still unset.
        if (!ParseFloat(item, c.agari)) return err = BadItem(ra), result;
        if (!NextItem(rp, item, err)) return result;
        if (!ParseFloat(item, c.pace)) return err = BadItem(rp), result;
        if (!NextItem(rs, item, err)) return result;
        if (!ParseFloat(item, c.soha)) return err = BadItem(rs), result;
      }
    }
    Reader rc;
    if (!Open(files.itemCategoryCount, rc, err)) return result;
    for (int i = 1; i <= kFactorCount; ++i) {
      for (int j = 0; j < n[i]; ++j) {
        if (!NextItem(rc, item, err)) return result;
        double v = 0;
        if (!ParseDouble(item, v)) return err = BadItem(rc), result;
        // Rounded to the nearest integer, then kept only inside the 32-bit range.
        v = std::nearbyint(v);
        if (v < -2147483648.0 || v > 2147483647.0) return err = BadItem(rc), result;
        cats[i - 1][j].count = static_cast<std::int32_t>(v);
      }
    }
  }

  result.set = std::make_shared<const FactorWeightSet>(FactorWeightSet::FromCategories(s, whole, std::move(cats)));
  // Every earlier return leaves set as default-constructed with a message; only this path fills
  // set and clears the error.
  err.clear();
  return result;
}

FactorWeightRead ReadFactorWeightSet(Surface s, bool whole) {
  // The default model folder is OPTION1N under the data path.
  return ReadFactorWeightSet(DataFile("OPTION1N"), s, whole);
}

// ---- Cache ---------------------------------------------------------------

FactorModelCache::FactorModelCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
FactorModelCache::FactorModelCache() : folder_(DataFile("OPTION1N")) {}

const FactorWeightRead& FactorModelCache::Get(Surface s, bool whole) {
  std::size_t k = static_cast<std::size_t>(s);
  // A whole read happens at most once per surface. After it succeeds, part requests also get the
  // whole set; after it fails, part requests fall back to a part read, and whole requests keep
  // getting the failed result without a retry. The returned reference stays valid while the cache
  // lives.
  if (whole || wholeTried_[k]) {
    if (!wholeTried_[k]) {
      whole_[k] = ReadFactorWeightSet(folder_, s, true);
      wholeTried_[k] = true;
    }
    if (whole || whole_[k]) return whole_[k];
  }
  if (!partTried_[k]) {
    part_[k] = ReadFactorWeightSet(folder_, s, false);
    partTried_[k] = true;
  }
  return part_[k];
}

}  // namespace m8::ex
