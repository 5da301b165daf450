// Texts as the names of table cases show them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The text with its control characters and backslashes written as \xNN.
inline std::string shown(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        }
    }
    return out;
}

// The same for a case name: a text of more than 16 characters keeps only its
// first six and its last four.
inline std::string shownBriefly(std::string_view text) {
    if (text.size() <= 16) return shown(text);
    return shown(text.substr(0, 6)) + "..." + shown(text.substr(text.size() - 4));
}
