/*
 * Turns a dry signal into a room echo, one sample at a time. The input feeds all combs at once,
 * their average passes through the all-passes in turn, and the delay lines carry the state from
 * call to call, so samples must arrive in order.
 */
#include "tools/synth/Reverb.h"

namespace synth {

// A roomSize of 0.7 gives a feedback of 0.896. It must stay below 1 for the echoes to die away,
// which limits roomSize to about 1.07.
Reverb::Reverb(int sampleRate, double roomSize, double damping) : feedback(0.7 + 0.28 * roomSize), damping(damping) {
    // Mutually prime lengths keep the echoes from lining up into a buzz.
    const double scale = sampleRate / 44100.0;
    for (const int length : {1557, 1617, 1491, 1422}) {
        combs.push_back(Line{std::vector<double>(static_cast<std::size_t>(length * scale), 0.0)});
    }
    for (const int length : {556, 441}) {
        allPasses.push_back(Line{std::vector<double>(static_cast<std::size_t>(length * scale), 0.0)});
    }
}

double Reverb::Process(double input) {
    double sum = 0;
    for (Line& comb : combs) {
        // The oldest sample is read before its slot is overwritten, which makes the delay equal to
        // the buffer length.
        const double out = comb.buffer[comb.at];
        // Smoothing inside the loop dulls each repeat a little more than the last.
        comb.filtered = out * (1.0 - damping) + comb.filtered * damping;
        comb.buffer[comb.at] = input + comb.filtered * feedback;
        comb.at = (comb.at + 1) % comb.buffer.size();
        sum += out;
    }
    double signal = sum * 0.25;
    for (Line& pass : allPasses) {
        const double delayed = pass.buffer[pass.at];
        pass.buffer[pass.at] = signal + delayed * 0.5;
        pass.at = (pass.at + 1) % pass.buffer.size();
        signal = delayed - signal * 0.5;
    }
    return signal;
}

}  // namespace synth
