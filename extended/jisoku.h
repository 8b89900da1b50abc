// Measured speeds of one run (km/h, single precision) from the times in its
// extended record, and the 7-character speed texts of the JisokuBlock.
#pragma once

#include <string>
#include <string_view>

namespace m8::ex {

// JisokuText7: floor(100000 x v) in seven digits with leading zeros, the
// product taken in double precision (exact for a single). A speed below 0
// (or not a number) gives "0000000" and one of 100 km/h or more "9999999":
// the text is never negative and never wider than 7 characters.
std::string JisokuText7(float v);

// A speed text read back: its number divided by 100000 (the division in
// double precision, the result kept as a single). Blanks, zero bytes or no
// digits read as 0.
float JisokuTextValue(std::string_view text);

// The measured closing speed 上がり: 600 m (flat, TrackCD "01".."29") or 200 m
// (hurdle, "51".."59") over the runner's HaronTimeL3; seven blanks when
// HaronTimeL3 is blank; "0000000" for another track code or a time of 0.
std::string AgariJisoku(std::string_view rec);
// The measured pace ペース: the distance before the closing section over the
// time spent on it; seven blanks when HaronTimeL3 is blank; "0000000" for
// another track code, a closing time of 0, or a finishing time that does not
// exceed the closing time.
std::string PaceJisoku(std::string_view rec);
// The measured run-through speed 走破: Kyori over the finishing time;
// "0000000" when SohaTime is blank or 0.
std::string SohaJisoku(std::string_view rec);

// The finishing time of a SohaTime text in tenths of a second
// (600 x minutes + seconds and tenths), single precision.
float SohaTimeTenths(std::string_view sohaTime);

}  // namespace m8::ex
