// What a back end may call in the shared platform code: the only way it
// reaches the shared state. Input goes in as the machine gives it, and the
// shared code decodes it; the shown page comes out through the back end's
// pixel sink. Each function takes the shared lock for itself and returns
// with it released, so a back end never holds it; call these from one
// thread: the window's service thread, or the game thread where a back end
// has no other (the scripted one, from backendPoll).
#pragma once

#include <cstdint>

#include "graphics.h"
#include "present.h"

// ---- Input, from the thread that takes it in, as the machine gives it ----

// The modifiers down at a key press, as the machine reports them.
struct KeyModifiers {
    bool ctrl;
    bool alt;
    bool numLock;  // the keypad types digits
};

// A key down, by its USB HID usage on the keyboard page (SDL's scancodes are
// these; a browser's KeyboardEvent.code names them), `repeat` when the
// machine repeats a key held. `letter` is the character the key types on the
// player's keyboard layout, for Ctrl with a letter (of either case), or 0. The key is held, as its set-1 scan
// code, while it or any key sharing the code is down (both Ctrl keys, keypad 8
// and the up arrow). A press is reported to the game until it has looked at
// the key once (or, in play, a frame has gone by), however soon the release
// follows. A modifier (Shift, Ctrl, Alt, the logo keys) down alone is held
// back: reported when another key of the game goes down while it is held, or,
// pressed and released alone, on its release. Every press, repeats too, puts
// on the key queue what it types that is not text: Enter, Backspace, Tab and
// Escape as their codes, cursor and function keys as character 255 and
// their set-1 code (F11 0x85, F12 0x86; the keypad's while Num Lock is off),
// Ctrl with a letter as codes 1 to 26.
void keyDown(int usage, bool repeat, KeyModifiers modifiers, char letter);

// The key of this usage up.
void keyUp(int usage);

// Text typed, in UTF-8: each character onto the key queue as its code-page-437
// character (one it lacks is dropped), the oldest entry dropped when it is full.
void textTyped(const char* utf8);

// Asked at each key press, before keyDown: whether it is the window's
// fullscreen switch, F11 or Alt with either Enter, which the game never sees.
// Ctrl held too makes Alt+Enter a plain Enter: many systems report AltGr as
// Ctrl with Alt, and AltGr+Enter types Enter (as it does where AltGr is a
// key of its own). When it is the switch the shared code has taken it, and
// the modifiers held back now never reach the game (nor the Alt of
// Alt+Enter); the back end passes the key on no further, and switches
// fullscreen unless the press is a repeat.
bool fullscreenShortcutTaken(int usage, KeyModifiers modifiers);

// The desktop took the keyboard for a shortcut of its own, such as a window
// manager's Alt+Tab (on X, its grab of the keyboard): the modifiers held back
// now never reach the game, even where the focus stays with the window.
void desktopShortcutTaken();

// The window lost the focus: every key released, the pointer off. A key down
// as the focus went has had its press: the first report of it down again
// (a machine reports a key still held when the focus comes back) is taken as
// that key still held, never reported, nor its release.
void focusLost();

// The focus came back with every key up, as the machine says: the keys down
// as it went were let go while it was away, and their next press is a press.
// Where a machine cannot say so, a key let go while the focus was away and
// pressed again first thing after it came back is missed once.
void focusBackWithEveryKeyUp();

// The window's close button: 255 and "X" onto the key queue.
void closeRequested();

// The pointer over the active window at (x, y) pixels of its output (those
// the sink's take reports the size of), with these buttons down (bit 0 left,
// 1 right, 2 middle): the game reads the picture pixel under it, and off the
// picture (over a bar) none; mapped again when the picture's place changes.
// A button pressed is reported until the game has looked at the pointer once,
// however soon it comes up again.
void setPointer(int x, int y, int buttons);

// The pointer off the window, or the window not the active one: all -1.
void setPointerOff();

// A finger on the output, as the machine reports it: at (x, y) output
// pixels, `seconds` on the machine's own clock of its touches (the same for
// touchTimeNow), with the touch's id. The first finger down moves the ring by
// its own way across the output, as on a touchpad, from wherever the ring is
// (the picture's middle at the first touch), so that it never hides the ring
// and every edge can be reached from the bars; lifted, it leaves the ring
// where it is. A touch that comes up within 0.3 s having gone no further than
// 10 of the machine's units of length (`pixelsPerPoint` output pixels each:
// a CSS pixel, a window's unit) is a tap: the left button, held 0.1 s. A
// finger that comes down while another is down does nothing. touchEnded says
// whether the touch was a tap.
void touchBegan(long long id, double x, double y, double pixelsPerPoint, double seconds);
void touchMoved(long long id, double x, double y, double seconds);
bool touchEnded(long long id, double x, double y, double seconds);

// A touch taken back by the machine (a gesture of its own): no tap.
void touchCancelled(long long id);

// At each showing, by a back end that passes touches in: the time on the
// clock of its touches, so that a tap's button comes up when it has been held.
void touchTimeNow(double seconds);

// The wheel turned by notches, away from the player positive: counted
// whether or not the pointer is over the window.
void wheelTurned(int notches);

// ---- Showing a page, from the window's service thread ----

// What a back end's service thread gives the shared refresh schedule: the
// two things of the machine's own that the schedule needs.
struct WindowService {
    // Shows the shown page now (showShownPage through the back end's sink).
    void (*show)();
    // Takes in the machine's events, waiting for the first at most `seconds`
    // (0: only those already come), passing them in through the calls above;
    // false once the service is to end.
    bool (*takeEvents)(double seconds);
};

// Called on the window's service thread once the window is open; returns
// when takeEvents says to end. Shows the shown page at once, then at least
// every 10 ms from the start of the last showing; new input taken in is
// shown with the first page the game flips after polling it (waiting at most
// 2 ms for that flip), but no sooner than 2 ms after the last showing.
void serveWindow(const WindowService& service);

// Changes of the input state taken in so far, a count that wraps.
std::uint32_t inputChangeCount();

// Whether the shown page holds the input of this change count: flipped once
// the game has flipped to a page it drew after polling that input; notYet
// before; noFlipComing while the game draws on the shown page itself (the
// prompt and the level and game-over screens), where no flip will come.
enum class InputShown { notYet, flipped, noFlipComing };
InputShown inputShown(std::uint32_t changeCount);

// A back end's pixels for showing pages in: its pixel format and palette
// packing, where the rows go, and what it does once they are drawn. The
// shared code keeps the page as last shown through it and draws only the
// rows that changed.
struct SinkPixels {
    void* pixels;  // 32-bit pixel words; null when there are none to draw into this time
    int pitch;     // bytes from one row to the next
    int width;     // the output's size in pixels: the shared code places the picture in it
    int height;
    bool renewed;  // new pixels (black), or their picture lost: everything drawn and put
};

struct SinkRect {
    int x;
    int y;
    int width;
    int height;
};
inline constexpr int sinkRectLimit = 16;  // the rectangles a showing puts at most

struct PixelSink {
    // A palette colour as one of the output's pixel words.
    std::uint32_t (*colour)(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // At the start of each showing: the pixels to draw into.
    SinkPixels (*take)();
    // Null where page rows are drawn straight into the pixels: else it draws
    // them, with the palette as `colour` packs it, as presentPageRows would.
    void (*drawRows)(const std::uint8_t* page, const std::uint32_t* colours, PictureArea area, int firstRow,
                     int rowCount);
    // After every showing, once the page has been read: puts these output
    // rectangles on the screen (`whole`: all of the output); none when
    // nothing changed.
    void (*put)(const SinkRect* rects, int count, bool whole);
    // How the picture is placed in this output.
    PicturePlacing placing = PicturePlacing::wholeMultiple;
    // Null where the pixels are all of the output, the picture drawn at its
    // place in them. Else they hold the picture alone, at its own size, and
    // the sink draws it where this says (the browser's canvas enlarges it on
    // the graphics processor): called before a showing whenever the place
    // changes; the rectangles put are then the picture's own.
    void (*placed)(PictureArea area) = nullptr;
};

// Called at each refresh: places the picture in the sink's output and shows
// the shown page through the sink. At a whole multiple only the bands of rows
// that changed since its last showing are drawn and put; in a large window
// most of a refresh's cost is in the pixels.
void showShownPage(const PixelSink& sink);
