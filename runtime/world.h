#pragma once

#include "runtime/stopwatch.h"

namespace World {
// The one stopwatch of the process: arrival and processing stamps of the
// server's cycles.
extern Stopwatch stopwatch;
}  // namespace World
