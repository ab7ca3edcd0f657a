#pragma once

#include <string>
#include <vector>

// `popline lab SCENARIO.json`: builds a level screen headless from the
// scenario, plays its drops through the real pointer path and prints one JSON
// document with what happened. Returns the exit code: 0, or 2 for a bad
// scenario (the reasons go to standard error).
int RunLab(const std::vector<std::string>& arguments);
