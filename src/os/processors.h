#pragma once
// How many processors this process may run on: the ones its affinity mask allows (taskset, a
// container's CPU set), not every core the machine has. Work that spreads over threads asks this.

namespace torva::os {

// At least 1.
unsigned ProcessorsAvailable();

}  // namespace torva::os
