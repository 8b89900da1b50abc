// The day files of one prediction run: every file that gathers the races of
// a meeting day (the day reports, the rates, the win/place lists, the
// WordPress file and the day document) or of a race date (the speed file).
//
// The exporters add their lines here instead of writing; a file is written
// once, whole, through the file layer (a complete temporary file renamed
// over the old one) when no race of the run can add to it any more: after
// the last listed race of its meeting day or date, or when the run ends. A
// day that comes back later in the race list therefore adds to the same
// text, and a full disk leaves every file either as it was or whole.
//
// A file whose day holds a race whose runner structure file could not be
// rebuilt keeps its earlier contents (and is told); where it does not exist
// yet it is written with the races that were built.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace m8 {

class FileFailures;

class DayFileStore {
 public:
  // Prefix lengths of the race key (YYYYMMDD, course code, race number)
  // that name the races of one file: a meeting day is one course on one
  // date, a speed file holds every course of a date.
  static constexpr std::size_t kMeetingDay = 10;
  static constexpr std::size_t kRaceDate = 8;

  // The races of the run in list order (race keys, element 0 unused) and
  // those whose runner structure file could not be rebuilt. Without a plan
  // every file waits for WriteAll.
  void Plan(const std::vector<std::string>& raceKeys, const std::vector<std::string>& unbuiltRaces);

  // True once the run has given file rel (relative to the data folder) any
  // text: later races of its day continue it.
  bool Started(const std::string& rel) const { return files_.count(rel) != 0; }

  // Adds bytes at the end of file rel for a race whose key starts with
  // scope (a race-key prefix of one of the lengths above).
  void Append(const std::string& rel, std::string_view scope, std::string_view bytes);
  // Sets the whole text of file rel (a file holding the latest state of its
  // day, as the rates files do).
  void Replace(const std::string& rel, std::string_view scope, std::string_view bytes);

  // The text gathered for file rel so far ("" when none or already written).
  const std::string& Text(const std::string& rel) const;

  // Writes every file none of whose races comes after list position
  // `done`; failures and kept files are added to failures.
  void WriteFinished(int done, FileFailures& failures);
  // Writes every file not written yet.
  void WriteAll(FileFailures& failures);

 private:
  struct File {
    std::string text;
    std::vector<std::string> scopes;
    int lastRace = 0;      // list position of the file's last race (planned runs)
    bool written = false;  // put in place (or kept); text released when written
    bool kept = false;     // left as it was because a race of its day was not built
  };
  File& Open(const std::string& rel, std::string_view scope);
  void Write(const std::string& rel, File& f, FileFailures& failures);
  int LastRaceOf(std::string_view scope) const;

  std::map<std::string, File> files_;
  std::unordered_map<std::string, int> lastRace_;  // race-key prefix -> last list position
  std::vector<std::string> unbuilt_;
  bool planned_ = false;
};

}  // namespace m8
