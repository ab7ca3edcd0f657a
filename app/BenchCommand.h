#pragma once

#include <string>
#include <vector>

// `popline bench`: the game measured beside the floor, a window that only clears and presents
// through the same renderer. Each measurement is a child process of this same binary, so the CPU
// time and the peak memory are that process's alone; see docs/PERFORMANCE.md.
// Returns the exit code: 0 done, 1 a measurement failed, 2 bad options, 3 no window can be opened.
int RunBench(const std::vector<std::string>& arguments, const std::string& builtSoundsFolder);
