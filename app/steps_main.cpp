// mizola8-steps DATAFOLDER STEP...
//
// The main menu without a window, for automation, tests and benchmarks:
// runs StartUp on DATAFOLDER, then each named step through the handlers the
// menu's buttons call, printing every status, Label1 and message box text.
#include <iostream>
#include <string>
#include <vector>

#include "app/stepsrunner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return m8::RunSteps(args, std::cout, std::cerr);
}
