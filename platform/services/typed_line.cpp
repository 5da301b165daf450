// The typed line: the difficulty is typed into the window at the text cursor.
#include <string>

#include "backend.h"
#include "graphics.h"
#include "page_showing.h"
#include "platform_state.h"
#include "text.h"
#include "services.h"

namespace {

constexpr std::uint8_t blockCursor = 219;
constexpr std::uint8_t bellCode = 7;
// In seconds, as backendPause takes it: the longest a typed key waits for its echo is about this
// pause.
constexpr double queueLookInterval = 0.020;

void drawAtCursor(std::uint8_t glyph) {
    DrawGuard guard;
    putGlyphAt(platform.textRow, platform.textColumn, glyph);
}

// The character overwrites the block cursor's cell and moves the text cursor on, so the block is
// then drawn at the new position.
void echo(std::uint8_t c) {
    DrawGuard guard;
    putGlyphAtCursor(c);
    putGlyphAt(platform.textRow, platform.textColumn, blockCursor);
}

// Blanks the block cursor, steps back one cell and draws the block over the character there. From
// row 5, column 1 it goes to row 4, column 80; at row 1, column 1 it stays.
void eraseLast() {
    DrawGuard guard;
    putGlyphAt(platform.textRow, platform.textColumn, ' ');
    if (platform.textColumn > 1) {
        --platform.textColumn;
    } else if (platform.textRow > 1) {
        --platform.textRow;
        platform.textColumn = textColumns;
    }
    putGlyphAt(platform.textRow, platform.textColumn, blockCursor);
}

void finishLine() {
    DrawGuard guard;
    // Removes the block cursor, which would otherwise stay on the page after the line ends.
    putGlyphAt(platform.textRow, platform.textColumn, ' ');
    startNextTextRow();
}

bool isLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What the typed line gives back: from its first non-blank, up to the first
// comma; or, after a leading double quote, up to the next double quote.
std::string answerOf(const std::string& line) {
    std::size_t start = 0;
    while (start < line.size() && isLineBlank(line[start])) ++start;
    if (start < line.size() && line[start] == '"') {
        const std::size_t close = line.find('"', start + 1);
        // Without a closing quote the rest of the line is taken. Commas inside the quotes are
        // kept: "a,b"c gives a,b.
        return line.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
    }
    // An empty or blank line leaves start at its end, and the answer is empty; 12 ,3 gives 12 with
    // its trailing blank.
    const std::size_t comma = line.find(',', start);
    return line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
}

}  // namespace

std::string promptLine(std::string_view prompt) {
    printText(prompt, false);
    printText("? ", false);
    drawAtCursor(blockCursor);

    std::string line;
    for (;;) {
        for (KeyText key = readKeyCode(); key.length > 0; key = readKeyCode()) {
            if (key.length == 2) continue;  // cursor and function keys, the close request
            const auto code = static_cast<std::uint8_t>(key.chars[0]);
            if (code == enterKeyCode) {
                finishLine();
                return answerOf(line);
            }
            if (code == backspaceKeyCode) {
                // With nothing typed, erasing would eat into the prompt.
                if (!line.empty()) {
                    line.pop_back();
                    eraseLast();
                }
            } else if (code != bellCode && code != 0) {
                line.push_back(static_cast<char>(code));
                echo(code);
            }
        }
        // Reached only once the queue is empty; in the single-threaded browser build this pause
        // lets the page take in keys.
        backendPause(queueLookInterval);
    }
}
