// Speed texts and the spread of a race's scores.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace m8 {

// Population standard deviation of values(1..n) (element 0 unused): sums
// in single precision, the variance in double; empty when n is 0; a
// negative variance from rounding counts as 0.
std::optional<double> CalcSokudoSD(const std::vector<float>& values, int n);

// Time to run distance (4-character text of metres) at speed km/h, as
// minutes "." two-digit seconds "." two-digit hundredths, in single
// precision (60 km/h over 1600 m gives 1.35.99). Empty when the speed is 0
// or the distance is not a number.
std::optional<std::string> SokudoToTimeText(float speed, std::string_view distance);

// Estimated closing time text of an estimated closing speed: hundredths of a
// second over 600 m (200 m when the track code lies below "00" or above "49"),
// as characters 1-2 "." characters 3-4 of the number (3600 gives 36.00);
// a zero speed gives "0.".
std::string Suitei3FText(float closingSpeed, std::string_view trackCD);

// The spread cell: floor(sd x 16.666) right-aligned in two characters, of
// which the last two remain (105 gives "05").
std::string SpreadCell(std::optional<double> sd, float* spreadOut = nullptr);

// floor(score x 16.666) right-aligned in four characters (last four kept).
std::string PaceCell(float score);

}  // namespace m8
