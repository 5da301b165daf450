// The random generator's record, which the tests' readers may also draw
// through (scripted/scripted_readers.h).
#pragma once

#ifndef MEGACHOW_SHARED_PLATFORM
#error "the random generator is the shared code's own"
#endif

#include <cstdint>

struct RandomGenerator {
    std::uint32_t state;
    // Where each draw's 15-bit value comes from: the generator's own
    // sequence, or a test's values before it.
    int (*draw)();
};

extern RandomGenerator randomGenerator;

// The generator's next value of its own sequence, 0 to 32767.
int nextGeneratorValue();
