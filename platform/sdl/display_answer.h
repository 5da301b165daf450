// Whether the display the window is to open on answers at all, asked before
// SDL_Init, which would wait for ever for one that does not. Every function
// here is called on the window's service thread, before SDL is started.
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
};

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
// displayPatience for any answer; a connection that could not be made
// (negative) is absent.
DisplayAnswer answerTo(int connection, const void* request, std::size_t size);
