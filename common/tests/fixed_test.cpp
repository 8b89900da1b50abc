/*
 * Tests the fixed-width record helpers: text fields put and read at an offset and width, floats
 * kept as four little-endian bytes, and RecordFile, which numbers records of one set length from 1
 * within a single file. Reads past the end give short, empty or zero results instead of failing,
 * and reading a missing file does not create it.
 */
#include <gtest/gtest.h>

#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"

using namespace m8;

TEST(FixedFields, ReadPadCutAndShortRecords) {
  std::string rec(10, '.');
  // A value shorter than the width 4 is padded with blanks, and the next put cuts a longer one to
  // its first four bytes; bytes outside offsets 2 to 5 stay as they were.
  PutField(rec, 2, 4, "ab");
  EXPECT_EQ(rec, "..ab  ....");
  PutField(rec, 2, 4, "abcdefg");
  EXPECT_EQ(rec, "..abcd....");
  EXPECT_EQ(GetField(rec, 8, 5), "..");  // cut at the end of a short record
  EXPECT_EQ(GetField(rec, 20, 5), "");
  std::string grow;
  // Putting past the end grows the record with zero bytes up to offset 3, then "x" takes one blank
  // to fill width 2.
  PutField(grow, 3, 2, "x");
  EXPECT_EQ(grow, std::string("\0\0\0x ", 5));
}

TEST(FixedFields, FloatsAreLittleEndian) {
  std::string rec;
  PutFloatLE(rec, 0, 1.0f);
  EXPECT_EQ(rec, std::string("\x00\x00\x80\x3F", 4));
  EXPECT_EQ(GetFloatLE(rec, 0), 1.0f);
  // Offset 2 needs bytes 2 to 5, but only 4 bytes exist, so the float reads as 0.
  EXPECT_EQ(GetFloatLE(rec, 2), 0.0f);  // past the end reads as 0
}

TEST(RecordFile, CountsWholeRecordsAndNeverCreatesOnRead) {
  m8::test::TempDataDir dir;
  RecordFile f(dir / "R.dat", 4);
  std::string out = "keep";
  EXPECT_EQ(f.Count(), 0u);
  EXPECT_FALSE(f.Read(1, out));
  EXPECT_EQ(out, "keep");
  EXPECT_FALSE(FileExists(dir / "R.dat"));

  // Record 2 of length 4 lands at bytes 4 to 7; record 0 and record 3 fail below.
  ASSERT_TRUE(f.Write(2, "bbbb"));  // gap of record 1 is zero bytes
  ASSERT_TRUE(f.Write(1, "aa"));    // padded with zero bytes
  EXPECT_EQ(f.Count(), 2u);
  ASSERT_TRUE(f.Read(1, out));
  EXPECT_EQ(out, std::string("aa\0\0", 4));
  ASSERT_TRUE(f.Read(2, out));
  EXPECT_EQ(out, "bbbb");
  EXPECT_FALSE(f.Read(0, out));
  EXPECT_FALSE(f.Read(3, out));

  // The file is now 8 + 2 = 10 bytes, and 10 / 4 gives 2 whole records.
  AppendFileBytes(dir / "R.dat", "cc");  // a partial record is not counted
  EXPECT_EQ(f.Count(), 2u);
  EXPECT_EQ(f.ReadAll().size(), 2u);
}

TEST(RecordFile, AtomicWriteReplacesWhole) {
  m8::test::TempDataDir dir;
  // Each record is fitted to 3 bytes: "ab" gains a zero, "cdef" loses "f" and "" becomes three
  // zeros, 9 bytes in all.
  ASSERT_TRUE(WriteRecordsAtomic(dir / "S.dat", {"ab", "cdef", ""}, 3));
  EXPECT_EQ(m8::test::FileBytes(dir / "S.dat"), std::string("ab\0cde\0\0\0", 9));
  EXPECT_FALSE(FileExists(dir / "S.dat.part"));
}
