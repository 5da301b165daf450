// When the window may show new input early: once the game has polled it and
// flipped to a page drawn after, and never while it draws on the shown page.
#include <gtest/gtest.h>

#include <functional>

#include "backend_calls.h"
#include "graphics.h"
#include "scripted.h"

namespace {

struct PacingCase {
    const char* what;
    std::function<void()> game;  // what the game does after the input came in
    InputShown shown;
};

TEST(RefreshPacing, NewInputIsShownWithTheFirstFlipAfterTheGamePolledIt) {
    const PacingCase cases[] = {
        {"neither polled nor flipped", [] {}, InputShown::notYet},
        {"flipped without a poll", [] { setPages(1, 0); }, InputShown::notYet},
        {"polled, not yet flipped", [] { isKeyDown(0x1E); }, InputShown::notYet},
        {"polled, then flipped", [] { isKeyDown(0x1E); setPages(1, 0); }, InputShown::flipped},
        {"polled twice and flipped twice", [] {
             readMouse();
             setPages(1, 0);
             readKeyCode();
             setPages(0, 1);
         }, InputShown::flipped},
        {"drawing on the shown page", [] { setPages(0, 0); }, InputShown::noFlipComing},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        setPages(0, 1);
        scripted::setKey(0x1E, true);
        const std::uint32_t changes = inputChangeCount();
        c.game();
        EXPECT_EQ(inputShown(changes), c.shown);
    }
}

TEST(RefreshPacing, InputThatCameAfterTheGamesPollWaitsForTheNextFlip) {
    scripted::reset();
    setPages(0, 1);
    scripted::setKey(0x1E, true);
    const std::uint32_t first = inputChangeCount();
    isKeyDown(0x1E);
    scripted::setPointer(5, 5, 0);
    const std::uint32_t second = inputChangeCount();
    setPages(1, 0);
    EXPECT_EQ(inputShown(first), InputShown::flipped);
    EXPECT_EQ(inputShown(second), InputShown::notYet);
}

}  // namespace
