#pragma once

#include <string>

struct CommandLine;

// The files the game writes for tools (--dump-state, --capture, --screenshot) are checked before
// the game starts, so a typo in a folder name is one clear error instead of a run whose output
// silently goes nowhere.

// Why `file` cannot take the output of `option`, or empty when it can: its folder must exist and
// be writable, and whatever already stands at that name must be a file (or a link to one) that
// may be replaced, never a folder, a device or a pipe.
std::string OutputFileFault(const std::string& option, const std::string& file);

// The first fault of the output files the options name, or empty.
std::string OutputFilesFault(const CommandLine& options);
