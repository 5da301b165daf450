// Typed text as the characters of code page 437, the text font's. Shared by
// the back ends that take typed text in as Unicode.
#pragma once

#include <cstdint>

// Called by a back end's input thread for each typed character: its
// code-page-437 character, or 0 when it has none.
std::uint8_t codePage437(std::uint32_t codePoint);
