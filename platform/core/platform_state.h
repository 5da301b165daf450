// The one record of the shared platform code: the two pages, the page choice,
// the text settings and the input state. Only the shared code sees it; a back
// end reaches it through the functions of backend_calls.h.
#pragma once

#ifndef MEGACHOW_SHARED_PLATFORM
#error "the platform record is the shared code's own: a back end uses backend_calls.h"
#endif

#include <cstddef>
#include <cstdint>

#include "graphics.h"
#include "key_codes.h"
#include "present.h"

inline constexpr int keyQueueCapacity = 15;

// One key-queue entry: a plain character code, or an extended key whose text
// is character 255 followed by the letter.
struct QueuedKey {
    std::uint8_t extended;  // 1 for character 255 + letter
    std::uint8_t code;
};

// One key as the game sees it. A press is reported as held until the game
// has looked at it once (or, in play, a frame has gone by), however soon the
// key comes up again; a modifier
// (Shift, Ctrl, Alt, the logo keys) is held back while it is down alone, as
// it may begin a chord with a window shortcut.
enum class KeyState : std::uint8_t {
    up,
    heldBack,        // a modifier down alone: not reported yet
    spent,           // a modifier that began a window shortcut: never reported
    pressedUnseen,   // held, and not yet looked at
    held,            // held, and looked at
    releasedUnseen,  // up again before the game looked: held for one look
};

// The finger that moves the ring, as touch_gestures.cpp keeps it: the ring
// moves by the finger's own way across the output, as on a touchpad.
struct TouchState {
    bool down;              // a finger moves the ring: the one of this id
    long long id;
    double startX;          // where it came down, in output pixels
    double startY;
    double lastX;           // where it was last
    double lastY;
    double pixelsPerPoint;  // output pixels to the machine's unit of length, as it came down
    double downSeconds;     // when it came down, on the machine's clock of its touches
    bool dragged;           // it went further than the slop from where it came down
    bool ringPlaced;        // a touch has put the ring at ringX, ringY picture pixels
    double ringX;
    double ringY;
    bool tapHeld;           // a tap's left button is down since tapSeconds
    double tapSeconds;
};

struct InputState {
    bool usagesDown[hidUsage::count];  // the machine's keys down, by USB HID usage
    bool downWhenFocusLost[hidUsage::count];  // down as the focus went, and not seen up since
    KeyState keys[scanCodeCount];
    QueuedKey queue[keyQueueCapacity];
    int queueFirst;
    int queueLength;
    MouseReading mouse;  // as readMouse reports it (buttons still held for a look), -1s when off the window
    bool pointerOver;    // the pointer over the active window, at pointerX, pointerY
    int pointerX;
    int pointerY;
    int wheel;           // notches turned since the window opened
    int buttonsHeld;     // the buttons down now
    int buttonsUnseen;   // buttons pressed that no frame has yet taken at its first look
    int buttonsTaken;    // buttons pressed that this frame's first look took: reported until its flip
    bool frameLooked;    // the pointer looked at since the last page choice
    PictureArea picture;  // the picture's place in the output as last shown; none (width 0) before
    bool mouseOverOutput;  // the machine's pointer over the output at mouseX, mouseY output pixels
    int mouseX;
    int mouseY;
    int mouseButtons;
    bool fingerHasPointer;  // a finger moved the ring since the mouse last moved, pressed or went
    TouchState touch;
};

// Aligned to, and as large as, one 2 MiB huge page, so that both pages can
// lie on one (see platform_state.cpp). A Windows program file cannot align
// its data to more than 8192 bytes, and Windows gives large pages only to
// programs with the privilege to lock memory, never to a program's own data:
// there the record is aligned to a small page of 4 KiB.
inline constexpr std::size_t hugePageBytes = std::size_t{1} << 21;
#if defined(_WIN32)
inline constexpr std::size_t recordAlignment = std::size_t{1} << 12;
#else
inline constexpr std::size_t recordAlignment = hugePageBytes;
#endif

struct alignas(recordAlignment) PlatformState {
    std::uint8_t pages[2][pageBytes];
    int workPage;
    int shownPage;
    int showingPage;  // the page the window's service thread is showing, or -1
    int textRow;     // 1 to 60
    int textColumn;  // 1 to 80
    int textColour;
    InputState input;
};

// The one record. The page choice, the page being shown and the input state
// are read and written under serviceLock. The pixels of the page not shown
// and the text settings are the game thread's own: the window's service
// thread reads neither, so they go without the lock (and the shown page's
// pixels are kept off by page_showing.h).
extern PlatformState platform;

// Called when the window opens: both pages 0 and blank, cursor at row 1,
// column 1, text colour 15. Leaves the input state alone. Caller holds the lock.
void resetPageState();

// Called by setPages with the lock held, at each flip between two pages in
// play: a key that came up before the game looked at it has had its look, as
// play looks at the keys once a frame; only the waiting screens, which flip
// no page, keep it for as long as they take to look.
void forgetUnseenReleases();

// Called by setPages with the lock held, at every page choice: the frame
// that took a press at its first look has had it, every look of it alike.
void forgetButtonsTaken();

// The pixels of the page being drawn on. Called by the drawing code.
inline std::uint8_t* workPixels() { return platform.pages[platform.workPage]; }
