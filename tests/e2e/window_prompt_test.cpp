// The game's window, its difficulty prompt and its start screen.
#include <X11/keysym.h>

#include <thread>

#include "game_run.h"

namespace {

using GameWindow = GameRun;

TEST_F(GameWindow, IsTitledAfterTheProgramAndShows640By480) {
    EXPECT_EQ(x.windowTitle(window), "megachow");
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

using Prompt = GameRun;

TEST_F(Prompt, AsksAtTheTopLeftInWhiteWithTheBlockCursorAfterIt) {
    const Picture shown = look();
    EXPECT_EQ(shown.text(1, 1, static_cast<int>(promptText.size())), promptText);
    EXPECT_EQ(shown.textColour(1, 1, static_cast<int>(promptText.size())), paletteRgb(15));
    // Columns count from 1, so the first input cell comes one after the prompt's last: 41 for a
    // prompt of 40 characters.
    const int input = static_cast<int>(promptText.size()) + 1;
    EXPECT_EQ(shown.glyphAt(1, input), 219);
    EXPECT_EQ(shown.textColour(1, input, 1), paletteRgb(15));
    EXPECT_EQ(shown.row(2), "");
}

TEST_F(Prompt, EchoesTypedCharactersAndBackspaceErasesTheLast) {
    const int input = static_cast<int>(promptText.size()) + 1;
    typeAnswer("12");
    Picture shown = lastSeen;
    EXPECT_EQ(shown.text(1, input, 2), "12");
    // Three cells: the two digits and the one after them, where the cursor stands.
    EXPECT_EQ(shown.textColour(1, input, 3), paletteRgb(15));
    // Polled for, since the picture kept from the typing need not show the cursor yet.
    EXPECT_TRUE(waitForScreen([&](const Picture& s) { return s.glyphAt(1, input + 2) == 219; }, "cursor"));

    tap(XK_BackSpace);
    // The cursor steps back from input + 2 onto the erased digit's cell; this wait also refreshes
    // lastSeen for the checks below.
    ASSERT_TRUE(waitForScreen([&](const Picture& s) { return s.glyphAt(1, input + 1) == 219; }, "erased"));
    shown = lastSeen;
    EXPECT_EQ(shown.text(1, input, 1), "1");
    // The cell the cursor has left must be blank, with no second block behind it.
    EXPECT_EQ(shown.text(1, input + 2, 1), " ");
    EXPECT_EQ(shown.text(1, 1, static_cast<int>(promptText.size())), promptText);
}

using StartScreen = GameRun;

TEST_F(StartScreen, ShowsAfterTheAnswerInWhiteAndAKeyStartsPlay) {
    answerPrompt("1");
    ASSERT_FALSE(HasFatalFailure());
    const Picture shown = lastSeen;
    EXPECT_EQ(shown.textColour(1, 1, static_cast<int>(startScreenText.size())), paletteRgb(15));
    EXPECT_EQ(shown.row(2), "") << "the prompt is cleared away";
    // The start screen waits for the player.
    std::this_thread::sleep_for(300ms);
    // A fresh picture, since lastSeen dates from before the sleep and could not show that the
    // screen had moved on.
    EXPECT_EQ(look().row(1), startScreenText);
    tap(XK_space);
    EXPECT_TRUE(waitForText(1, 52, "Peta-blast"));
    EXPECT_TRUE(game.running());
}

TEST_F(StartScreen, AMouseButtonStartsPlayToo) {
    answerPrompt("1");
    ASSERT_FALSE(HasFatalFailure());
    // Button 3 is the right button in X11.
    click(3);
    EXPECT_TRUE(waitForText(1, 52, "Peta-blast"));
    EXPECT_TRUE(game.running());
}

}  // namespace
