#include "history/tgfexport.h"

#include <cmath>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "exports/sokudoline.h"

namespace m8::hist {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole number in a two-character field (" 3", "12"), or nothing.
std::optional<long long> SmallInt(std::string_view s) {
  s = Trim(s);
  if (s.empty() || s.size() > 6 || !IsAllDigits(s)) return std::nullopt;
  return std::stoll(std::string(s));
}

}  // namespace

std::string KaisaiDayItem(const std::string& labelCp932, std::string_view key) {
  return labelCp932 + std::string(18, ' ') + std::string(key);
}

std::vector<std::string> ScanKaisaiDays(UiHost& host) {
  return ScanKaisaiDays(host, ProbeOf(ListDayKeys(DataFile("TEKICHU"), "tekichu.txt")));
}

std::vector<std::string> ScanKaisaiDays(UiHost& host, const DayFileProbe& probe) {
  std::vector<std::string> items;
  std::string index;
  const auto indexPath = DataFile(kKaisaiDayIndexFile);
  const bool indexOk = WriteFileBytes(indexPath, "");
  YieldPacer pacer(host);
  EnumKaisaiDayKeys(
      DaySearchProgress(host, pacer),
      [&](std::string_view key) {
        if (!probe || !probe(key)) return;
        std::string bytes;
        if (!ReadFileBytes(DataFile("TEKICHU/" + std::string(key) + "tekichu.txt"), bytes)) return;
        ItemReader r(std::move(bytes));
        std::string label;
        std::string first = r.NextOr();
        if (first.empty()) return;
        label = first;
        for (int i = 1; i < 6; ++i) label += r.NextOr();
        items.push_back(KaisaiDayItem(label, key));
        index.append(key).append("\r\n");
      });
  if (indexOk) WriteFileBytes(indexPath, index);
  return items;
}

std::optional<float> EstimatedSeconds(std::string_view time) {
  time = Trim(time);
  const auto dot = time.find('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view minutes = time.substr(0, dot);
  const std::string_view rest = time.substr(dot + 1);
  if (!IsAllDigits(minutes) || minutes.size() > 3 || !IsPlainNumber(rest)) return std::nullopt;
  const double total = 60.0 * static_cast<double>(std::stoi(std::string(minutes))) + NumericValue(rest);
  return static_cast<float>(total);
}

long long TgfSpeed(int distance, float seconds) {
  return FloorInt(static_cast<double>(distance) * 3600.0 / static_cast<double>(seconds));
}

std::string TgfSlotText(long long speed, long long rank) {
  return std::to_string(speed) + "," + SokudoRankItem(static_cast<int>(rank));
}

int TgfSlotCount(const TgfSlots& slots) {
  for (int h = 1; h <= 19; ++h)
    if (slots[h].empty()) return h - 1;
  return 19;
}

std::string TgfSpeedLine(std::string_view raceId, const TgfSlots& slots, int n) {
  std::string line(raceId);
  for (int h = 1; h <= n && h <= 19; ++h) line.append(",").append(slots[h]);
  return line;
}

void ExportTgfGaibuShisu(UiHost& host) {
  host.SetStatus(StatusBox::Text6, "TGFの外部指数作成開始");
  const auto raceIdPath = DataFile(kRaceIdFile);
  const bool raceIdOk = WriteFileBytes(raceIdPath, "");
  std::string raceIds;

  // The speed file of the date being written; it is written whole when the
  // date changes and at the end.
  std::string lastTgfDate;
  std::string speedLines;
  bool speedOpen = false;
  auto flushSpeed = [&]() {
    if (speedOpen) WriteFileBytes(DataFile("SOKUDO/HR" + lastTgfDate + ".csv"), speedLines);
    speedLines.clear();
    speedOpen = false;
  };

  YieldPacer pacer(host);
  for (const std::string& key : ReadLines(DataFile(kKaisaiDayIndexFile))) {
    // Only keys of the scan's form become part of a path.
    if (!IsDigitKey(key, kKaisaiDayKeyLength)) continue;
    std::string bytes;
    if (!ReadFileBytes(DataFile("TEKICHU/" + key + "lupRCM.txt"), bytes)) continue;
    ItemReader r(std::move(bytes));
    std::string item;
    bool pendingRc = false;  // an "RC" that ended the race before it
    while (pendingRc || r.Next(item)) {
      if (!pendingRc && item != "RC") continue;
      pendingRc = false;
      std::string it[10];
      for (int i = 1; i <= 9; ++i) it[i] = r.NextOr();
      const std::string raceNum = it[3];
      int distance = 0;
      if (auto d = SmallInt(it[9]); d && *d > 0 && *d <= 32767) distance = static_cast<int>(*d);
      const std::string raceId = key + raceNum;
      raceIds.append(raceId).append("\r\n");
      host.SetStatus(StatusBox::Text6, key + ToUtf8(raceNum) + "TGFの外部指数作成中");
      pacer.Tick();
      if (key.substr(0, 8) != lastTgfDate) {
        flushSpeed();
        lastTgfDate = key.substr(0, 8);
        speedOpen = true;
      }
      TgfSlots slots;
      for (int tags = 0; tags < 1000; ++tags) {
        if (!r.Next(item)) break;
        if (item == "Q1") break;
        if (item == "RC") {  // a race without its bet lines ends here
          pendingRc = true;
          break;
        }
        if (item != "HS") continue;
        std::string hs[14];
        for (int i = 1; i <= 13; ++i) hs[i] = r.NextOr();
        const auto horse = SmallInt(hs[3]);
        const auto rank = SmallInt(hs[4]);
        const auto seconds = EstimatedSeconds(hs[13]);
        if (!horse || *horse < 1 || *horse > 19 || !rank || !seconds || !(*seconds > 0.0f) || distance <= 0)
          continue;
        slots[*horse] = TgfSlotText(TgfSpeed(distance, *seconds), *rank);
      }
      const int n = TgfSlotCount(slots);
      if (n >= 1) speedLines.append(TgfSpeedLine(raceId, slots, n)).append("\r\n");
    }
  }
  flushSpeed();
  if (raceIdOk) WriteFileBytes(raceIdPath, raceIds);
}

}  // namespace m8::hist
