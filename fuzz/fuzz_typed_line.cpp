// The typed line on any sequence of keys, held against a model of the line
// and of its picture.
//
// Input: the first byte picks the row the prompt starts on (byte % 60 + 1);
// each later byte is one plain key code, except 0xFF x, an extended key with
// letter x (0xFF last: the close request), and 0xFE x, plain code x (so that
// 254 and 255 can be typed). Enter is typed after the last key.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "graphics.h"
#include "scripted.h"
#include "services.h"

namespace {

struct Key {
    bool extended;
    std::uint8_t code;
};

constexpr std::string_view prompt = "Difficulty";
constexpr std::string_view shownPrompt = "Difficulty? ";

// What textAt reads for the glyph of each code: codes with the same glyph
// (0, 32 and 255 are all blank) read as one of them.
char readsAs[256];

std::vector<Key> keysOf(const std::uint8_t* data, std::size_t size) {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            keys.push_back({true, i + 1 < size ? data[++i] : std::uint8_t{'X'}});
        } else if (data[i] == 0xFE && i + 1 < size) {
            keys.push_back({false, data[++i]});
        } else {
            keys.push_back({false, data[i]});
        }
    }
    keys.push_back({false, 13});
    return keys;
}

struct Model {
    std::string line;
    std::size_t longest = 0;  // the longest the line grew, for the cells it touched
    std::size_t keysTaken = 0;
};

Model edit(const std::vector<Key>& keys) {
    Model model;
    for (const Key& key : keys) {
        ++model.keysTaken;
        if (key.extended || key.code == 0 || key.code == 7) continue;
        if (key.code == 13) break;
        if (key.code == 8) {
            if (!model.line.empty()) model.line.pop_back();
        } else {
            model.line.push_back(static_cast<char>(key.code));
            model.longest = std::max(model.longest, model.line.size());
        }
    }
    return model;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t firstNonBlank(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    return i;
}

bool startsQuoted(const std::string& line) {
    const std::size_t i = firstNonBlank(line);
    return i < line.size() && line[i] == '"';
}

std::string answerOf(const std::string& line) {
    std::string answer;
    std::size_t i = firstNonBlank(line);
    const char end = startsQuoted(line) ? '"' : ',';
    if (end == '"') ++i;
    for (; i < line.size() && line[i] != end; ++i) answer.push_back(line[i]);
    return answer;
}

// The characters read back from `count` cells from cell index `first` on
// (row-major, 80 to a row) of page 0.
FUZZ_UNTRACED std::string cellsFrom(int first, int count) {
    std::string text;
    while (count > 0) {
        const int column = first % textColumns;
        const int length = std::min(count, textColumns - column);
        text += scripted::textAt(0, first / textColumns + 1, column + 1, length);
        first += length;
        count -= length;
    }
    return text;
}

FUZZ_UNTRACED bool pixelsZero(const std::uint8_t* pixels, std::size_t count) {
    static const std::uint8_t blank[screenWidth * screenHeight] = {};
    return std::memcmp(pixels, blank, count) == 0;
}

// After Enter, on a line that never reached the last row: the prompt, the
// line's glyphs, blanks where the block cursor and erased characters were,
// nothing else on the page, and the cursor at the start of the next row.
FUZZ_UNTRACED void checkPicture(const Model& model, int startRow, std::string_view input) {
    const int lineStart = (startRow - 1) * textColumns + static_cast<int>(shownPrompt.size());
    const int lastTouched = lineStart + static_cast<int>(model.longest);
    if (lastTouched >= (textRows - 1) * textColumns) return;  // scrolled, or Enter scrolls

    if (scripted::textAt(0, startRow, 1, static_cast<int>(shownPrompt.size())) != shownPrompt) {
        fuzzFailure("the prompt is not on screen", input);
    }
    std::string expected;
    for (const char c : model.line) expected.push_back(readsAs[static_cast<std::uint8_t>(c)]);
    expected.append(model.longest - model.line.size() + 1, ' ');
    if (cellsFrom(lineStart, static_cast<int>(expected.size())) != expected) {
        fuzzFailure("the echoed line differs from the typed line", input);
    }

    const std::uint8_t* page = scripted::pageData(0);
    const int lastRow = lastTouched / textColumns + 1;
    const std::size_t rowBytes = 8 * screenWidth;
    bool clean = pixelsZero(page, (startRow - 1) * rowBytes) &&
                 pixelsZero(page + lastRow * rowBytes, (textRows - lastRow) * rowBytes);
    const int restX = (lastTouched % textColumns + 1) * 8;
    for (int y = (lastRow - 1) * 8; y < lastRow * 8; ++y) {
        clean = clean && pixelsZero(page + y * screenWidth + restX, screenWidth - restX);
    }
    if (!clean) fuzzFailure("pixels drawn outside the prompt and the line", input);

    const int endRow = (lineStart + static_cast<int>(model.line.size())) / textColumns + 1;
    if (scripted::textRow() != endRow + 1 || scripted::textColumn() != 1) {
        fuzzFailure("after Enter the cursor is not at column 1 of the next row", input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int c = 0; c < 256; ++c) {
        scripted::reset();
        if (c == '\n' || c == '\r') {
            readsAs[c] = static_cast<char>(c);  // printText moves on at these; their glyphs are unique
            continue;
        }
        const char text[1] = {static_cast<char>(c)};
        printText(std::string_view(text, 1), false);
        readsAs[c] = scripted::textAt(0, 1, 1, 1)[0];
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const int startRow = size > 0 ? data[0] % textRows + 1 : 1;
    const std::vector<Key> keys = size > 0 ? keysOf(data + 1, size - 1) : keysOf(data, 0);
    const Model model = edit(keys);

    scripted::reset();
    setTextCursor(startRow, 1);
    // One key at a time, once the queue is empty, so that none is dropped.
    std::size_t fed = 0;
    scripted::onPoll([&] {
        if (fed < keys.size() && scripted::queuedKeyCount() == 0) {
            const Key key = keys[fed++];
            if (key.extended) {
                scripted::typeExtended(key.code);
            } else {
                scripted::typeCode(key.code);
            }
        }
    });
    scripted::setPollBudget(static_cast<long>(2 * keys.size() + 100));
    std::string answer;
    try {
        answer = promptLine(prompt);
    } catch (const scripted::ScriptExhausted&) {
        fuzzFailure("promptLine kept waiting after Enter", input);
    }
    scripted::onPoll(nullptr);

    if (fed != model.keysTaken || scripted::queuedKeyCount() != 0) {
        fuzzFailure("promptLine did not stop at the first Enter", input);
    }
    const bool quoted = startsQuoted(model.line);
    if (!quoted && answer.find(',') != std::string::npos) fuzzFailure("a comma in an unquoted answer", input);
    if (quoted && answer.find('"') != std::string::npos) fuzzFailure("a double quote in a quoted answer", input);
    if (!quoted && !answer.empty() && isBlank(answer[0])) fuzzFailure("the answer starts with a blank", input);
    if (answer != answerOf(model.line)) fuzzFailure("the answer differs from the model's", input);
    if (scripted::textRow() < 1 || scripted::textRow() > textRows || scripted::textColumn() != 1) {
        fuzzFailure("the cursor is not at column 1 of a row on the page after Enter", input);
    }
    checkPicture(model, startRow, input);
    return 0;
}
