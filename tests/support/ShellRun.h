#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// `text` as one word for /bin/sh, whatever it holds.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct ShellResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs `command` through the shell with its standard error, and its standard output unless
// `stdoutTo` names a file for it, caught in files inside `scratch` (removed afterwards).
inline ShellResult RunShell(std::string command, const std::filesystem::path& scratch,
                            const std::string& stdoutTo = {}) {
    const std::filesystem::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    command += " > " + ShellQuote(stdoutTo.empty() ? out.string() : stdoutTo) + " 2> " + ShellQuote(err.string());
    const int status = std::system(command.c_str());
    auto read = [](const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    };
    ShellResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdoutTo.empty()) result.out = read(out);
    result.err = read(err);
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    std::filesystem::remove(err, ignored);
    return result;
}

}  // namespace testing_support
