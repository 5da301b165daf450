// What the fuzzers share: reporting a broken property, and keeping the
// checks' own loops out of the coverage that steers libFuzzer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// The checks scan whole pages; traced, they would cost most of each run and
// steer the fuzzer by the checks' branches instead of the platform's.
#define FUZZ_UNTRACED __attribute__((no_sanitize("coverage")))

// One line on standard error with the bytes written out readably, then abort,
// so that libFuzzer keeps the input.
[[noreturn]] inline void fuzzFailure(std::string_view what, std::string_view bytes) {
    std::fprintf(stderr, "FUZZ PROPERTY BROKEN: %.*s; bytes \"", static_cast<int>(what.size()), what.data());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && u != '"' && u != '\\') {
            std::fputc(u, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", u);
        }
    }
    std::fputs("\"\n", stderr);
    std::abort();
}
