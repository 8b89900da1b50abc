/*
 * Fixes this week's records before race day. The runner step walks the horse list and rewrites
 * only the last record of each run file. That record takes the body weight of the record before
 * it, or 440 for a single record, and the before-change jockey and burden when they are nonzero.
 * The race step reads the race file whole and picks the mode from its last record's data kind. In
 * results mode it first rewrites the race list from the payout records, then sets weather and
 * going on the chosen races. Write failures are noted as text when failures is given.
 */
#include "extended/zenjitsu.h"

#include <unordered_set>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "extended/weeklist.h"
#include "jvlink/records.h"

namespace m8::ex {

namespace {

void PutJv(std::string& rec, jv::Fld f, std::string_view v) { PutField(rec, f.off, f.len, v); }

// A before-change field counts when it reads as a number other than 0.
bool Taken(std::string_view rec, jv::Fld f) { return NumericValue(jv::Get(rec, f)) != 0.0; }

void JockeyAndBurden(std::string& rec) {
  if (Taken(rec, jv::se::KisyuCodeBefore)) {
    // The values are copied first because Get returns a view into rec, which the writes below
    // change.
    std::string code(jv::Get(rec, jv::se::KisyuCodeBefore));
    std::string name(jv::Get(rec, jv::se::KisyuRyakusyoBefore));
    PutJv(rec, jv::se::KisyuCode, code);
    PutJv(rec, jv::se::KisyuRyakusyo, name);
  }
  if (Taken(rec, jv::se::FutanBefore)) {
    std::string futan(jv::Get(rec, jv::se::FutanBefore));
    PutJv(rec, jv::se::Futan, futan);
  }
}

void SetFineAndGood(std::string& ra) {
  PutJv(ra, jv::ra::TenkoCD, "1");
  PutJv(ra, jv::ra::SibaBabaCD, "1");
  PutJv(ra, jv::ra::DirtBabaCD, "1");
}

}  // namespace

namespace {
void Note(std::vector<std::string>* failures, const FileStatus& s) {
  if (!s && failures) failures->push_back(s.Text());
}
}  // namespace

std::vector<std::string> ZenjitsuKoteiBataiju(std::vector<std::string>* failures) {
  WeekList list = ReadWeekList(DataFile("KETTONUMTHISWEEKN.dat"), true);
  for (const auto& ketto : list.items) {
    EventLoop::Pace();
    RecordFile file(DataFile("UMAGOTOTHISWEEKN") / (ketto + ".dat"), jv::kSELength);
    const std::size_t c = file.Count();
    // A missing or empty run file is skipped, and no file is made for it.
    if (c == 0) continue;
    std::string rec;
    if (!file.Read(c, rec)) continue;
    if (c == 1) {
      PutJv(rec, jv::se::BaTaijyu, "440");
      PutJv(rec, jv::se::TimeDiff, "0000");
      JockeyAndBurden(rec);
    } else {
      std::string prev;
      if (!file.Read(c - 1, prev)) continue;
      // The previous record's weight is copied as stored, blanks included.
      std::string w(jv::Get(prev, jv::se::BaTaijyu));
      JockeyAndBurden(rec);
      PutJv(rec, jv::se::TimeDiff, "0000");
      PutJv(rec, jv::se::BaTaijyu, w);
    }
    Note(failures, file.WriteChecked(c, rec));
  }
  return list.rejected;
}

bool IsResultsWeek() {
  RecordFile ra(DataFile("RATHISWEEKNNEW.dat"), jv::kRALength);
  const std::size_t c = ra.Count();
  std::string last;
  if (c == 0 || !ra.Read(c, last)) return false;
  return jv::Get(last, jv::ra::DataKubun) == "7";
}

void ZenjitsuKoteiBaba(const std::function<void(int)>& progress1, std::vector<std::string>* failures) {
  const auto raPath = DataFile("RATHISWEEKNNEW.dat");
  std::string bytes;
  // No sorted race file yet: nothing to fix. One that cannot be read is told.
  if (auto s = ReadFilePaced(raPath, bytes); !s) {
    if (!s.missing) Note(failures, s);
    return;
  }
  // Bytes past the last whole record are not counted as a record.
  const std::size_t c = bytes.size() / jv::kRALength;
  if (c == 0) return;
  // Records are numbered from 1: record 2 starts at offset kRALength.
  auto record = [&](std::size_t r) { return std::string_view(bytes).substr((r - 1) * jv::kRALength, jv::kRALength); };
  const bool results = jv::Get(record(c), jv::ra::DataKubun) == "7";

  std::unordered_set<std::string> paid;
  if (results) {
    // The race list holds one line per payout record, in their order.
    std::string hr;
    if (auto s = ReadFileChecked(DataFile("HRTHISWEEKN.dat"), hr); !s && !s.missing) Note(failures, s);
    std::size_t h = hr.size() / jv::kHRLength;
    // Payout records past the limit neither reach the list nor mark a race as paid.
    if (h > kZenjitsuPayoutLimit) h = kZenjitsuPayoutLimit;
    std::string list;
    for (std::size_t i = 0; i < h; ++i) {
      EventLoop::Pace();
      std::string key = jv::RaceKey(std::string_view(hr).substr(i * jv::kHRLength, jv::kHRLength));
      list += TextLine().Str(key).Line();
      paid.insert(std::move(key));
    }
    // The list is replaced even when empty, so old lines never remain.
    Note(failures, ReplaceFileChecked(DataFile("RACETHISWEEKN.dat"), list));
  }

  bool changed = false;
  for (std::size_t r = 1; r <= c; ++r) {
    EventLoop::Pace();
    std::string rec(record(r));
    // In results mode any kind counts once its race key is paid; otherwise only kind "1" counts.
    bool set = results ? paid.count(jv::RaceKey(rec)) > 0 : jv::Get(rec, jv::ra::DataKubun) == "1";
    if (set) {
      SetFineAndGood(rec);
      bytes.replace((r - 1) * jv::kRALength, jv::kRALength, rec);
      changed = true;
    }
    // The value runs to exactly 100 at the last record, e.g. 33, 66, 100 for 3 records.
    if (progress1) progress1(static_cast<int>(r * 100 / c));
  }
  // The race file is replaced as a whole only when a record changed; any
  // bytes after the last whole record are kept as they were.
  if (changed) Note(failures, ReplaceFileChecked(raPath, bytes));
}

}  // namespace m8::ex
