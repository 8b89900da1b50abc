/*
 * Checks how CodeTable reads the code table CSV. Items are read as one stream and cut into rows of
 * eight, regardless of line breaks, and only the first 501 rows are kept. When several rows match,
 * the last one wins. Find tells a missing row (nullopt) apart from an empty name, while Lookup
 * gives "" for both. Load reads the table from the data folder, which gives no rows when the file
 * is missing or empty.
 */
#include "prediction/codetable.h"

#include <gtest/gtest.h>

#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"
#include "sample/samplecodes.h"

namespace m8 {
namespace {

// Builds one eight-item row from the table number, the code and items 2 and 4, with the other
// items empty and a CR LF ending.
std::string Row(const std::string& table, const std::string& code, const std::string& c2,
                const std::string& c4 = "") {
  return "\"" + table + "\",\"" + code + "\",\"" + c2 + "\",\"\",\"" + c4 + "\",\"\",\"\",\"\"\r\n";
}

TEST(CodeTable, LastMatchingRowWinsAndNoRowIsToldFromEmpty) {
  CodeTable t;
  // Two rows match table 2001 and code 05, so the lookups that follow return the items of the
  // second one, "b" and "TOKYO".
  t.LoadBytes(Row("2001", "05", "a", "東京") + Row("2011", "1", "晴") + Row("2001", "05", "b", "TOKYO") +
              Row("2003", "E", ""));
  EXPECT_EQ(t.Lookup("2001", "05", 4), "TOKYO");
  EXPECT_EQ(t.Lookup("2001", "05", 2), "b");
  EXPECT_EQ(t.Lookup("2011", "1", 2), "晴");
  // A row whose name is empty is found; an unknown code is not.
  EXPECT_EQ(t.Find("2003", "E", 2), std::optional<std::string>(""));
  EXPECT_EQ(t.Find("2001", "5", 4), std::nullopt);    // leading zero matters
  EXPECT_EQ(t.Find("2011", "01", 2), std::nullopt);   // matching table, other code
  EXPECT_EQ(t.Find("2001", "05 ", 4), std::nullopt);  // no trimming
  EXPECT_EQ(t.Lookup("9999", "05", 4), "");
  // Items are numbered 0 to 7, so item 8 is past the row and not found.
  EXPECT_EQ(t.Find("2001", "05", 8), std::nullopt);
}

TEST(CodeTable, ItemsAreReadRegardlessOfLineBreaks) {
  CodeTable t;
  // A short first row (7 items) shifts every later item by one.
  t.LoadBytes("\"2001\",\"01\",\"x\",\"\",\"札幌\",\"\",\"\"\r\n" + Row("2001", "02", "y", "函館"));
  EXPECT_EQ(t.Lookup("2001", "01", 4), "札幌");
  EXPECT_EQ(t.Find("2001", "02", 4), std::nullopt);
  EXPECT_EQ(t.Rows()[1][0], "02");
  // One row spread over several lines reads as one row.
  t.LoadBytes("\"2011\",\"1\",\"晴\"\r\n\"\",\"\",\"\",\"\",\"\"\r\n" + Row("2011", "2", "曇"));
  EXPECT_EQ(t.Lookup("2011", "1", 2), "晴");
  EXPECT_EQ(t.Lookup("2011", "2", 2), "曇");
}

TEST(CodeTable, Holds501Rows) {
  std::string all;
  // 502 rows with codes "0" to "501". Only the first 501 are kept, so "500" is found and "501" is
  // not.
  for (int r = 0; r < 502; ++r) all += Row("2001", std::to_string(r), "n" + std::to_string(r));
  CodeTable t;
  t.LoadBytes(all);
  EXPECT_EQ(t.RowCount(), 501u);
  EXPECT_EQ(t.Lookup("2001", "500", 2), "n500");
  EXPECT_EQ(t.Find("2001", "501", 2), std::nullopt);
}

TEST(CodeTable, MissingOrEmptyFileGivesEmptyTexts) {
  test::TempDataDir dir;
  CodeTable t;
  t.Load();
  EXPECT_EQ(t.RowCount(), 0u);
  EXPECT_EQ(t.Lookup("2001", "05", 4), "");
  t.LoadBytes("");
  EXPECT_EQ(t.Find("2001", "05", 4), std::nullopt);
}

TEST(CodeTable, SampleTableNamesTheCodesTheWeekUses) {
  test::TempDataDir dir;
  ASSERT_TRUE(WriteSampleCodeTable(dir.Path()));
  CodeTable t;
  t.Load();
  // The row count times eight equals the file's item count, so every item of the sample file falls
  // into a kept row.
  EXPECT_EQ(t.RowCount() * 8, ItemReader::FromFile(dir / "JRACODE" / "CodeTable.csv").All().size());
  EXPECT_EQ(ToUtf8(t.Lookup("2001", "05", 4)), "東京");
  EXPECT_EQ(t.Lookup("2001", "10", 6), "kokura");
  EXPECT_EQ(ToUtf8(t.Lookup("2010", "2", 2)), "稍重");
  EXPECT_EQ(ToUtf8(t.Lookup("2011", "1", 2)), "晴");
  // SjisLeft with 1 keeps the first Shift-JIS character of the name.
  EXPECT_EQ(ToUtf8(SjisLeft(t.Lookup("2009", "24", 3), 1)), "ダ");
  EXPECT_EQ(ToUtf8(SjisLeft(t.Lookup("2202", "3", 2), 1)), "セ");
  // Each course code from 01 to 10 must have a name in item 4.
  for (const char* jyo : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}) {
    EXPECT_FALSE(t.Lookup("2001", jyo, 4).empty()) << jyo;
  }
}

}  // namespace
}  // namespace m8
