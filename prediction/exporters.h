// The exporters the prediction run calls for every race, in their fixed
// order. Each reads the run's state of the race in hand (race identity,
// runner table, bet lists, payout record, details row) and keeps what it
// must remember between races (the key of the file it is writing) in its own
// part of ExporterState.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "prediction/dayfilestore.h"

namespace m8 {

struct PredictionState;

// What the exporters remember between the races of one run. A new run
// starts with every key empty and no day file gathered, so every day file
// starts anew.
struct ExporterState {
  std::string LastMmkDayKey, LastLupDayKey, LastLupPcDayKey, LastTwiDayKey;
  std::string LastTanfukuDayKey1, LastTanfukuDayKey2, LastTanshoRaceKey;
  std::string LastYosoPageKey, LastWpDayKey, LastYosoDayKey, LastSokudoDate;
  // Keys of the two writers that the chain does not call.
  std::string LastFukushoRaceKey, LastSokudoRaceId;
  // The day and date files of the run (paths relative to the data folder),
  // gathered race by race and written whole once their day is over: a day
  // whose races come back after another day's adds to the same text.
  DayFileStore Gathered;
  // The seven trios of the last trio line of the race-card report, printed by
  // the web exporters of the same race.
  std::array<std::string, 7> TrioLineSlots{};
};

using RaceExporterFn = std::function<void(PredictionState&)>;

struct RaceExporter {
  const char* name;
  RaceExporterFn run;
};

// WriteMmkFile, WriteLupTekichuFiles, WriteLupPcFiles, WriteTwiFile,
// WriteTanfukuCsv1, WriteTanfukuCsv2, WriteTanshoKaimeCsv, WriteYosoRacePage,
// WriteWpRaceBlock, WriteYosoDayPage, WriteSokudoHrCsv.
const std::vector<RaceExporter>& RaceExporters();

// Gives the exporter `name` of the chain its body; the order of the chain
// never changes. The run only knows the chain: the report and export
// subsystems, which include this layer and not the other way round, install
// their exporters (the program does so before the run, through
// InstallRaceExporters of the app layer). Returns false for a name that is
// not in the chain. ResetRaceExporters puts every place back to a no-op.
bool SetRaceExporter(std::string_view name, RaceExporterFn fn);
void ResetRaceExporters();

}  // namespace m8
