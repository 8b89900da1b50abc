/*
 * Exercises the enumeration of stored-day keys and the scan that turns stored header files into
 * the history list. EnumKaisaiDayKeys drives two callbacks, a date step and then that date's keys.
 * ListDayKeys filters a folder listing by key shape and suffix. KakoSeisekiForm::Load and
 * ScanKaisaiDays combine that enumeration with the stored files, write the day index and race-id
 * file, and log one progress text per date. The last test injects a probe that decides which
 * enumerated keys are looked up.
 */
#include "history/kaisaidays.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/fsutil.h"
#include "common/testing/testsupport.h"
#include "history/kakoseiseki.h"
#include "history/tests/fixtures.h"
#include "history/tgfexport.h"

using namespace m8;
using namespace m8::hist;
using namespace m8::hist::test;

TEST(KaisaiDays, EnumerationOrderAndCounts) {
  long long keys = 0;
  int dates = 0;
  std::string first, second, last, firstOfSecondDate;
  std::string lastDateText;
  bool dateBeforeKeys = true;
  std::string previous;
  EnumKaisaiDayKeys(
      [&](int y, int m, int d) {
        ++dates;
        lastDateText = DaySearchText(y, m, d);
        if (dates == 1) EXPECT_EQ(lastDateText, "2028年12月31日検索中");
        // The date step runs before that date's first key.
        if (keys % 840 != 0) dateBeforeKeys = false;
      },
      [&](std::string_view key) {
        ++keys;
        if (keys == 1) first = key;
        if (keys == 2) second = key;
        // Key 841 is the first of the second date, because each date yields 840 keys: 1562400 /
        // 1860 = 840.
        if (keys == 841) firstOfSecondDate = key;
        // Within one date the keys ascend; dates descend.
        if (!previous.empty() && previous.substr(0, 8) == key.substr(0, 8)) EXPECT_LT(previous, std::string(key));
        previous = key;
        last = key;
      });
  // Within a date, the last six digits run from 010101 to 100712, which gives 10 x 7 x 12 = 840
  // keys.
  EXPECT_EQ(keys, 1562400);
  // 1860 is 5 years x 12 months x 31 days, more than the 1827 calendar days of 2024 to 2028, so
  // the count implies each month is stepped through day 31.
  EXPECT_EQ(dates, 1860);
  EXPECT_TRUE(dateBeforeKeys);
  EXPECT_EQ(first, "20281231010101");
  EXPECT_EQ(second, "20281231010102");
  EXPECT_EQ(firstOfSecondDate, "20281230010101");
  EXPECT_EQ(last, "20240101100712");
  EXPECT_EQ(lastDateText, "2024年01月01日検索中");
}

TEST(KaisaiDays, ListingKeepsOnlyDigitKeysWithTheSuffix) {
  m8::test::TempDataDir dir;
  // Only the first name qualifies; the others have a longer suffix, a non-digit in the key,
  // another report's suffix, or a character before the fourteen digits.
  for (const char* name : {"20240804040204tekichu.txt", "20240804040204tekichuPC.txt", "2024080404020Xtekichu.txt",
                           "20240804040204lupRCM.txt", "x20240804040204tekichu.txt"})
    Write(dir / "TEKICHU" / name, "x");
  auto keys = ListDayKeys(dir / "TEKICHU", "tekichu.txt");
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.count("20240804040204"), 1u);
  // A missing folder yields an empty set, not an error.
  EXPECT_TRUE(ListDayKeys(dir / "NOFOLDER", "tekichu.txt").empty());
}

TEST(KaisaiDays, ScanListsStoredDaysNewestFirstWithTexts) {
  m8::test::TempDataDir dir;
  auto tekichu = [&](const std::string& key, const std::string& bytes) {
    Write(dir / "TEKICHU" / (key + "tekichu.txt"), bytes);
  };
  tekichu("20240804040204", HeaderLine("2024", "08", "04", 2, "新潟", 4));
  tekichu("20240804010103", HeaderLine("2024", "08", "04", 1, "札幌", 3));
  tekichu("20250105060101", HeaderLine("2025", "01", "05", 1, "中山", 1));
  tekichu("20240803040203", "");                                         // empty: not listed
  tekichu("20290105060101", HeaderLine("2029", "01", "05", 1, "中山", 1));  // outside the years
  // Its middle pair 08 lies outside the 01 to 07 range the enumeration steps, so this key is never
  // generated.
  tekichu("20240803040803", HeaderLine("2024", "08", "03", 8, "新潟", 3));  // kai 8
  tekichu("20230105060101", HeaderLine("2023", "01", "05", 1, "中山", 1));
  // A header with the PC suffix does not count as a stored day.
  Write(dir / "TEKICHU" / "20240802040202tekichuPC.txt", HeaderLine("2024", "08", "02", 2, "新潟", 2));
  Write(dir / "SOKUDO" / "RACEID.txt", "old\r\n");

  m8::test::RecordingHost host;
  KakoSeisekiForm form;
  form.Load(host);
  // Each list text is the date, round and day captions from the header, then eighteen spaces, then
  // the key; items run newest date first and in ascending key order within a date.
  const std::string pad(18, ' ');
  EXPECT_EQ(form.ListTexts(), (std::vector<std::string>{"2025年01月05日1回中山1日目" + pad + "20250105060101",
                                                        "2024年08月04日1回札幌3日目" + pad + "20240804010103",
                                                        "2024年08月04日2回新潟4日目" + pad + "20240804040204"}));
  EXPECT_EQ(m8::test::FileBytes(dir / kKaisaiDayIndexFile), "20250105060101\r\n20240804010103\r\n20240804040204\r\n");
  // No day has a report: the race-id list is emptied, no speed file made.
  EXPECT_EQ(m8::test::FileBytes(dir / kRaceIdFile), "");
  EXPECT_FALSE(FileExists(dir / "SOKUDO/HR20240804.csv"));

  // 日検索中 is 12 bytes in UTF-8, so this counts the one progress text written for each enumerated
  // date.
  const auto dateTexts = std::count_if(host.log.begin(), host.log.end(), [](const std::string& s) {
    return s.size() > 12 && s.compare(s.size() - 12, 12, "日検索中") == 0;
  });
  EXPECT_EQ(dateTexts, 1860);
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.front(), "Text6: 2028年12月31日検索中");
  // With no report to export, the last progress text is the export's start text, which is logged
  // after every date text.
  EXPECT_EQ(host.log.back(), "Text6: TGFの外部指数作成開始");
}

TEST(KaisaiDays, InjectedProbeOnlyFiltersTheOpens) {
  m8::test::TempDataDir dir;
  Write(dir / "TEKICHU" / "20260607050301tekichu.txt", HeaderLine("2026", "06", "07", 3, "東京", 1));
  Write(dir / "TEKICHU" / "20260606050312tekichu.txt", HeaderLine("2026", "06", "06", 3, "東京", 12));
  std::vector<std::string> asked;
  // The probe says yes to a key without a file and no to a stored day.
  auto probe = [&](std::string_view key) {
    // The second key has no file, so it is asked about but not listed; the stored 20260606 day is
    // refused by the probe and never recorded.
    const bool yes = key == "20260607050301" || key == "20260607050302";
    if (yes) asked.emplace_back(key);
    return yes;
  };
  m8::test::RecordingHost host;
  auto items = ScanKaisaiDays(host, probe);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].substr(items[0].size() - 14), "20260607050301");
  // Only yes answers are recorded, and both arrive in ascending key order within their date.
  EXPECT_EQ(asked, (std::vector<std::string>{"20260607050301", "20260607050302"}));
}
