/*
 * Generates every candidate meeting-day key and reports progress once per date. Lists a folder's
 * day files once into a key set and wraps it as a probe, so each candidate is a set lookup rather
 * than a file system call. Also holds the search status text and the plain-number check.
 */
#include "history/kaisaidays.h"

#include <filesystem>
#include <system_error>

#include "common/eventloop.h"
#include "common/keys.h"

namespace m8::hist {

void EnumKaisaiDayKeys(const PerDate& perDate, const PerKey& perKey) {
  char key[kKaisaiDayKeyLength];
  // Writes the last two decimal digits of v at `at` and `at + 1`; the year goes in as two halves,
  // so 2028 gives "20" then "28".
  auto put2 = [&key](std::size_t at, int v) {
    key[at] = static_cast<char>('0' + v / 10 % 10);
    key[at + 1] = static_cast<char>('0' + v % 10);
  };
  // Five years of 372 dates each, times 840 keys per date: 1,562,400 perKey calls in all.
  for (int year = kFirstYear; year >= kLastYear; --year) {
    put2(0, year / 100);
    put2(2, year % 100);
    for (int month = 12; month >= 1; --month) {
      put2(4, month);
      for (int day = 31; day >= 1; --day) {
        put2(6, day);
        if (perDate) perDate(year, month, day);
        for (int jyo = 1; jyo <= 10; ++jyo) {
          put2(8, jyo);
          for (int kai = 1; kai <= 7; ++kai) {
            put2(10, kai);
            for (int nichi = 1; nichi <= 12; ++nichi) {
              put2(12, nichi);
              // The view points into the local buffer, which is rewritten for the next key, so it
              // holds only during this call.
              if (perKey) perKey(std::string_view(key, kKaisaiDayKeyLength));
            }
          }
        }
      }
    }
  }
}

std::string TwoDigits(long long v) {
  // From 0 up, v + 100 has at least three digits and its last two are those
  // of v; taking them from v keeps the largest values from overflowing.
  if (v >= 0) {
    const int r = static_cast<int>(v % 100);
    return {static_cast<char>('0' + r / 10), static_cast<char>('0' + r % 10)};
  }
  // For negative v the text of v + 100 is cut instead: -5 gives "95", -150 gives "50".
  std::string s = std::to_string(v + 100);
  return s.size() >= 2 ? s.substr(s.size() - 2) : s;
}

std::string DaySearchText(int year, int month, int day) {
  return std::to_string(year) + "年" + TwoDigits(month) + "月" + TwoDigits(day) + "日検索中";
}

std::unordered_set<std::string> ListDayKeys(const std::filesystem::path& folder, std::string_view suffix) {
  std::unordered_set<std::string> keys;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  // An error from opening the folder or from stepping ends the scan, keeping the keys gathered so
  // far.
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // With the suffix "tekichu.txt" a name must be exactly 25 characters.
    if (name.size() != kKaisaiDayKeyLength + suffix.size()) continue;
    if (std::string_view(name).substr(kKaisaiDayKeyLength) != suffix) continue;
    std::string key = name.substr(0, kKaisaiDayKeyLength);
    if (IsDigitKey(key, kKaisaiDayKeyLength)) keys.insert(std::move(key));
  }
  return keys;
}

DayFileProbe ProbeOf(std::unordered_set<std::string> keys) {
  return [keys = std::move(keys)](std::string_view key) {
    // The empty check skips building a string when nothing was listed.
    return !keys.empty() && keys.count(std::string(key)) != 0;
  };
}

PerDate DaySearchProgress(UiHost& host) {
  return [&host](int y, int m, int d) {
    host.SetStatus(StatusBox::Text6, DaySearchText(y, m, d));
    EventLoop::Pace();
  };
}

// "12.5" and "3." pass; "", ".", "1.2.3", "-3" and "1e5" fail.
bool IsPlainNumber(std::string_view s) {
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

}  // namespace m8::hist
