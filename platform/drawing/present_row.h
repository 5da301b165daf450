// One page row into the window's pixels at scale 1, the refresh's inner loop,
// in the ways this processor may have.
#pragma once

#include <cstdint>

// A way to present one row, called for each page row at scale 1 by
// presentPageRows (on the window's service thread, or the frame benchmark's),
// and by the tests and the benchmark of each way: the screenWidth palette indices
// at `from` as the 32-bit words `colours` gives for them, into the
// screenWidth pixels at `to`. Calls nothing back.
using PageRowPresenter = void (*)(const std::uint8_t* from, const std::uint32_t* colours, std::uint32_t* to);

// The way for every processor.
void presentRowPortable(const std::uint8_t* from, const std::uint32_t* colours, std::uint32_t* to);

#if defined(__x86_64__)
// True when this processor and its system run AVX2 instructions. Asked once
// by the refresh, at its first page row at scale 1; the tests ask it too.
bool processorHasAvx2();

// Eight pixels to an instruction; only where processorHasAvx2().
void presentRowAvx2(const std::uint8_t* from, const std::uint32_t* colours, std::uint32_t* to);
#endif
