// The steps of the main menu by name, for the steps runner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/mainmenu.h"

namespace m8 {

struct Step {
  std::string name;
  std::function<void(MainMenu&)> run;
};

// Every step name the steps runner knows, in menu order.
const std::vector<Step>& StepTable();
const Step* FindStep(const std::string& name);

}  // namespace m8
