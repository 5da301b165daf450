// How far the game has got with the input, so that the window can show the
// first page drawn after new input instead of waiting for its next regular
// refresh: counts, that wrap, of the input changes taken in, the game's polls
// of them and its page flips. Read and written under serviceLock.
#pragma once

#ifndef MEGACHOW_SHARED_PLATFORM
#error "the refresh's pacing is the shared code's own: a back end uses backend_calls.h"
#endif

#include <cstdint>

struct RefreshPacing {
    std::uint32_t changes;  // input changes taken in so far
    std::uint32_t seen;     // `changes` as of the game's latest poll
    std::uint32_t flipped;  // `seen` as of the game's latest page flip
};

extern RefreshPacing pacing;

// Called with the lock held: by each change of the input state as it comes
// in, by each of the game's polls, and by each page flip.
inline void countInputChange() { ++pacing.changes; }
inline void countInputSeen() { pacing.seen = pacing.changes; }
inline void countPageFlip() { pacing.flipped = pacing.seen; }
