#pragma once

#include <vector>

namespace synth {

// A small room: four damped feedback combs in parallel, then two all-passes.
class Reverb {
public:
    Reverb(int sampleRate, double roomSize = 0.7, double damping = 0.4);
    // The wet signal for one input sample.
    double Process(double input);

private:
    struct Line {
        std::vector<double> buffer;
        std::size_t at = 0;
        double filtered = 0;
    };
    std::vector<Line> combs;
    std::vector<Line> allPasses;
    double feedback;
    double damping;
};

}  // namespace synth
