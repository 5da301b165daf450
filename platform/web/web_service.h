// The page's service: on the page's main thread, as a window's service
// thread is on the desktop, it takes in keys, the pointer and the focus and
// shows the shown page at each animation frame. Each function here runs on
// the page's main thread at the game thread's request from backend.h's.
#pragma once

#include <string_view>

// From backendOpenWindow: 1 when the page shows the game and takes its
// input, 0 when it cannot (pageFailure says why).
int openPage();
std::string_view pageFailure();

// From backendHidePointer.
void hidePagePointer();

// From backendEnd: shows the last page, stops taking input and showing, and
// puts the ending line on the page.
void endPage(int code);
