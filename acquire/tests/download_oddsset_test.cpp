// The odds-set step: matrix files from the odds text files.
#include <gtest/gtest.h>

#include "acquire/oddsset.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/textfile.h"
#include "common/testing/testsupport.h"

using namespace m8;

namespace {

struct Entry {
  std::string kumi;
  std::string odds;
};

// length counts the whole record with its CR LF. Each entry is entryLength bytes: kumiLength bytes
// of combination, oddsLength bytes of odds, the rest left blank.
struct Layout {
  const char* tag;
  std::size_t length;
  std::size_t entryLength;
  std::size_t kumiLength;
  std::size_t oddsLength;
};
const Layout kO6{"O6", 83285, 17, 6, 7};
const Layout kO5{"O5", 12293, 15, 6, 6};
const Layout kO4{"O4", 4031, 13, 4, 6};
const Layout kO2{"O2", 2042, 13, 4, 6};

// An odds record of a race: the given entries first, the rest of the entry
// array blank (no combination), CR LF last.
std::string OddsRecord(const Layout& L, const std::string& raceKey, const std::vector<Entry>& entries) {
  // RaceKey = Year(4) MonthDay(4) JyoCD(2) RaceNum(2); Kaiji and Nichiji "0102".
  std::string r = std::string(L.tag) + "1" + "20260101" + raceKey.substr(0, 10) + "0102" + raceKey.substr(10, 2);
  // These fixed bytes bring the header to exactly 40 bytes (2+1+8+10+4+2+8+2+2+1), the offset
  // where the entry array begins.
  r += "01031200" "18" "18" "7";
  // Padding to length-2 leaves every unused entry blank. The CR LF appended below makes the record
  // exactly L.length bytes.
  r.resize(L.length - 2, ' ');
  std::size_t off = 40;
  for (const auto& e : entries) {
    r.replace(off, L.kumiLength, e.kumi);
    r.replace(off + L.kumiLength, L.oddsLength, e.odds);
    off += L.entryLength;
  }
  return r + "\r\n";
}

std::vector<std::string> Lines(const std::filesystem::path& p) { return ReadLines(p); }

class OddsSet : public ::testing::Test {
 protected:
  // The matrices persist across BuildOddsFiles calls (see CellsCarryOver…), so each test starts
  // them cleared.
  void SetUp() override {
    ResetGlobals();
    ResetOddsMatrices();
  }
  void Write(const char* file, const std::string& bytes) { WriteFileBytes(dir / file, bytes); }
  // Each matrix file is named by the 12-digit race key plus the bet-type tail, inside KAIME.
  std::filesystem::path Matrix(const std::string& key, const char* tail) { return dir / "KAIME" / (key + tail); }

  test::TempDataDir dir;
  const std::string race1 = "202601030611";
  const std::string race2 = "202601030612";
};

// Line numbers are one-based: a trio (a,b,c) is line a*361+b*19+c+1 and a pair (a,b) is a*19+b+1.
// For example 010203 gives 361+38+3+1 = 403, and 0512 gives 95+12+1 = 108. The odds' last digit is
// tenths, so 0000123 becomes 12.3. Stars, blanks, dashes and zeros all become 0. Blank-padded
// fields such as " 5 9" still parse.
TEST_F(OddsSet, LinePositionsAndNumberTexts) {
  struct Case {
    const Layout* layout;
    const char* file;
    const char* tail;
    std::string kumi;
    std::string odds;
    int line;
    const char* text;
  };
  const Case cases[] = {
      {&kO6, "O6THISWEEKN.dat", "SANRENTANODDS.dat", "010203", "0000123", 403, "12.3"},
      {&kO6, "O6THISWEEKN.dat", "SANRENTANODDS.dat", "181716", "9999999", 18 * 361 + 17 * 19 + 16 + 1, "999999.9"},
      {&kO6, "O6THISWEEKN.dat", "SANRENTANODDS.dat", "030201", "*******", 3 * 361 + 2 * 19 + 1 + 1, "0"},
      {&kO5, "O5THISWEEKN.dat", "SANRENODDS.dat", "040506", "012345", 4 * 361 + 5 * 19 + 6 + 1, "1234.5"},
      {&kO5, "O5THISWEEKN.dat", "SANRENODDS.dat", "040507", "      ", 4 * 361 + 5 * 19 + 7 + 1, "0"},
      {&kO4, "O4THISWEEKN.dat", "UMATANODDS.dat", "1801", "000095", 18 * 19 + 1 + 1, "9.5"},
      {&kO4, "O4THISWEEKN.dat", "UMATANODDS.dat", "0118", "000000", 1 * 19 + 18 + 1, "0"},
      {&kO2, "O2THISWEEKN.dat", "UMARENODDS.dat", "0512", "------", 108, "0"},
      {&kO2, "O2THISWEEKN.dat", "UMARENODDS.dat", "0512", "000021", 108, "2.1"},
      {&kO2, "O2THISWEEKN.dat", "UMARENODDS.dat", " 5 9", "  1001", 5 * 19 + 9 + 1, "100.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kumi + " " + c.odds);
    // Matrices and all four inputs are cleared per case, so no cell from an earlier case can show
    // through.
    ResetOddsMatrices();
    for (const char* f : {"O6THISWEEKN.dat", "O5THISWEEKN.dat", "O4THISWEEKN.dat", "O2THISWEEKN.dat"})
      RemoveFileQuiet(dir / f);
    // A nonzero value first, so that a 0 is really written.
    Write(c.file, OddsRecord(*c.layout, race1, {{c.kumi, c.layout->oddsLength == 7 ? "0000077" : "000077"}}) +
                      OddsRecord(*c.layout, race1, {{c.kumi, c.odds}}));
    BuildOddsFiles(0);
    auto lines = Lines(Matrix(race1, c.tail));
    // Trio and trifecta files hold 19^3 = 6859 lines and pair files 19^2 = 361, covering horse
    // numbers 0..18 in each place.
    ASSERT_EQ(lines.size(), c.layout == &kO6 || c.layout == &kO5 ? 6859u : 361u);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.line - 1)], c.text);
    EXPECT_EQ(lines[0], "0");
  }
}

// All 4896 entries fill the array up to byte 40+4896*17 = 83272 of the 83285-byte record, so the
// last entry (18,17,16) sits at the end and must still be read. Every one of the 6859 lines, the
// last included, ends in CR LF.
TEST_F(OddsSet, EveryLineEndsWithCrLfAndTheLastEntryCounts) {
  // All 4896 ordered trios of 18 horses, in the record's order.
  std::vector<Entry> all;
  for (int a = 1; a <= 18; ++a)
    for (int b = 1; b <= 18; ++b)
      for (int c = 1; c <= 18; ++c)
        if (a != b && b != c && a != c) {
          char k[7];
          std::snprintf(k, sizeof k, "%02d%02d%02d", a, b, c);
          all.push_back({k, "0000010"});
        }
  ASSERT_EQ(all.size(), 4896u);
  all.back().odds = "0004567";  // 18 17 16
  Write("O6THISWEEKN.dat", OddsRecord(kO6, race1, all));
  BuildOddsFiles(0);
  const std::string bytes = test::FileBytes(Matrix(race1, "SANRENTANODDS.dat"));
  auto lines = Lines(Matrix(race1, "SANRENTANODDS.dat"));
  ASSERT_EQ(lines.size(), 6859u);
  std::size_t crlf = 0;
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++crlf;
  EXPECT_EQ(crlf, 6859u);
  EXPECT_EQ(lines[TripleLine(18, 17, 16) - 1], "456.7");
  EXPECT_EQ(lines[TripleLine(1, 2, 3) - 1], "1");
  // A trio with a repeated horse never appears in a record, so its cell stays 0.
  EXPECT_EQ(lines[TripleLine(1, 1, 2) - 1], "0");
}

// Cells are not cleared between races or bet types. Race 2's trifecta file shows race 1's (2,1,3).
// The trio file shows that trifecta value, and the quinella file shows the exacta's (2,1). Race 1
// has no O5 record, so it gets no trio file.
TEST_F(OddsSet, CellsCarryOverBetweenRacesAndBetTypes) {
  Write("O6THISWEEKN.dat", OddsRecord(kO6, race1, {{"010203", "0000123"}, {"020103", "0000050"}}) +
                               OddsRecord(kO6, race2, {{"010203", "0000200"}}));
  Write("O5THISWEEKN.dat", OddsRecord(kO5, race2, {{"040506", "000030"}}));
  Write("O4THISWEEKN.dat", OddsRecord(kO4, race1, {{"0201", "000044"}}));
  Write("O2THISWEEKN.dat", OddsRecord(kO2, race1, {{"0102", "000011"}}));
  BuildOddsFiles(0);

  auto t1 = Lines(Matrix(race1, "SANRENTANODDS.dat"));
  auto t2 = Lines(Matrix(race2, "SANRENTANODDS.dat"));
  EXPECT_EQ(t1[TripleLine(1, 2, 3) - 1], "12.3");
  EXPECT_EQ(t2[TripleLine(1, 2, 3) - 1], "20");
  EXPECT_EQ(t2[TripleLine(2, 1, 3) - 1], "5");  // left by race 1
  auto s2 = Lines(Matrix(race2, "SANRENODDS.dat"));
  EXPECT_EQ(s2[TripleLine(4, 5, 6) - 1], "3");
  EXPECT_EQ(s2[TripleLine(2, 1, 3) - 1], "5");  // trifecta value in a trio file
  EXPECT_FALSE(FileExists(Matrix(race1, "SANRENODDS.dat")));
  auto q1 = Lines(Matrix(race1, "UMARENODDS.dat"));
  EXPECT_EQ(q1[PairLine(1, 2) - 1], "1.1");
  EXPECT_EQ(q1[PairLine(2, 1) - 1], "4.4");  // exacta value in a quinella file

  // The matrices live on: a second run with only a new quinella record
  // still shows the exacta value.
  Write("O2THISWEEKN.dat", OddsRecord(kO2, race2, {{"0304", "000012"}}));
  RemoveFileQuiet(dir / "O6THISWEEKN.dat");
  RemoveFileQuiet(dir / "O5THISWEEKN.dat");
  RemoveFileQuiet(dir / "O4THISWEEKN.dat");
  BuildOddsFiles(0);
  auto q2 = Lines(Matrix(race2, "UMARENODDS.dat"));
  EXPECT_EQ(q2[PairLine(2, 1) - 1], "4.4");
  EXPECT_EQ(q2[PairLine(3, 4) - 1], "1.2");
}

// Entries whose horse numbers are not digits or fall outside 1..18 are skipped; only 0203 is
// stored. A record whose key is not 12 digits writes no file, and an empty line is ignored. The
// 42-byte fragment still carries a valid key, so it writes race 2's file, all zeros.
TEST_F(OddsSet, BadHorseNumbersAndRaceKeysAreSkipped) {
  Write("O2THISWEEKN.dat",
        OddsRecord(kO2, race1, {{"1902", "000011"}, {"0100", "000012"}, {"-102", "000013"}, {"0x02", "000014"},
                                {"0203", "000015"}}) +
            OddsRecord(kO2, "2026010306\x81\x5C", {{"0304", "000016"}}) +  // not a 12-digit key
            "\r\n" +                                                         // an empty line
            OddsRecord(kO2, race2, {{"0304", "000017"}}).substr(0, 42));      // cut short, no CR LF
  BuildOddsFiles(0);
  auto q = Lines(Matrix(race1, "UMARENODDS.dat"));
  ASSERT_EQ(q.size(), 361u);
  for (std::size_t i = 0; i < q.size(); ++i) {
    if (static_cast<int>(i) == PairLine(2, 3) - 1) continue;
    EXPECT_EQ(q[i], "0") << "line " << i + 1;
  }
  EXPECT_EQ(q[PairLine(2, 3) - 1], "1.5");
  // Only the two well-keyed records wrote files.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "KAIME")) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 2u);
  auto cut = Lines(Matrix(race2, "UMARENODDS.dat"));
  ASSERT_EQ(cut.size(), 361u);
  EXPECT_EQ(cut[PairLine(3, 4) - 1], "0");  // its entry lay past the cut
}

// An empty O6 file with the other inputs absent leaves KAIME empty.
TEST_F(OddsSet, EmptyOrMissingFilesWriteNothing) {
  Write("O6THISWEEKN.dat", "");
  BuildOddsFiles(0);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "KAIME"));
}

// Flag 1 reads the RIALTIME inputs instead of the THISWEEKN ones, so race 1 gets no file.
TEST_F(OddsSet, RialtimeFlagChoosesTheInputFiles) {
  Write("O2THISWEEKN.dat", OddsRecord(kO2, race1, {{"0102", "000011"}}));
  Write("O2RIALTIME.dat", OddsRecord(kO2, race2, {{"0102", "000022"}}));
  BuildOddsFiles(1);
  EXPECT_FALSE(FileExists(Matrix(race1, "UMARENODDS.dat")));
  EXPECT_EQ(Lines(Matrix(race2, "UMARENODDS.dat"))[PairLine(1, 2) - 1], "2.2");
}

}  // namespace
