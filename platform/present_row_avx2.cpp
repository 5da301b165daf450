// A page row into pixels with AVX2, for processors that have it.
//
// A refresh at scale 1 writes 1.2 MB, and the number of store instructions
// sets much of its cost. AVX2 stores eight pixels at once, and a group of
// eight page pixels is almost always of one colour (the background, the
// inside of a circle) or of two (a circle's edge, a letter on the
// background). So the row goes in two passes:
//   1. every group is stored as eight copies of its first pixel's colour,
//      while 32 page pixels at a time are compared to note the mixed groups;
//   2. each mixed group is stored again, as a blend of its first colour and
//      the first other one, checking that it holds no third.
// Where a row has a group of three colours or more (a ring over a kilotwerp
// over a pellet), its mixed groups are then stored again pixel by pixel.
//
// The Debian package is built for every x86-64 processor, so this code is
// chosen at run time, and only these functions are compiled for AVX2.
#if defined(__x86_64__)

#include <immintrin.h>

#include <bit>

#include "graphics.h"
#include "present_row.h"

namespace {

constexpr int group = 8;
constexpr int stretch = 32;  // page pixels compared at once, four groups
constexpr int halfRowGroups = 64;  // the groups of a row one 64-bit mask holds

// Byte i becomes byte 0 or 8 of its 128-bit lane: each byte of a group is
// set against the group's first one.
__attribute__((target("avx2"))) inline __m256i firstOfEachGroup(__m256i indices) {
    const __m256i firstByte = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8,  //
                                               0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8);
    return _mm256_shuffle_epi8(indices, firstByte);
}

// Pass 1 over the groups from `first` (a multiple of four) up to `end`, at
// most halfRowGroups of them. Returns the mixed ones, bit i for group first + i.
__attribute__((target("avx2"))) inline std::uint64_t storeFirstColours(const std::uint8_t* from,
                                                                        const std::uint32_t* colours, std::uint32_t* to,
                                                                        int first, int end) {
    std::uint64_t uniform = 0;
    for (int g = first; g < end; g += stretch / group) {
        const __m256i indices = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + g * group));
        const __m256i sameAsFirst = _mm256_cmpeq_epi64(indices, firstOfEachGroup(indices));
        uniform |= static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_castsi256_pd(sameAsFirst))) << (g - first);
        // Most stretches are of one colour throughout (the background, the
        // inside of a circle), and they take one colour for all four stores.
        const __m256i allFirst = _mm256_broadcastb_epi8(_mm256_castsi256_si128(indices));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(indices, allFirst)) == -1) {
            const __m256i colour = _mm256_set1_epi32(static_cast<int>(colours[from[g * group]]));
            for (int k = 0; k < stretch / group; ++k)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + (g + k) * group), colour);
            continue;
        }
        for (int k = 0; k < stretch / group; ++k) {
            const int index = from[(g + k) * group];
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + (g + k) * group),
                                _mm256_set1_epi32(static_cast<int>(colours[index])));
        }
    }
    const int count = end - first;
    return ~uniform & (count == halfRowGroups ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1);
}

// Pass 2: each group with a bit in `mixed` (bit i for group first + i) as a
// blend of its first colour and the first other one. Clears
// `twoColoursAtMost` in the bytes of a group with a third colour, which the
// blend then got wrong.
__attribute__((target("avx2"))) inline void storeTwoColours(const std::uint8_t* from, const std::uint32_t* colours,
                                                            std::uint32_t* to, int first, std::uint64_t mixed,
                                                            __m128i& twoColoursAtMost) {
    const std::uint8_t* const fromFirst = from + first * group;
    std::uint32_t* const toFirst = to + first * group;
    for (; mixed != 0; mixed &= mixed - 1) {
        const std::size_t at = static_cast<std::size_t>(std::countr_zero(mixed)) * group;
        const std::uint8_t* indices = fromFirst + at;
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(indices));
        const __m128i isFirst = _mm_cmpeq_epi8(eight, _mm_shuffle_epi8(eight, _mm_setzero_si128()));
        // The first byte that differs from the first; the group is mixed,
        // so there is one, and the bit of the last byte only keeps the count
        // within the group.
        const unsigned other = std::countr_zero(~static_cast<unsigned>(_mm_movemask_epi8(isFirst)) | 1u << (group - 1));
        const __m128i isOther = _mm_cmpeq_epi8(eight, _mm_set1_epi8(static_cast<char>(indices[other])));
        twoColoursAtMost = _mm_and_si128(twoColoursAtMost, _mm_or_si128(isFirst, isOther));
        const __m256i firstColour = _mm256_set1_epi32(static_cast<int>(colours[indices[0]]));
        const __m256i otherColour = _mm256_set1_epi32(static_cast<int>(colours[indices[other]]));
        const __m256i pixels = _mm256_blendv_epi8(otherColour, firstColour, _mm256_cvtepi8_epi32(isFirst));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(toFirst + at), pixels);
    }
}

// The mixed groups again, pixel by pixel, for a row where one of them held
// three colours or more.
void storeEachPixel(const std::uint8_t* from, const std::uint32_t* colours, std::uint32_t* to, int first,
                    std::uint64_t mixed) {
    for (; mixed != 0; mixed &= mixed - 1) {
        const int start = (first + std::countr_zero(mixed)) * group;
        for (int x = start; x < start + group; ++x) to[x] = colours[from[x]];
    }
}

}  // namespace

bool processorHasAvx2() {
    // Also false where the system does not keep the 256-bit registers.
    return __builtin_cpu_supports("avx2");
}

__attribute__((target("avx2"))) void presentRowAvx2(const std::uint8_t* from, const std::uint32_t* colours,
                                                    std::uint32_t* to) {
    constexpr int groups = screenWidth / group;
    static_assert(screenWidth % stretch == 0 && groups > halfRowGroups && groups <= 2 * halfRowGroups);
    const std::uint64_t mixedLeft = storeFirstColours(from, colours, to, 0, halfRowGroups);
    const std::uint64_t mixedRight = storeFirstColours(from, colours, to, halfRowGroups, groups);
    __m128i twoColoursAtMost = _mm_set1_epi8(-1);
    storeTwoColours(from, colours, to, 0, mixedLeft, twoColoursAtMost);
    storeTwoColours(from, colours, to, halfRowGroups, mixedRight, twoColoursAtMost);
    // Only the low eight bytes hold a group.
    if ((_mm_movemask_epi8(twoColoursAtMost) & 0xFF) != 0xFF) {
        storeEachPixel(from, colours, to, 0, mixedLeft);
        storeEachPixel(from, colours, to, halfRowGroups, mixedRight);
    }
}

#endif
