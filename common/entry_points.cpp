#include "common/entry_points.h"

// Each operation is filled in as its screen is built; until then it leaves
// everything as it was.

namespace common {

}  // namespace common
