// The scripted back end: the same pages, drawing and text as the window, with
// the clock, the pointer, the keys, the key queue and the random numbers set by
// a test, the pages readable as pixels and the end of the program observable.
//
// A test sets the machine up (reset, then the set* calls), may install a poll
// hook that runs at every clock reading and input poll to play its script, and
// runs game code. endProgram throws ProgramEnded; a poll budget, when set,
// throws ScriptExhausted instead of letting a wait spin for ever.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "backend_calls.h"

namespace scripted {

// Thrown by endProgram (and by the no-window exit, with code 1).
struct ProgramEnded {
    int code;
};

// Thrown when the poll budget runs out: the game waited for input the script never gave.
struct ScriptExhausted {};

// A fresh machine: both pages 0, cursor at row 1 column 1, colour 15, no key
// held, empty queue, pointer off the window, fake clock at startClock not moving,
// generator seeded 0, window closed, pointer shown, no hook, no budget.
void reset();

// Where the fake clock stands after reset, in seconds.
inline constexpr double startClock = 1000.0;

// The clock. The fake clock reads `seconds` and moves on by `step` after each
// reading; the typed line's pauses move it by their length. With the real
// clock on, readings come from the machine's clock instead.
void setClock(double seconds);
void setClockStep(double step);
void advanceClock(double seconds);
void useRealClock(bool real);
double clockNow();          // the value the next reading will give, not counted
long clockReadingCount();   // readings since reset

// The pointer, inside the active window at (x, y) with these button bits.
void setPointer(int x, int y, int buttons);
// The pointer off the window (or the window inactive): readMouse gives -1s.
void setPointerOff();

// A finger on the window, as a touchscreen passes it in: at (x, y) output
// pixels (the picture's own, until a showing places the picture in another
// output), `pixelsPerPoint` of them to a unit of length, at `seconds` on the
// touches' clock; touchEnded says whether it was a tap. touchTimeNow is that
// clock at a showing.
void touchBegan(long long id, double x, double y, double seconds, double pixelsPerPoint = 1);
void touchMoved(long long id, double x, double y, double seconds);
bool touchEnded(long long id, double x, double y, double seconds);
void touchCancelled(long long id);
void touchTimeNow(double seconds);

// Key states by set-1 scan code, and the key queue.
void setKey(int scanCode, bool held);
// The machine's keys, by USB HID usage, and typed UTF-8 text, as a window
// back end passes them in.
void keyDown(int usage, KeyModifiers modifiers = {}, char letter = 0, bool repeat = false);
void keyUp(int usage);
void textTyped(const char* text);
// Whether a press is the window's fullscreen switch, taken, as a window back
// end asks before keyDown.
bool fullscreenShortcutTaken(int usage, KeyModifiers modifiers);
void desktopShortcutTaken();             // the desktop takes the keyboard (Alt+Tab)
void focusLost();                        // the window loses the focus: keys released, pointer off
void focusBackWithEveryKeyUp();          // the focus back, the machine saying every key is up
void typeCode(std::uint8_t code);        // one plain character code
void typeExtended(std::uint8_t letter);  // character 255 and the letter
void typeText(std::string_view text);    // each byte as a plain code
void closeRequested();                   // the close button: 255 and "X"
int queuedKeyCount();

// The next 15-bit values of the random generator, before its own sequence.
void scriptRandom(std::initializer_list<int> values);
void scriptRandom(const int* values, int count);

// The window: the next setScreenMode fails with this reason when set.
void failWindowWith(std::string_view reason);
bool windowOpen();
std::string windowTitle();
bool pointerHidden();

// The script: called at every clock reading, pause and input poll.
void onPoll(std::function<void()> hook);
void setPollBudget(long polls);  // 0 means no limit
long pollCount();

// The pages.
int workPage();
int shownPage();
std::uint8_t pixel(int page, int x, int y);
const std::uint8_t* pageData(int page);
int textColour();
int textRow();
int textColumn();

// The characters (code-page-437 codes) of `length` cells from (row, column) on
// a page, read back from the pixels by their glyph shapes; a cell that matches
// no glyph reads as '?'. Blank cells read as spaces.
std::string textAt(int page, int row, int column, int length);
// The foreground colour of a text cell: its first non-zero pixel, or 0.
int cellColour(int page, int row, int column);

}  // namespace scripted
