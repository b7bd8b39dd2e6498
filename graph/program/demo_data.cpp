#include "graph/program/demo_data.h"

namespace graph {

double DemoRandom::Next() {
    // The engine's output is fixed by the standard; distributions are not, so the
    // conversion is our own: the top 24 bits over 2^24, exact and below 1.
    return static_cast<double>(engine_() >> 8) / 16777216.0;
}

}  // namespace graph
