/*
 * Reads a list file item by item, serving the event loop between items. With horseIds set, ids
 * that fail the 10-digit check go to rejected.
 */
#include "extended/weeklist.h"

#include "common/eventloop.h"
#include "common/keys.h"
#include "common/textfile.h"

namespace m8::ex {

WeekList ReadWeekList(const std::filesystem::path& file, bool horseIds,
                      const std::function<void(std::size_t)>& each) {
  WeekList list;
  ItemReader reader = ItemReader::FromFile(file);
  std::string item;
  std::size_t read = 0;
  while (reader.Next(item)) {
    EventLoop::Pace();
    ++read;
    if (horseIds && !IsValidKettoNum(item)) {
      list.rejected.push_back(item);
    } else {
      list.items.push_back(item);
    }
    if (each) each(read);
  }
  return list;
}

int ListProgress(std::size_t n) {
  // 2000 items fill the bar: 1000 items give 50, and 2500 would give 125, which is held at 100.
  std::size_t v = n * 100 / 2000;
  return v > 100 ? 100 : static_cast<int>(v);
}

}  // namespace m8::ex
