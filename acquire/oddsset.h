// The odds-set form MIZOLA8ODDSN: turns the odds text files into one odds
// matrix file per race and bet type under KAIME/ (<RaceKey>SANRENTANODDS.dat,
// SANRENODDS.dat, UMATANODDS.dat, UMARENODDS.dat), which the race view reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fsutil.h"
#include "common/uihost.h"

namespace m8 {

inline constexpr const char* kOddsSetFormName = "MIZOLA8ODDSN";

// The working matrices, single precision, alive for the whole run of the
// program and never reset by the step: T[a][b][c] from trifecta and then
// trio records, P[a][b] from exacta and then quinella records. A cell that
// a record does not set keeps what an earlier record left there.
struct OddsMatrices {
  static constexpr int kSize = 19;  // horse numbers 0..18
  float T[kSize][kSize][kSize] = {};
  float P[kSize][kSize] = {};
};
OddsMatrices& RunOddsMatrices();
// All cells 0, as at program start (tests).
void ResetOddsMatrices();

// The odds value of an entry's odds text: 0 (no odds) when the text is all
// "0", all "-", all "*" or all blanks, else its numeric value / 10.
float OddsValue(std::string_view oddsText);

// Line number (from 1) of a cell in a matrix file.
inline int TripleLine(int a, int b, int c) { return a * 361 + b * 19 + c + 1; }
inline int PairLine(int a, int b) { return a * 19 + b + 1; }

// Writes the matrix files from this week's (flag 0) or the real-time
// (flag 1) odds text files. A bet type without its odds file is skipped;
// an odds file that cannot be read and every matrix file that cannot be
// written (the earlier one then stays) are returned.
FileFailures BuildOddsFiles(std::int16_t rialtimeFlag);

class OddsSetForm : public FormModel {
 public:
  std::string FormName() const override { return kOddsSetFormName; }
  static std::string Caption() { return "2024.6.29Z"; }
  static std::string Command1Caption() { return "オッズセット終了"; }
  // Load event: reads RialtimeFlag and writes the matrix files.
  FileFailures BuildOddsFiles();
  // "オッズセット終了": the window closes; the matrices stay.
  void CloseOddsSet() { closed_ = true; }
  bool Closed() const { return closed_; }

 private:
  bool closed_ = false;
};

// Opens the odds-set form (its load event writes the matrix files) unless it
// is open already, in which case it is only raised and nothing is rebuilt.
// Files it could not read or write are told in one failure message; false
// then.
bool OpenOddsSetForm(UiHost& host);

}  // namespace m8
