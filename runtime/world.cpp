#include "runtime/world.h"

namespace World {
Stopwatch stopwatch;
}  // namespace World
