#include "acquire/realtime_results.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "jvlink/jvlink.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"

namespace m8 {

namespace {

constexpr int kBufferSize = 128000;

std::string_view F(std::string_view rec, jv::Fld f) { return FieldView(rec, f.off, f.len); }

// Year MonthDay of a record.
std::string DateKey(std::string_view ra) {
  std::string k(F(ra, jv::ra::Year));
  k += F(ra, jv::ra::MonthDay);
  return k;
}

// A horse number as the runner structure file's record number: the field
// must read as a whole number above 0 (blanks around it allowed); anything
// else names no record.
std::size_t HorseNumber(std::string_view field) {
  std::size_t b = 0, e = field.size();
  while (b < e && field[b] == ' ') ++b;
  while (e > b && field[e - 1] == ' ') --e;
  auto digits = field.substr(b, e - b);
  if (!IsAllDigits(digits) || digits.size() > 2) return 0;
  std::size_t v = 0;
  for (char c : digits) v = v * 10 + static_cast<std::size_t>(c - '0');
  return v <= 18 ? v : 0;  // a race has at most 18 runners
}

// The race files touched by one update, each read once and written back
// once; only files that exist take part.
class RaceFileSet {
 public:
  explicit RaceFileSet(FileFailures* failures) : failures_(failures) {}
  // The record of the runner, or nullptr when the file or the record does
  // not exist (or the key is not a race key).
  char* Record(const std::string& raceKey, std::size_t umaban) {
    if (umaban == 0 || !IsValidRaceKey(raceKey)) return nullptr;
    auto it = files_.find(raceKey);
    if (it == files_.end()) {
      Entry e;
      const auto read = ReadFileChecked(DataFile("RACE") / (raceKey + ".dat"), e.bytes);
      e.exists = read.ok;
      // A race without its file has no runners to update; anything else
      // that cannot be read is told.
      if (!read && !read.missing && failures_) failures_->Add(read);
      it = files_.emplace(raceKey, std::move(e)).first;
    }
    Entry& e = it->second;
    if (!e.exists || umaban > e.bytes.size() / kRaceKouzouLength) return nullptr;
    e.dirty = true;
    return e.bytes.data() + (umaban - 1) * kRaceKouzouLength;
  }

  void WriteBack() {
    for (auto& [key, e] : files_) {
      EventLoop::Pace();
      if (e.dirty) {
        auto s = ReplaceFileChecked(DataFile("RACE") / (key + ".dat"), e.bytes);
        if (failures_) failures_->Add(s);
      }
    }
  }

 private:
  FileFailures* failures_;
  struct Entry {
    std::string bytes;
    bool exists = false;
    bool dirty = false;
  };
  std::map<std::string, Entry> files_;
};

// Copies a source field into a slot-0 field of a record in place:
// left-aligned, padded with blanks or cut.
void PutSlot0(char* rec, rk::SlotFld f, std::string_view value) {
  for (std::size_t i = 0; i < f.len; ++i) rec[f.off + i] = i < value.size() ? value[i] : ' ';
}

}  // namespace

void JvInitOrReport(jv::JVLink& link, const std::string& sid, UiHost& host) {
  const int rc = link.JVInit(sid);
  if (rc != 0) host.Message("JVInitエラー。RC=" + std::to_string(rc));
}

std::string ReceivedRecord(const std::string& buffer, int res) {
  if (res <= 0) return {};
  return buffer.substr(0, static_cast<std::size_t>(res) < buffer.size() ? static_cast<std::size_t>(res) : buffer.size());
}

std::string SokuhoResultsSid() { return jv::JvInitSid(); }

std::array<std::string, 6> SokuhoDateList() {
  std::array<std::string, 6> list{};
  const auto races = ReadRecords(DataFile("RATHISWEEKNNEW.dat"), jv::kRALength);
  const std::size_t n = races.size();
  if (n == 0) return list;
  // Records n down to n - 96 are compared with the record before them.
  const std::size_t last = n > kMaxRealtimeRaces ? n - (kMaxRealtimeRaces - 1) : 1;
  const std::size_t first = last > 1 ? last - 1 : 1;
  std::vector<std::string> dates(n + 1);
  for (std::size_t i = first; i <= n; ++i) dates[i] = DateKey(races[i - 1]);
  // The newest date is requested even when it has a single record.
  list[1] = dates[n];
  std::size_t slot = 1;
  for (std::size_t i = n; i >= last && i >= 2; --i) {
    const std::string& d = dates[i];
    const std::string& p = dates[i - 1];
    if (d != p) {
      ++slot;
      list[slot] = p;
    } else {
      list[slot] = d;
    }
    if (slot == 3) break;
  }
  return list;
}

void FetchSokuhoResults(jv::JVLink& link, const std::string& sid, UiHost& host, FileFailures* failures) {
  FileFailures none;
  FileFailures& fail = failures ? *failures : none;
  const auto dates = SokuhoDateList();
  struct Target {
    const char* tag;
    jv::RecordType type;
    RecordFile file;
    std::size_t count;
  };
  Target targets[] = {
      {"RA", jv::RecordType::RA, RecordFile(DataFile("RARIALTIME.dat"), jv::kRALength), 0},
      {"SE", jv::RecordType::SE, RecordFile(DataFile("SERIALTIME.dat"), jv::kSELength), 0},
      {"HR", jv::RecordType::HR, RecordFile(DataFile("HRRIALTIME.dat"), jv::kHRLength), 0},
  };
  for (auto& t : targets) {
    // The files are opened for the whole fetch: a missing one is created empty.
    if (!FileExists(t.file.Path())) fail.Add(AppendFileChecked(t.file.Path(), ""));
    t.count = t.file.Count();
  }

  for (std::size_t k = 1; k <= 5; ++k) {
    JvInitOrReport(link, sid, host);
    link.JvLinkRealtimeOpen("0B12", dates[k]);
    std::string buffer(kBufferSize, '\0');
    for (int reads = 0; reads < kMaxReadsPerRequest; ++reads) {
      EventLoop::Pace();
      int size = kBufferSize;
      std::string fileName;
      const int res = link.JVRead(buffer, size, fileName);
      if (res == -1) continue;  // next file: read on
      if (res <= 0) break;      // end of data, or an error: this date is done
      const std::string rec = ReceivedRecord(buffer, res);
      for (auto& t : targets) {
        if (rec.compare(0, 2, t.tag) != 0) continue;
        if (fail.Add(t.file.WriteChecked(t.count + 1, jv::ToStored(t.type, rec)))) ++t.count;
        break;
      }
    }
    link.JvLinkClose();
  }
}

void FetchRealtimeOdds(jv::JVLink& link, const std::string& sid, UiHost& host, const std::string& raFile,
                       const std::function<void(const std::string&)>& onRecord) {
  const auto races = ReadRecords(DataFile(raFile), jv::kRALength);
  const std::size_t n = races.size();
  for (std::size_t done = 0; done < kMaxRealtimeRaces && done < n; ++done) {
    const std::string raceId = jv::RaceId(races[n - 1 - done]);
    // A race id becomes a request key only when it is exactly 16 digits.
    if (!IsValidRaceId(raceId)) continue;
    JvInitOrReport(link, sid, host);
    link.JvLinkRealtimeOpen("0B30", raceId);
    std::string buffer(kBufferSize, '\0');
    for (int reads = 0; reads < kOddsReadsPerRace; ++reads) {
      EventLoop::Pace();
      int size = kBufferSize;
      std::string fileName;
      const int res = link.JVRead(buffer, size, fileName);
      if (res == -1) break;
      // Only a read that returned a record hands over the buffer.
      if (res <= 0) continue;
      onRecord(ReceivedRecord(buffer, res));
    }
    link.JvLinkClose();
  }
}

void FetchSokuhoTansho(jv::JVLink& link, const std::string& sid, UiHost& host, FileFailures* failures) {
  const auto o1 = DataFile("O1RIALTIME.dat");
  // The lines are gathered and the file replaced once, when complete.
  std::string lines;
  FetchRealtimeOdds(link, sid, host, "RATHISWEEKN.dat", [&](const std::string& rec) {
    if (rec.compare(0, 2, "O1") == 0) lines += rec;
  });
  auto s = ReplaceFileChecked(o1, lines);
  if (failures) failures->Add(s);
}

void UpdateRaceKouzouSlot0(FileFailures* failures) {
  RaceFileSet files(failures);
  // Results of the runners: later records of a runner overwrite earlier ones.
  for (const auto& se : ReadRecords(DataFile("SERIALTIME.dat"), jv::kSELength)) {
    EventLoop::Pace();
    char* rec = files.Record(jv::RaceKey(se), HorseNumber(F(se, jv::se::Umaban)));
    if (!rec) continue;
    PutSlot0(rec, rk::NyusenJyuni, F(se, jv::se::NyusenJyuni));
    PutSlot0(rec, rk::Ninki, F(se, jv::se::Ninki));
    PutSlot0(rec, rk::Odds, F(se, jv::se::Odds));
    PutSlot0(rec, rk::SohaTime, F(se, jv::se::SohaTime));
    PutSlot0(rec, rk::HaronTimeL3, F(se, jv::se::HaronTimeL3));
  }
  // Then the win odds and popularity of the O1 lines.
  for (const auto& line : ReadLines(DataFile("O1RIALTIME.dat"))) {
    EventLoop::Pace();
    const std::string raceKey = jv::RaceKey(line);
    for (std::size_t e = 0; e < jv::o1::OddsTansyoInfoGroup.count; ++e) {
      const auto umaban = F(line, jv::Nth(jv::o1::OddsTansyoInfoUmaban, jv::o1::OddsTansyoInfoGroup, e));
      char* rec = files.Record(raceKey, HorseNumber(umaban));
      if (!rec) continue;
      PutSlot0(rec, rk::Ninki, F(line, jv::Nth(jv::o1::OddsTansyoInfoNinki, jv::o1::OddsTansyoInfoGroup, e)));
      PutSlot0(rec, rk::Odds, F(line, jv::Nth(jv::o1::OddsTansyoInfoOdds, jv::o1::OddsTansyoInfoGroup, e)));
    }
  }
  files.WriteBack();
}

SokuhoResultsForm::SokuhoResultsForm() : link_(jv::CreateJVLink()) {}
SokuhoResultsForm::~SokuhoResultsForm() = default;

void SokuhoResultsForm::Load(UiHost& host) {
  const std::string sid = SokuhoResultsSid();
  FileFailures failures;
  if (link_) {
    FetchSokuhoTansho(*link_, sid, host, &failures);
    FetchSokuhoResults(*link_, sid, host, &failures);
  }
  UpdateRaceKouzouSlot0(&failures);
  if (!failures.Empty()) host.Failure(failures.Text("速報の着順等を保存できなかったファイルがあります。"));
}

}  // namespace m8
