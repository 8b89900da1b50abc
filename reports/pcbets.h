// The second bet set of a race: fixed ticket sets over positions of the
// predicted order (not over the scored pair and trio lists), their fifteen
// report lines and their evaluation against the payout record.
//
// How far each set reaches down the predicted order follows from the race's
// registered-runner count and, for eight or more runners (or an unknown
// count), from the speed spread of the race's details row. One decision
// serves the lines and the evaluation, so both always cover the same
// horses. A race whose predicted order lacks a position the decision asks
// for gets neither lines nor an evaluation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace m8 {

struct PredictionState;

// The last predicted position of each set (the sets start at position 1,
// the trifecta added horses at 3 or 4).
struct PcBreadth {
  int pairF = 0;     // second leg of the pair formation (UF2, 馬連F)
  int box = 0;       // pair box and trio box (UBX, SBX, 馬連B, 3連複B)
  int umatanF = 0;   // second leg of the exacta formation (馬単F)
  int trifecta = 0;  // added horses of the three trifecta sets (S1A, S2A, S3A)

  // The deepest position any set names.
  int Deepest() const;
  bool operator==(const PcBreadth&) const = default;
};

// The speed spread of the details row (column 10): blanks in front, then
// digits. Nothing for a text that is not such a number.
std::optional<int> ParseSpreadCell(std::string_view cell);

// Count class and spread: count is the registered-runner count by value (a
// blank count is 0). Classes 1-4, 5, 6 and 7 ignore the spread; class 8 and
// the remaining class (0, 9 and more) need it and give nothing without it.
std::optional<PcBreadth> DecidePcBreadth(long long count, std::optional<int> spread);

// The decision for the race in hand (the registered count of its own
// runner records, see RaceInHandOf; column 10 of its details row), nothing when the spread is
// needed and not a number or when the predicted order lacks a position the
// sets name.
std::optional<PcBreadth> PcBreadthOfRace(const PredictionState& st);

// The fifteen lines TF1, TF2, UF1, UF2, UBX, S11, S12, S1A, S21, S22, S2A,
// S31, S32, S3A, SBX (CP932 bytes, CR LF each) for the given breadth; the
// caller has checked the positions (PcBreadthOfRace).
std::string KaimeLinesPcText(const PredictionState& st, const PcBreadth& b);

// WriteKaimeLinesPc: appends the fifteen lines of the race in hand to out.
// False, with nothing appended, when PcBreadthOfRace gives nothing.
bool WriteKaimeLinesPc(const PredictionState& st, std::string& out);

// Point count of each of the eleven columns for a breadth (1 for the four
// win and place columns).
int PcColumnPoints(int column, const PcBreadth& b);

// CalcTekichuPc for a checked breadth: blanks the race's hit texts of the
// eleven columns, scores each column against st.RacePayoutBuffer and the
// final placings, sets the race's point counts and adds hits, payouts and
// points to the day's sums.
void CalcTekichuPc(PredictionState& st, const PcBreadth& b);

// CalcTekichuPc for the race in hand; false (nothing changed) when
// PcBreadthOfRace gives nothing.
bool CalcTekichuPc(PredictionState& st);

}  // namespace m8
