// The game window: two 8-bit pages, drawing, text, keys and mouse.
//
// Every function here is called by the game thread only. Drawing and text go
// to the work page; the window shows the shown page. The calls take the one
// lock that the window's service thread shares, so the polled functions
// (isKeyDown, readMouse, readKeyCode) always report the current state; only
// drawing on a page the window is not showing goes without it, as the service
// thread never reads that page.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 480;
inline constexpr int pageBytes = screenWidth * screenHeight;  // one page, a byte a pixel
inline constexpr int textColumns = 80;
inline constexpr int textRows = 60;
inline constexpr int textCellSize = 8;  // pixels a side of one text cell
inline constexpr int scanCodeCount = 128;  // the keys isKeyDown tells about: 0 to 127

// Called once at start-up: opens the window (width x height pixels, depth bits
// per pixel, the number of pages; the last two arguments pick a windowed mode
// and the default refresh and are kept for the caller's record). Returns 0 when
// the window is open, 1 when no window could be opened.
int setScreenMode(int width, int height, int depth, int pages, int windowed, int refresh);

// Called by the frame loop and the full-screen messages: 0 or 1 picks the page
// drawn into and the page shown, -1 keeps one as it is; both negative mean 0, 0.
void setPages(int work, int visible);

// Called before each frame and each full-screen message: the work page becomes
// colour 0 and the text cursor goes to row 1, column 1.
void clearScreen();

// Called by the renderer: a one-pixel outline of a full circle of radius r in
// colour c. Real values are rounded half away from zero; off-page pixels are
// skipped. Radius 0 is one pixel; a negative radius draws nothing.
void drawCircle(double x, double y, double r, int colour);

// Called by the renderer: every pixel between the two corners, both included,
// corners in any order, clipped to the page. Real values rounded as above.
void fillBox(double x1, double y1, double x2, double y2, int colour);

// Called by the renderer: the foreground colour of later text. The background
// stays 0. The colour lasts until it is set again; it starts at 15.
void setTextColour(int colour);

// Called before printing: the cell of the next character, rows 1 to 60 and
// columns 1 to 80. A value below 1 keeps that coordinate.
void setTextCursor(int row, int column);

// Called for every text on screen: each character fills its 8 x 8 cell, glyph
// in the text colour, the rest in colour 0. The cursor wraps after column 80;
// LF, CR or CR LF, and then endLine, start the next row. Past row 60 the work
// page scrolls up one text row.
void printText(std::string_view text, bool endLine);

// Called for numbers on screen: a blank (or "-" when negative), then the digits.
void printInteger(std::int32_t value, bool endLine);

// Polled by the game: -1 while the key of this PC set-1 scan code is held
// (Escape is 1), 0 otherwise and for codes outside 0 to 127.
int isKeyDown(int scanCode);

struct MouseReading {
    int x;        // window pixels, or -1
    int y;        // window pixels, or -1
    int wheel;    // wheel notches turned since the window opened, or -1
    int buttons;  // bit 0 left, bit 1 right, bit 2 middle, or -1
};

// Polled by the game: the pointer. All four values are -1 while the pointer is
// off the window or the window is not the active one.
MouseReading readMouse();

// Called once when play begins: hides the system pointer over the window.
void hideMousePointer();

// One entry of the key queue as text: empty, one character, or character 255
// followed by a letter for cursor and function keys and the close request.
struct KeyText {
    char chars[2];
    int length;

    std::string_view text() const { return std::string_view(chars, static_cast<std::size_t>(length)); }
};

// The character codes of the keys that type no character of their own.
inline constexpr std::uint8_t enterKeyCode = 13;
inline constexpr std::uint8_t backspaceKeyCode = 8;
inline constexpr std::uint8_t tabKeyCode = 9;
inline constexpr std::uint8_t escapeKeyCode = 27;

// The text readKeyCode gives when the window's close button was pressed.
inline constexpr std::string_view closeRequestText = "\xFF" "X";

// Polled by the level screens and the typed line: takes the oldest entry of the
// 15-entry key queue (the oldest is dropped when it is full), or empty text.
KeyText readKeyCode();
