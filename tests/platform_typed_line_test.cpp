// The typed line: what the player sees while typing, and what comes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "graphics.h"
#include "scripted.h"
#include "services.h"
#include "test_text.h"

namespace {

constexpr char block = '\xDB';

class TypedLine : public ::testing::Test {
protected:
    void SetUp() override {
        scripted::reset();
        scripted::setPollBudget(100000);
    }

    // Types the codes one at a time, each once the queue is empty, as a person types.
    void typeSlowly(const std::string& codes) {
        std::size_t next = 0;
        scripted::onPoll([codes, next]() mutable {
            if (next < codes.size() && scripted::queuedKeyCount() == 0) {
                scripted::typeCode(static_cast<std::uint8_t>(codes[next++]));
            }
        });
    }
};

// Keys typed for one line, as codes; 0xFF followed by a letter is a cursor or function key.
struct LineCase {
    std::string typed;
    std::string returned;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << shown(c.typed) << '"'; }

TEST(TypedLineRules, ReturnsTheAnswer) {
    const LineCase cases[] = {
        LineCase{"1", "1"}, LineCase{"", ""}, LineCase{"2,5", "2"}, LineCase{"   1.5", "1.5"},
        LineCase{"\t 7", "7"}, LineCase{"1.5  ", "1.5  "}, LineCase{"a,b,c", "a"}, LineCase{",5", ""},
        LineCase{"\"2,5\"", "2,5"}, LineCase{"  \"x,y\"z", "x,y"}, LineCase{"\"open", "open"},
        LineCase{"1\"2\"", "1\"2\""},
        // Backspace drops the last character; on an empty line it does nothing.
        LineCase{"12\b3", "13"}, LineCase{"\b\b4", "4"}, LineCase{"5\b", ""},
        // Cursor and function keys, the close request and the bell are ignored; Escape is kept.
        LineCase{"1\xFFH\xFFX" "2", "12"}, LineCase{"3\a4", "34"}, LineCase{"\x1b", "\x1b"}};
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        scripted::reset();
        scripted::setPollBudget(100000);
        const std::string& typed = c.typed;
        for (std::size_t i = 0; i < typed.size(); ++i) {
            if (static_cast<unsigned char>(typed[i]) == 0xFF) {
                scripted::typeExtended(static_cast<std::uint8_t>(typed[++i]));
            } else {
                scripted::typeCode(static_cast<std::uint8_t>(typed[i]));
            }
        }
        scripted::typeCode(13);
        EXPECT_EQ(promptLine("Q"), c.returned);
    }
}

TEST_F(TypedLine, ShowsPromptEchoAndBlockCursor) {
    scripted::typeText("2.5");
    scripted::typeCode(8);
    scripted::typeCode('0');
    // Stop with Enter only after the picture has been checked.
    std::string picture;
    scripted::onPoll([&] {
        if (scripted::queuedKeyCount() == 0 && picture.empty()) {
            picture = scripted::textAt(0, 1, 1, 16);
            scripted::typeCode(13);
        }
    });
    const std::string answer = promptLine("Difficulty");
    EXPECT_EQ(picture, std::string("Difficulty? 2.0") + block);
    EXPECT_EQ(answer, "2.0");
    // Enter blanks the cursor and moves to the next row.
    EXPECT_EQ(scripted::textAt(0, 1, 1, 16), "Difficulty? 2.0 ");
    EXPECT_EQ(scripted::textRow(), 2);
    EXPECT_EQ(scripted::textColumn(), 1);
}

TEST_F(TypedLine, BackspaceErasesTheCharacterOnScreen) {
    scripted::typeText("ab");
    scripted::typeCode(8);
    scripted::typeCode(13);
    promptLine("");
    EXPECT_EQ(scripted::textAt(0, 1, 1, 5), "? a  ");
}

TEST_F(TypedLine, ControlCodesAreEchoedAsGlyphs) {
    scripted::typeCode(10);
    scripted::typeCode(27);
    scripted::typeCode(13);
    promptLine("");
    EXPECT_EQ(scripted::textAt(0, 1, 1, 4), "? \n\x1b");
    EXPECT_EQ(scripted::textRow(), 2);
}

TEST_F(TypedLine, UsesTheTextColourInForce) {
    setTextColour(40);
    scripted::typeText("7");
    scripted::typeCode(13);
    promptLine("P");
    EXPECT_EQ(scripted::cellColour(0, 1, 1), 40);
    EXPECT_EQ(scripted::cellColour(0, 1, 4), 40);
}

TEST_F(TypedLine, LongLinesWrapAndBackspaceFollowsThemBack) {
    // The prompt "? " takes two cells, so character 79 lands in column 1 of row 2.
    typeSlowly(std::string(79, 'x') + "\b\b\r");
    EXPECT_EQ(promptLine(""), std::string(77, 'x'));
    EXPECT_EQ(scripted::textAt(0, 1, 79, 2), "x ");
    EXPECT_EQ(scripted::textAt(0, 2, 1, 1), " ");
}

TEST_F(TypedLine, LooksAtTheQueueEveryTwentyMilliseconds) {
    scripted::setClock(500.0);
    int waited = 0;
    scripted::onPoll([&] {
        if (scripted::clockNow() >= 500.1 - 1e-9 && waited == 0) {
            waited = 1;
            scripted::typeCode(13);
        }
    });
    promptLine("");
    // Five pauses of 20 ms before Enter appears, one look after it.
    EXPECT_NEAR(scripted::clockNow(), 500.1, 1e-9);
}

}  // namespace
