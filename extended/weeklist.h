// This week's horse and dam lists (KETTONUMTHISWEEKN.dat,
// HAHAHANNUMTHISWEEKN.dat): one quoted item per line, read item by item.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace m8::ex {

struct WeekList {
  std::vector<std::string> items;     // in file order
  std::vector<std::string> rejected;  // horse ids that are not 10 digits (horse lists only)
};

// Reads a list file (missing file: empty list), every item of it: a week
// of any number of horses is taken whole. With horseIds set, an item
// that is not exactly 10 digits is not taken but noted in `rejected`: such an
// id never becomes part of a file name. `each` (optional) is called after
// every item taken or rejected with the running count of items read.
WeekList ReadWeekList(const std::filesystem::path& file, bool horseIds,
                      const std::function<void(std::size_t)>& each = {});

// The list-reading progress of the calculation: n x 100 / 2000, whole part,
// held at 100 once the bar is full.
int ListProgress(std::size_t n);

}  // namespace m8::ex
