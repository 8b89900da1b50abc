// Building the runner structure files RACE/<RaceKey>.dat of the week's
// races: seeded from this week's SE records, then filled from each runner's
// newest 65 extended records (newest first: slot 0 = the newest).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace m8 {

struct PredictionState;
class CodeTable;

// The seeded record of one SE record: slot-0 Wakuban, Umaban and KettoNum,
// Bamei, CR LF; every other byte zero.
std::string SeedRecord(std::string_view se);

// SeedRaceKouzou: for every SE record of st.Week.se (file order) of a listed
// race, writes its seeded record as record number Umaban of the race's file.
// A horse number that is not two digits from 01 is never used. Each race
// file is written once, records 1..highest horse number (gaps zero bytes).
void SeedRaceKouzou(PredictionState& st);

// The newest (up to) 65 records of a horse's extended-record file, oldest
// first (empty when the file is missing or empty).
std::vector<std::string> ReadExtendedTail(const std::filesystem::path& path);
std::filesystem::path ExtendedRecordPath(const std::string& kettoNum);

// Fills one structure record from the extended records ex (oldest first,
// the last one is the newest run): slot s from record n - s, stopping after
// slot 64 or at a run before January 2011. Returns the number of slots
// filled. ZansaHeikin is set to 0.0.
std::size_t FillRaceKouzouRecord(std::string& rec, const std::vector<std::string>& ex);

// Weather followed by going of a structure record's slot 0, for column 11 of
// the race's details row.
std::string TenkoBabaOf(const CodeTable& codes, std::string_view rec);

// FillRaceKouzou: for every listed race, rewrites every record of its file
// from the runners' extended records and sets column 11 of the race's
// details row. Leaves the last record written in st.RaceKouzouBuffer.
void FillRaceKouzou(PredictionState& st);

// SeedRaceKouzou and FillRaceKouzou in one pass: the seeded files are kept
// in memory, filled and written once each. The files, the buffer and the
// details rows end as after the two steps.
void BuildRaceKouzou(PredictionState& st);

}  // namespace m8
