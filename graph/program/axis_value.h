// The text of one label of a chart's value scale.
#pragma once

#include <string>

namespace graph {

// The whole part of `value` with thousands separators; a value within 0.501 hundredths of the
// next whole number away from zero counts as that number, so -209.99999 reads "-210".
std::string FormatAxisValue(double value);

}  // namespace graph
