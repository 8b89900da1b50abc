// The exporters the prediction run calls for every race, in their fixed
// order. Each reads the run's state of the race in hand (race identity,
// runner table, bet lists, payout record, details row) and keeps what it
// must remember between races (the key of the file it is writing) in its own
// part of ExporterState.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace m8 {

struct PredictionState;

// What the exporters remember between the races of one run. A new run
// starts with every key empty, so every day file starts anew.
struct ExporterState {
  std::string LastMmkDayKey, LastLupDayKey, LastLupPcDayKey, LastTwiDayKey;
  std::string LastTanfukuDayKey1, LastTanfukuDayKey2, LastTanshoRaceKey;
  std::string LastYosoPageKey, LastWpDayKey, LastYosoDayKey, LastSokudoDate;
  // The seven trios of the last trio line of the race-card report, printed by
  // the web exporters of the same race.
  std::array<std::string, 7> TrioLineSlots{};
};

struct RaceExporter {
  const char* name;
  std::function<void(PredictionState&)> run;
};

// WriteMmkFile, WriteLupTekichuFiles, WriteLupPcFiles, WriteTwiFile,
// WriteTanfukuCsv1, WriteTanfukuCsv2, WriteTanshoKaimeCsv, WriteYosoRacePage,
// WriteWpRaceBlock, WriteYosoDayPage, WriteSokudoHrCsv.
const std::vector<RaceExporter>& RaceExporters();

}  // namespace m8
