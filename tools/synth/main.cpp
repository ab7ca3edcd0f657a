// Writes every sound of the game as a WAV file: popline_synth OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/synth/SoundBank.h"
#include "tools/synth/WavFile.h"

// Returns 2 for a wrong argument count, 1 when the folder or a file fails, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: popline_synth OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error is tested, not the return value, which is also false when the folder already
    // exists.
    if (error) {
        std::fprintf(stderr, "Cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const auto& id : synth::SoundBank::Ids()) {
        const synth::SampleBuffer sound = synth::SoundBank::Make(id);
        // Write stands left of && so that one failure does not skip the sounds after it.
        ok = synth::WavFile::Write(folder / (id + ".wav"), sound.Samples(), sound.SampleRate()) && ok;
    }
    return ok ? 0 : 1;
}
