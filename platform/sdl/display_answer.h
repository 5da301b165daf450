// Whether the display the window is to open on answers at all, asked before
// SDL_Init, which would wait for ever for one that does not, and the rest of
// the opening bounded by the same wait. Every function here is called on the
// window's service thread, while the window opens.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// How long a display has to answer.
inline constexpr std::chrono::seconds displayPatience{5};

enum class DisplayAnswer {
    answered,  // it is there: SDL may use it
    absent,    // nothing there (no server, refused): SDL may try another
    silent,    // it took the connection but said nothing within displayPatience
    closed,    // it took the connection and closed it without a word
    foreign,   // it answered, but not in its display system's protocol
};

// Whether the first bytes of an answer (at least one, at most
// answerBytesJudged) can begin the display system's own answer.
inline constexpr std::size_t answerBytesJudged = 8;
using ProtocolCheck = bool (*)(const unsigned char* answer, std::size_t size);

struct X11Screen {
    DisplayAnswer answer = DisplayAnswer::absent;
    // When it answered: the TrueColor visual the window is to take (0 for
    // none, with `refusal` saying why the screen cannot show the game).
    unsigned long visual = 0;
    std::string refusal;
};

// The X server of DISPLAY: first the opening of the X protocol on a socket of
// our own, answered within displayPatience (XOpenDisplay has no time limit);
// then, on a connection of the X library, the visual for the window: the
// screen's default visual if it is TrueColor, else a TrueColor visual of the
// screen's depth; each with at least 5 bits a colour, so that the palette
// shows true.
X11Screen checkX11Screen();

// The Wayland compositor of WAYLAND_DISPLAY: one round trip on a connection
// of its own.
DisplayAnswer checkWaylandDisplay();

// Sends `request` on a connection of our own (closed here) and waits at most
// displayPatience for any answer, which `speaks` judges; a connection that
// could not be made (negative) is absent.
DisplayAnswer answerTo(int connection, const void* request, std::size_t size, ProtocolCheck speaks);

// What the failure line says of a display, named by its variable, that is
// silent, closed or foreign (`system` names what it should have been).
std::string unansweredDisplay(DisplayAnswer answer, const char* variable, const char* system = "");

// A display can answer the first request and then fall silent (a hung
// server), and the X library's connection and SDL_Init then wait for ever:
// once the display of `variable` has answered a request sent at `asked`, the
// rest of the window's opening is watched from a thread of its own. Should
// it not be over by `asked` + displayPatience, the game ends there and then,
// with the failure line of a silent display and status 1 (with _exit: the
// service thread is stuck inside the X library or SDL).
void watchTheOpening(const char* variable, std::chrono::steady_clock::time_point asked);

// The window is open, or its opening has failed: the watch ends.
void endTheWatch();
