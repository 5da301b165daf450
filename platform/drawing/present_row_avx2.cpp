// A page row into pixels with AVX2, for processors that have it.
//
// A refresh at scale 1 writes 1.2 MB, and the number of instructions per
// store sets much of its cost. AVX2 stores eight pixels at once, and a group
// of eight page pixels is almost always of one colour (the background, the
// inside of a circle) or of two (a circle's edge, a letter on the
// background). So the row goes by stretches of four groups:
//   - a stretch of one colour throughout takes one palette lookup for its
//     four stores;
//   - otherwise each group is stored as a blend of its first colour and its
//     other one, which the vector compares find for all four groups at once;
//   - a stretch with a group of three colours or more (a ring over a
//     kilotwerp over a pellet) goes pixel by pixel.
//
// The Debian package is built for every x86-64 processor, so this code is
// chosen at run time, and only these functions are compiled for AVX2.
#if defined(__x86_64__)

#include <immintrin.h>

#include "graphics.h"
#include "present_row.h"

namespace {

constexpr int group = 8;
constexpr int stretch = 32;  // page pixels compared at once, four groups

// Byte i becomes byte 0 or 8 of its 128-bit lane, the first byte of its group.
__attribute__((target("avx2"))) inline __m256i firstOfEachGroup(__m256i bytes) {
    const __m256i firstByte = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8,  //
                                               0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8);
    return _mm256_shuffle_epi8(bytes, firstByte);
}

// Each group's largest index among the bytes that differ from its first, 0
// where none does, in the group's first byte. In a group of two colours that
// is its other colour.
__attribute__((target("avx2"))) inline __m256i otherOfEachGroup(__m256i indices, __m256i isFirst) {
    __m256i largest = _mm256_andnot_si256(isFirst, indices);
    largest = _mm256_max_epu8(largest, _mm256_srli_epi64(largest, 8));
    largest = _mm256_max_epu8(largest, _mm256_srli_epi64(largest, 16));
    return _mm256_max_epu8(largest, _mm256_srli_epi64(largest, 32));
}

// Eight pixels: the first colour where `isFirst` (its low eight bytes) is
// set, the other colour elsewhere.
__attribute__((target("avx2"))) inline void storeGroup(std::uint32_t* to, const std::uint32_t* colours, int first,
                                                       int other, __m128i isFirst) {
    const __m256i firstColour = _mm256_set1_epi32(static_cast<int>(colours[first]));
    const __m256i otherColour = _mm256_set1_epi32(static_cast<int>(colours[other]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                        _mm256_blendv_epi8(otherColour, firstColour, _mm256_cvtepi8_epi32(isFirst)));
}

}  // namespace

bool processorHasAvx2() {
    // Also false where the system does not keep the 256-bit registers.
    return __builtin_cpu_supports("avx2");
}

__attribute__((target("avx2"))) void presentRowAvx2(const std::uint8_t* from, const std::uint32_t* colours,
                                                    std::uint32_t* to) {
    static_assert(screenWidth % stretch == 0);
    for (int x = 0; x < screenWidth; x += stretch) {
        const __m256i indices = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i firstEverywhere = _mm256_broadcastb_epi8(_mm256_castsi256_si128(indices));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(indices, firstEverywhere)) == -1) {
            const __m256i colour = _mm256_set1_epi32(static_cast<int>(colours[from[x]]));
            for (int k = 0; k < stretch; k += group) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + k), colour);
            continue;
        }
        const __m256i isFirst = _mm256_cmpeq_epi8(indices, firstOfEachGroup(indices));
        const __m256i other = otherOfEachGroup(indices, isFirst);
        // A byte neither its group's first nor its other: a third colour.
        const __m256i isFirstOrOther = _mm256_or_si256(isFirst, _mm256_cmpeq_epi8(indices, firstOfEachGroup(other)));
        if (_mm256_movemask_epi8(isFirstOrOther) != -1) {
            for (int k = x; k < x + stretch; ++k) to[k] = colours[from[k]];
            continue;
        }
        const __m128i isFirstLow = _mm256_castsi256_si128(isFirst);
        const __m128i isFirstHigh = _mm256_extracti128_si256(isFirst, 1);
        const __m128i otherLow = _mm256_castsi256_si128(other);
        const __m128i otherHigh = _mm256_extracti128_si256(other, 1);
        storeGroup(to + x, colours, from[x], _mm_extract_epi8(otherLow, 0), isFirstLow);
        storeGroup(to + x + 8, colours, from[x + 8], _mm_extract_epi8(otherLow, 8),
                   _mm_unpackhi_epi64(isFirstLow, isFirstLow));
        storeGroup(to + x + 16, colours, from[x + 16], _mm_extract_epi8(otherHigh, 0), isFirstHigh);
        storeGroup(to + x + 24, colours, from[x + 24], _mm_extract_epi8(otherHigh, 8),
                   _mm_unpackhi_epi64(isFirstHigh, isFirstHigh));
    }
}

#endif
