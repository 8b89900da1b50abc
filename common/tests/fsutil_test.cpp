#include "common/fsutil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "common/fixed.h"
#include "common/testing/testsupport.h"
#include "common/textfile.h"

using namespace m8;
namespace fs = std::filesystem;

namespace {

// Turns the write fault off again at the end of a test.
struct FaultScope {
  explicit FaultScope(std::function<int(const fs::path&)> f) { SetWriteFaultForTests(std::move(f)); }
  ~FaultScope() { SetWriteFaultForTests({}); }
};

std::size_t FilesIn(const fs::path& dir) {
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++n;
  }
  return n;
}

}  // namespace

// What a reader is given in the place of a file: only a regular file is read;
// a FIFO is refused without being opened (an open would block for ever).
TEST(FileLayer, ReadingRefusesWhatIsNotARegularFile) {
  test::TempDataDir dir;
  fs::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileBytes(dir / "empty", ""));
  ASSERT_TRUE(WriteFileBytes(dir / "data", "abc"));
  struct Case {
    const char* name;
    bool ok, missing;
    const char* bytes;
  } cases[] = {
      {"missing", false, true, ""}, {"folder", false, false, ""}, {"fifo", false, false, ""},
      {"empty", true, false, ""},   {"data", true, false, "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "old";
    const FileStatus s = ReadFileChecked(dir / c.name, out);
    EXPECT_EQ(s.ok, c.ok);
    EXPECT_EQ(s.missing, c.missing);
    EXPECT_EQ(out, c.bytes);
    if (!c.ok) EXPECT_NE(s.Text().find(c.name), std::string::npos) << s.Text();
    // The plain forms and the readers built on them give up the same way.
    EXPECT_EQ(ReadFileBytes(dir / c.name, out), c.ok);
    EXPECT_EQ(ReadRecords(dir / c.name, 1).size(), std::string(c.bytes).size());
    EXPECT_EQ(RecordFile(dir / c.name, 1).Count(), std::string(c.bytes).size());
    FileStatus items;
    EXPECT_EQ(ItemReader::FromFile(dir / c.name, &items).All().empty(), std::string(c.bytes).empty());
    EXPECT_EQ(items.ok, c.ok);
  }
}

// Every kind of write, failing at its write (a full disk): a whole-file
// replacement leaves the old file and no temporary file behind, and every
// failure names the file and the reason.
TEST(FileLayer, FailedWritesLeaveTheOldFileAndSaySo) {
  test::TempDataDir dir;
  const fs::path target = dir / "out.dat";
  struct Case {
    const char* what;
    std::function<FileStatus()> write;
  } cases[] = {
      {"replace", [&] { return ReplaceFileChecked(target, "new bytes"); }},
      {"replace with nothing", [&] { return ReplaceFileChecked(target, ""); }},
      {"records", [&] { return WriteRecordsChecked(target, {"ab", "cd"}, 2); }},
      {"append", [&] { return AppendFileChecked(target, "more"); }},
      {"in place", [&] { return WriteAtChecked(target, 2, "zz"); }},
      {"record in place", [&] { return RecordFile(target, 2).WriteChecked(5, "zz"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileBytes(target, "old bytes"));
    {
      FaultScope fault([&](const fs::path& p) { return p == target ? ENOSPC : 0; });
      const FileStatus s = c.write();
      EXPECT_FALSE(s.ok);
      EXPECT_NE(s.Text().find("out.dat"), std::string::npos);
      EXPECT_NE(s.reason.find(std::strerror(ENOSPC)), std::string::npos) << s.reason;
    }
    EXPECT_EQ(test::FileBytes(target), "old bytes");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
  }
  // A folder in the place of the file is never replaced.
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(ReplaceFileChecked(dir / "folder", "x").ok);
  EXPECT_FALSE(AppendFileChecked(dir / "folder", "x").ok);
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

// A real full file system: a small tmpfs filled up. Needs the right to
// mount (the tests run as root); skipped otherwise.
TEST(FileLayer, FullFileSystemKeepsTheOldFile) {
  test::TempDataDir dir;
  const fs::path mnt = dir / "small";
  fs::create_directory(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs";
  struct Unmount {
    fs::path p;
    ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
  } unmount{mnt};
  ASSERT_TRUE(WriteFileBytes(mnt / "run.dat", std::string(555, 'r')));
  // Fill the rest of the disk.
  std::string filler(4096, 'f');
  for (int i = 0; AppendFileChecked(mnt / "filler", filler).ok && i < 1000; ++i) {
  }
  for (std::size_t size : {std::size_t{100}, std::size_t{200000}}) {
    const FileStatus s = ReplaceFileChecked(mnt / "run.dat", std::string(size, 'n'));
    EXPECT_FALSE(s.ok) << size;
    EXPECT_EQ(test::FileBytes(mnt / "run.dat"), std::string(555, 'r'));
  }
  EXPECT_FALSE(AppendFileChecked(mnt / "run.dat", std::string(8192, 'a')).ok);
}

// A file's modification time can lie in any year the system's clock can
// count, far past what the date's int year holds. The date reads as it is
// within the int years and is held at the largest one past them; the days
// of the model's age stay a plain number.
TEST(FileLayer, ModificationTimesOfAnyYearGiveADate) {
  test::TempDataDir dir;
  const fs::path file = dir / "KYOSOBA.dat";
  ASSERT_TRUE(WriteFileBytes(file, "model"));
  // A sound time reads back as it was set.
  const LocalDateTime sound{2024, 8, 4, 12, 34, 56};
  ASSERT_TRUE(SetFileModified(file, sound));
  const auto t = FileModified(file);
  ASSERT_TRUE(t);
  EXPECT_EQ(DateTimeText(*t), "2024/08/04 12:34:56");

  // A file system such as tmpfs keeps a time of any year: the last second
  // of the year 2147483647 + 1900, less a thousand years of seconds, is past
  // the int years in every time zone.
  constexpr std::time_t kFar = 67768036191676799LL - 1000LL * 31556952LL;
  const LocalDateTime far = LocalDateTimeOf(kFar);
  EXPECT_EQ(far.year, 2147483647);
  EXPECT_GE(far.month, 1);
  EXPECT_LE(far.month, 12);
  EXPECT_EQ(DateTimeText(far).rfind("2147483647/", 0), 0u) << DateTimeText(far);
  EXPECT_GT(DaysFromCivil(far.year, far.month, far.day) - DaysFromCivil(2024, 8, 4), 1000);
}

// Appends and in-place writes never follow a symbolic link they did not
// create; a whole-file replacement replaces the link itself.
TEST(FileLayer, WritesDoNotFollowASymbolicLink) {
  test::TempDataDir dir;
  const fs::path elsewhere = dir / "elsewhere.txt";
  const fs::path link = dir / "link.dat";
  struct Case {
    const char* what;
    std::function<FileStatus()> write;
    bool ok;
  } cases[] = {
      {"append", [&] { return AppendFileChecked(link, "x"); }, false},
      {"in place", [&] { return WriteAtChecked(link, 0, "x"); }, false},
      {"record in place", [&] { return RecordFile(link, 1).WriteChecked(1, "x"); }, false},
      {"replace", [&] { return ReplaceFileChecked(link, "x"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileBytes(elsewhere, "keep"));
    fs::remove(link);
    fs::create_symlink(elsewhere, link);
    EXPECT_EQ(c.write().ok, c.ok);
    EXPECT_EQ(test::FileBytes(elsewhere), "keep");
    EXPECT_EQ(fs::is_symlink(link), !c.ok);
  }
}

TEST(FileLayer, FailureListIsCutAfterItsFirstLines) {
  FileFailures f;
  EXPECT_TRUE(f.Add(FileStatus::Ok()));
  EXPECT_TRUE(f.Empty());
  for (std::size_t i = 0; i < FileFailures::kMaxLines + 3; ++i)
    EXPECT_FALSE(f.Add(FileStatus::Fail("f" + std::to_string(i), "r")));
  const std::string t = f.Text("head");
  EXPECT_EQ(t.rfind("head\nf0: r\nf1: r\n", 0), 0u);
  EXPECT_NE(t.find("f19: r\nほか 3 件"), std::string::npos);
  EXPECT_EQ(t.find("f20"), std::string::npos);
}

TEST(FileLayer, TemporaryFileNamesAreRecognisedExactly) {
  struct Case {
    const char* name;
    bool temp;
    long long pid;
  } cases[] = {
      {"RACETHISWEEKN.dat.part1234-0", true, 1234},
      {"a.part7-15", true, 7},
      {"x.part.part99-1", true, 99},
      {".part1-2", false, 0},  // no target name
      {"notes.part", false, 0},
      {"a.part12", false, 0},
      {"a.part12-", false, 0},
      {"a.part-3", false, 0},
      {"a.part1-2x", false, 0},
      {"a.partx-2", false, 0},
      {"a.part1_2", false, 0},
      {"a.dat", false, 0},
      {"a.part1234567890123456789-1", false, 0},  // no process number that long
  };
  for (const auto& c : cases) {
    long long pid = 0;
    EXPECT_EQ(IsTempFileName(c.name, &pid), c.temp) << c.name;
    if (c.temp) EXPECT_EQ(pid, c.pid) << c.name;
  }
}

TEST(FileLayer, LeftoversOfAKilledWriterAreRemovedAndNothingElse) {
  test::TempDataDir dir;
  fs::create_directories(dir / "sub");
  ASSERT_TRUE(WriteFileBytes(dir / "RACE.dat", "old"));
  // A writer killed in the middle of a whole-file write.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetWriteFaultForTests([](const fs::path&) {
      ::kill(::getpid(), SIGKILL);
      return 0;
    });
    (void)ReplaceFileChecked(dir / "RACE.dat", "new");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().filename().string().rfind("RACE.dat.part", 0) == 0) left.push_back(e.path());
  ASSERT_EQ(left.size(), 1u);

  const std::string dead = std::to_string(child);
  const std::string alive = std::to_string(::getpid());
  ASSERT_TRUE(WriteFileBytes(dir / "sub" / ("x.dat.part" + dead + "-7"), "half"));
  // What the cleanup must never touch: user files of similar names, a
  // temporary file of a running process, a link and a folder of a dead one.
  const std::vector<std::string> kept = {"notes.part", "a.part12", "a.part1-2x", ".part" + dead + "-1",
                                         "b.dat.part" + alive + "-0"};
  for (const auto& k : kept) ASSERT_TRUE(WriteFileBytes(dir / k, "user"));
  ASSERT_TRUE(WriteFileBytes(dir / "target", "user"));
  fs::create_symlink(dir / "target", dir / ("l.part" + dead + "-1"));
  fs::create_directory(dir / ("d.part" + dead + "-1"));

  FileFailures failures;
  EXPECT_EQ(RemoveLeftoverTempFiles(dir.Path(), false, failures), 1u);
  EXPECT_FALSE(fs::exists(left[0]));
  EXPECT_TRUE(fs::exists(dir / "sub" / ("x.dat.part" + dead + "-7")));
  EXPECT_EQ(RemoveLeftoverTempFiles(dir.Path(), true, failures), 1u);
  EXPECT_FALSE(fs::exists(dir / "sub" / ("x.dat.part" + dead + "-7")));
  EXPECT_TRUE(failures.Empty());

  EXPECT_EQ(test::FileBytes(dir / "RACE.dat"), "old");
  for (const auto& k : kept) EXPECT_EQ(test::FileBytes(dir / k), "user") << k;
  EXPECT_TRUE(fs::is_symlink(dir / ("l.part" + dead + "-1")));
  EXPECT_EQ(test::FileBytes(dir / "target"), "user");
  EXPECT_TRUE(fs::is_directory(dir / ("d.part" + dead + "-1")));
  EXPECT_EQ(RemoveLeftoverTempFiles(dir / "missing", true, failures), 0u);
  EXPECT_TRUE(failures.Empty());
}
