// The pseudo-random numbers of the demonstration chart: seeded the same way on every
// run, so that the n-th demonstration of a run looks the same each time.
#pragma once

#include <cstdint>
#include <random>

namespace graph {

class DemoRandom {
public:
    static constexpr std::uint32_t kSeed = 5489;  // the engine's own default

    // The next number, uniform in [0, 1).
    double Next();

private:
    std::mt19937 engine_{kSeed};
};

}  // namespace graph
