#pragma once
// Pictures and sounds are made on their first use, so a headless race never
// pays for what it does not show or play. A window would rather not wait for
// them mid-game: each one made later also queues here, and the window backend
// makes them ahead of their use, one a frame, while the title card is up.
#include <functional>

namespace engine {

// `make` makes one asset if it is still wanted and not made yet, and says whether it did.
void queueWarmUp(std::function<bool()> make);

// Makes the oldest queued asset that still needs making; false once none is left.
bool warmUpNext();

}  // namespace engine
