/*
 * Tests the comma-separated text helpers: how TextLine quotes fields, and how ItemReader splits
 * items across line breaks, handles empty items, missing files and unterminated quotes, and keeps
 * Shift_JIS bytes.
 */
#include <gtest/gtest.h>

#include "common/textfile.h"

using namespace m8;

TEST(TextLine, QuotesStringsAndLeavesNumbersBare) {
  TextLine l;
  l.Str("A B").Num("1.5").Int(-3).Str("");
  EXPECT_EQ(l.Line(), "\"A B\",1.5,-3,\"\"\r\n");
}

TEST(ItemReader, ReadsItemsRegardlessOfLineBreaks) {
  // Traced: ",x,\r\n" yields "", "x" and then "", because a comma directly before a line end adds
  // one empty item, while "  7 " trims to "7".
  ItemReader r("\"a b \",12\r\n\"c\"\r\n,x,\r\n  7 ,\"\"\r\n");
  std::vector<std::string> want = {"a b ", "12", "c", "", "x", "", "7", ""};
  EXPECT_EQ(r.All(), want);
  std::string item = "z";
  EXPECT_FALSE(r.Next(item));
  EXPECT_EQ(item, "");
  EXPECT_TRUE(r.AtEnd());
}

TEST(ItemReader, MissingFileAndUnterminatedQuote) {
  auto r = ItemReader::FromFile("/nonexistent/file.txt");
  EXPECT_TRUE(r.AtEnd());
  // An unterminated quote takes the rest of the data as its item.
  ItemReader q("\"open");
  EXPECT_EQ(q.NextOr("?"), "open");
  EXPECT_EQ(q.NextOr("?"), "?");
}

TEST(ItemReader, KeepsShiftJisBytesWithBackslashTrail) {
  std::string sj = "\"\x83\x5C\x83\x74\",1\r\n";
  ItemReader r(sj);
  EXPECT_EQ(r.NextOr(), "\x83\x5C\x83\x74");
  EXPECT_EQ(r.NextOr(), "1");
}
