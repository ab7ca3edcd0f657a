#pragma once

#include <string>
#include <vector>

// `popline lab [--content-dir DIR] SCENARIO.json`: builds a level screen headless from the
// scenario, plays its drops through the real pointer path and prints one JSON document with what
// happened. Returns the exit code: 0; 1 when a drop could not be played as written (the report
// lists it under "faults") or the report could not be written; 2 for a bad command line, a bad
// scenario or faulty content (the reasons go to standard error).
int RunLab(const std::vector<std::string>& arguments);
