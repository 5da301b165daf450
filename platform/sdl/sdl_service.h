// The window back end's service thread, as others see it from outside.
#pragma once

// Its name, as top -H, a debugger and the window's cost measurement show it.
inline constexpr const char* serviceThreadName = "megachow-window";
