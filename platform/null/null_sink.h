// The null back end's screen: a pixel sink into memory that keeps the shown
// page as a window would show it, one output pixel per picture pixel. A new
// back end puts its window system's pixels here.
#pragma once

#include <cstdint>
#include <vector>

#include "backend_calls.h"

// The screen's size in pixels.
inline constexpr int nullScreenWidth = 640;
inline constexpr int nullScreenHeight = 480;

// Called on the service thread by the refresh schedule: shows the shown
// page, first telling the shared code the time on the touches' clock.
void showNullPage();

// Called from any thread: the screen as last put, 0x00RRGGBB words row by
// row; empty before the first showing.
std::vector<std::uint32_t> nullScreen();
