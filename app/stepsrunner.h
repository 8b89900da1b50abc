// The steps runner behind mizola8-steps: the main menu without a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace m8 {

// args without the program name: DATAFOLDER STEP... or --list.
// Runs StartUp on DATAFOLDER, then each named step through the handler its
// button calls, printing every status box and Label1 text and every message
// box text on out, one per line (every line of a message with "MESSAGE: "
// first, see MessageLines); every message box is answered OK. --list prints the known step names, one per line.
// The run holds the data folder's lock (common/steplock.h) from StartUp to
// its last step; when another program holds it, the run prints the busy
// message, runs nothing (not even StartUp) and returns 1.
// Returns 0 when every step ran without a failure, 1 when a step reported a
// failure (an input it could not read, an output it could not write, the
// extended-record form's list of horses it could not finish) or the folder
// was busy, or 2 on a
// usage error (missing or unknown folder, unknown step) after printing the
// usage on err.
int RunSteps(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A message box text as the steps runner prints it: every line of it with
// "MESSAGE: " first, each ended by a newline, so that a script reading the
// lines that start with it reads the whole message.
std::string MessageLines(const std::string& text);

}  // namespace m8
