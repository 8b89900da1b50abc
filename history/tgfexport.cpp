/*
 * Builds the list of stored race days for the past results view and rewrites the day index, then
 * turns each day's line-up report into a race-id list and per-date speed files. ScanKaisaiDays
 * enumerates day keys, opens only those the probe accepts, and labels each from its header file's
 * first six items. Each labelled key also goes into an index that is written whole once
 * enumeration ends. ExportTgfGaibuShisu feeds each valid key's report through one TgfExport, whose
 * AddDay gathers race ids and speed lines in memory; the files are written only after every day
 * has been added. Read and write failures are collected in a FileFailures rather than stopping the
 * run.
 */
#include "history/tgfexport.h"

#include <cmath>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/sjis.h"
#include "common/textfile.h"
#include "exports/sokudoline.h"

namespace m8::hist {
namespace {

// Strips only blanks and tabs from both ends; line ends and other whitespace stay.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole number in a two-character field (" 3", "12"), or nothing.
std::optional<long long> SmallInt(std::string_view s) {
  s = Trim(s);
  // Allows at most six digits after trimming, so NumericInt never sees a sign, a dot or an
  // overlong text; " 3" gives 3, while "" or "1a" gives nothing.
  if (s.empty() || s.size() > 6 || !IsAllDigits(s)) return std::nullopt;
  return NumericInt(s);
}

}  // namespace

std::string KaisaiDayItem(const std::string& labelCp932, std::string_view key) {
  return labelCp932 + std::string(18, ' ') + std::string(key);
}

std::string KaisaiDayLabelOf(std::string headerBytes) {
  ItemReader r(std::move(headerBytes));
  // An empty first item makes the whole label empty, which the scan takes as a day to skip.
  std::string label = r.NextOr();
  if (label.empty()) return label;
  // Items 2 to 6 are appended after the first with no separator.
  for (int i = 1; i < 6; ++i) label += r.NextOr();
  return label;
}

std::vector<std::string> ScanKaisaiDays(UiHost& host) {
  // The default probe comes from one listing of TEKICHU for files named <key>tekichu.txt, so only
  // listed keys are opened.
  return ScanKaisaiDays(host, ProbeOf(ListDayKeys(DataFile("TEKICHU"), "tekichu.txt")));
}

std::vector<std::string> ScanKaisaiDays(UiHost& host, const DayFileProbe& probe, FileFailures* failures) {
  FileFailures none;
  // Without a caller's list, failures go to a local one that is dropped, and the flow is otherwise
  // the same.
  FileFailures& fail = failures ? *failures : none;
  std::vector<std::string> items;
  std::string index;  // written whole at the end, never emptied first
  EnumKaisaiDayKeys(
      DaySearchProgress(host),
      [&](std::string_view key) {
        // A null probe, or one that rejects the key, skips it without a read, so the index lists
        // only keys that were opened and labelled.
        if (!probe || !probe(key)) return;
        std::string bytes;
        const FileStatus read = ReadFileChecked(DataFile("TEKICHU/" + std::string(key) + "tekichu.txt"), bytes);
        if (!read) {
          fail.Add(read);  // listed, yet gone or unreadable
          return;
        }
        const std::string label = KaisaiDayLabelOf(std::move(bytes));
        // A header whose first item is empty is neither listed nor indexed.
        if (label.empty()) return;
        items.push_back(KaisaiDayItem(label, key));
        index.append(key).append("\r\n");
      });
  // Without a TEKICHU folder there is no stored day and no index to write.
  if (const FileStatus w = ReplaceFileChecked(DataFile(kKaisaiDayIndexFile), index); !w && !w.missing) fail.Add(w);
  return items;
}

std::optional<float> EstimatedSeconds(std::string_view time) {
  time = Trim(time);
  const auto dot = time.find('.');
  // No dot, or a leading dot, leaves no minutes part.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view minutes = time.substr(0, dot);
  const std::string_view rest = time.substr(dot + 1);
  // Minutes are 1 to 3 digits. For "1.23.4", minutes is "1" and the rest is "23.4", giving 60 +
  // 23.4 = 83.4 when the rest parses as a number.
  if (!IsAllDigits(minutes) || minutes.size() > 3 || !IsPlainNumber(rest)) return std::nullopt;
  const double total = 60.0 * static_cast<double>(NumericInt(minutes)) + NumericValue(rest);
  return static_cast<float>(total);
}

long long TgfSpeed(int distance, float seconds) {
  // Example: 1600 m in 96.0 s gives 1600 x 3600 / 96 = 60000. AddDay passes only seconds above
  // zero, so the division never has a zero divisor there.
  return FloorInt(static_cast<double>(distance) * 3600.0 / static_cast<double>(seconds));
}

std::string TgfSlotText(long long speed, long long rank) {
  return std::to_string(speed) + "," + SokudoRankItem(ClampTo<int>(rank));
}

int TgfSlotCount(const TgfSlots& slots) {
  // Searches down from 19, so the result is the highest filled horse number; with slots 1 and 4
  // filled it gives 4.
  for (int h = 19; h >= 1; --h)
    if (!slots[h].empty()) return h;
  return 0;
}

std::string TgfSpeedLine(std::string_view raceId, const TgfSlots& slots, int n) {
  std::string line(raceId);
  // Example: id "R" with slots 1 and 3 filled and n = 3 gives "R,s1,,,s3". The empty slot 2 adds
  // "," plus ",", i.e. two empty items.
  for (int h = 1; h <= n && h <= 19; ++h) line.append(",").append(slots[h].empty() ? std::string_view(",") : slots[h]);
  return line;
}

// Each "RC" item starts a race. Its next nine items are fields: the third is the race number and
// the ninth the distance. Tagged items follow up to "Q1", the next "RC" or the end, and each "HS"
// item carries 13 fields for one horse.
void TgfExport::AddDay(const std::string& key, std::string lupBytes, const PerRace& perRace) {
  ItemReader r(std::move(lupBytes));
  std::string item;
  bool pendingRc = false;  // an "RC" that ended the race before it
  // When the previous race ended at an "RC", that item is already consumed, so the new race starts
  // without reading another item.
  while (pendingRc || r.Next(item)) {
    if (!pendingRc && item != "RC") continue;
    pendingRc = false;
    std::string it[10];
    for (int i = 1; i <= 9; ++i) it[i] = r.NextOr();
    const std::string raceNum = it[3];
    int distance = 0;
    // Distance stays 0 unless the ninth field is 1 to 32767; with 0 every horse is skipped, but
    // the race id is still listed.
    if (auto d = SmallInt(it[9]); d && *d > 0 && *d <= 32767) distance = static_cast<int>(*d);
    const std::string raceId = key + raceNum;
    raceIds_.append(raceId).append("\r\n");
    if (perRace) perRace(raceId);
    // The key's first 8 characters are the date. On a change of date, that date's file is found or
    // appended and then cleared. So consecutive keys of one date share a file, and a date that
    // comes back after another keeps only its later races.
    if (const std::string date = key.substr(0, 8); speedFiles_.empty() || date != lastDate_) {
      lastDate_ = date;
      current_ = speedFiles_.size();
      for (std::size_t i = 0; i < speedFiles_.size(); ++i)
        if (speedFiles_[i].date == date) current_ = i;
      if (current_ == speedFiles_.size()) speedFiles_.push_back({date, {}});
      speedFiles_[current_].lines.clear();
    }
    TgfSlots slots;
    // At most 1000 items are examined per race; after that the outer loop resumes its search for
    // the next "RC".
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
      // A horse needs a number from 1 to 19, a rank, a time above zero and a known distance, or
      // its slot stays empty; a later HS with the same number overwrites the earlier one.
      if (!horse || *horse < 1 || *horse > 19 || !rank || !seconds || !(*seconds > 0.0f) || distance <= 0) continue;
      slots[*horse] = TgfSlotText(TgfSpeed(distance, *seconds), *rank);
    }
    const int n = TgfSlotCount(slots);
    // A race with no filled slot adds no speed line, though its id was already listed.
    if (n >= 1) speedFiles_[current_].lines.append(TgfSpeedLine(raceId, slots, n)).append("\r\n");
  }
}

void ExportTgfGaibuShisu(UiHost& host, const std::vector<std::string>& keys, FileFailures& failures) {
  host.SetStatus(StatusBox::Text6, "TGFの外部指数作成開始");
  // Sets the status to each race id and calls EventLoop::Pace once per race.
  const TgfExport::PerRace perRace = [&](const std::string& raceId) {
    host.SetStatus(StatusBox::Text6, ToUtf8(raceId) + "TGFの外部指数作成中");
    EventLoop::Pace();
  };
  TgfExport ex;
  for (const std::string& key : keys) {
    // Only keys of the scan's form become part of a path.
    if (!IsDigitKey(key, kKaisaiDayKeyLength)) continue;
    std::string bytes;
    const auto path = DataFile("TEKICHU/" + key + "lupRCM.txt");
    const FileStatus read = ReadFileChecked(path, bytes);
    if (!read) {
      // A day without a report is passed over; a report that is there but
      // cannot be opened (a symbolic link to nothing) is not.
      std::error_code ec;
      if (!read.missing || std::filesystem::is_symlink(path, ec)) failures.Add(read);
      continue;
    }
    ex.AddDay(key, std::move(bytes), perRace);
  }
  // Each file is replaced whole; a missing SOKUDO folder gets nothing.
  auto write = [&failures](const std::filesystem::path& path, std::string_view data) {
    EventLoop::Pace();
    if (const FileStatus w = ReplaceFileChecked(path, data); !w && !w.missing) failures.Add(w);
  };
  write(DataFile(kRaceIdFile), ex.RaceIds());
  // Speed files are written in the order their dates first appeared, each named HR plus the
  // 8-character date.
  for (const auto& f : ex.SpeedFiles()) write(DataFile("SOKUDO/HR" + f.date + ".csv"), f.lines);
}

}  // namespace m8::hist
