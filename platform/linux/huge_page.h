// Memory on one huge page, on Linux.
#pragma once

#include <cstddef>

// Asks the system to keep this memory, aligned to and as large as a 2 MiB
// huge page, on one huge page, before anything touches it; where huge pages
// are not offered it stays on small ones. Called at start-up.
void keepOnHugePage(void* memory, std::size_t bytes);
