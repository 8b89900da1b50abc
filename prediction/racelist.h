// The week's race list and race details: which races a prediction run
// covers (prediction mode: RA records of kinds "2" to "6"; results mode: the
// races with a payout record), the list items, the three week files
// RACETHISWEEKN.dat, RACETHISWEEKNSYOSAI.dat and SOKUDO/RACEID.txt, an empty
// RACE/<RaceKey>.dat per race, and the details table read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/state.h"

namespace m8 {

class CodeTable;

inline constexpr std::size_t kRaceKeyListCapacity = 20000;

// Results mode (1) when the last RA record is of kind "7", else 0.
std::int16_t KakuteiFlagOf(const std::vector<std::string>& raRecords);

// The details row of a race from its RA record (columns 0..11; column 10
// "SD").
RaceSyosaiRow RaceDetailsFromRA(const CodeTable& codes, std::string_view ra);
// Row of a listed race without an RA record: its key, empty details, "SD".
RaceSyosaiRow EmptyRaceDetails(const std::string& raceKey);

// The list item of a race (Shift-JIS bytes) from an RA or HR record; 9
// blanks before the RaceKey in prediction mode, 10 in results mode.
std::string RaceListItem(const CodeTable& codes, std::string_view rec, bool results);

// Paths of the week files and of a race's structure file.
std::filesystem::path RaceListFilePath();
std::filesystem::path RaceSyosaiFilePath();
std::filesystem::path RaceIdFilePath();
std::filesystem::path RaceKouzouPath(const std::string& raceKey);

// ResetWeekFiles: empties the three week files.
void ResetWeekFiles();

// BuildRaceListFromRA (prediction mode), BuildRaceListFromHR followed by
// WriteRaceSyosaiFromRA (results mode): RaceKeyList, RaceCount, List1, the
// week files and an empty structure file per race, from st.Week. Records
// whose RaceKey is not 12 digits are not listed.
void BuildRaceListFromRA(PredictionState& st);
void BuildRaceListFromHR(PredictionState& st);
void WriteRaceSyosaiFromRA(PredictionState& st);
// The race list of the mode in st.KakuteiFlag.
void WeekRaceList(PredictionState& st);

// LoadRaceSyosai: reads RACETHISWEEKNSYOSAI.dat back into st.RaceSyosai
// (rows 1..RaceCount, 12 items each, regardless of line breaks).
void LoadRaceSyosai(PredictionState& st);

// ReadPayout: st.RacePayoutBuffer := the payout record of race
// st.RaceIndex (results mode), else empty.
void ReadPayout(PredictionState& st);

}  // namespace m8
