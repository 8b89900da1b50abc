// The factor-weight model: the six files of a surface, given as one input
// split into parts, read as the calculation reads them (categories only and
// whole) and as the factor-weight viewer opens them: every factor page's
// grid cells (the first rows) and the two age charts.
#include <algorithm>
#include <filesystem>

#include "common/fsutil.h"
#include "extended/model.h"
#include "fuzz_common.h"
#include "modelview/factorviewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static const std::filesystem::path dir = [] {
    auto d = fuzz::DataFolder() / "OPTION1N";
    std::filesystem::create_directories(d);
    return d;
  }();
  // A page's grid has a row per category (up to 6000): the first rows
  // take every path of a cell.
  constexpr int kRowsShown = 40;
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 6);
  for (auto s : {ex::Surface::Turf, ex::Surface::Hurdle}) {
    const auto f = ex::FactorWeightFileNames(dir, s);
    const std::filesystem::path* files[] = {&f.totalData,   &f.itemCategory, &f.itemCategoryCount,
                                            &f.agariWeight, &f.paceWeight,   &f.sohaWeight};
    for (std::size_t i = 0; i < 6; ++i)
      if (!files[i]->empty()) WriteFileBytes(*files[i], parts[i]);
    (void)ex::ReadFactorWeightSet(dir, s, false);
    mv::FactorViewerForm form(s);
    if (!form.Load()) {
      (void)form.Error();
      continue;
    }
    const auto set = form.Set();
    for (int factor = 1; factor <= mv::kFactorPages; ++factor) {
      const mv::FactorPage page = mv::FactorPageOf(s, factor);
      const mv::FactorGridRows grid(set, factor, page.columns);
      const int rows = std::min(grid.RowCount(), kRowsShown);
      for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= grid.ColumnCount(); ++c) (void)grid.Cell(r, c);
    }
    (void)mv::AgeChartOf(form.Profile(), *set, false);
    (void)mv::AgeChartOf(form.Profile(), *set, true);
  }
  return 0;
}
