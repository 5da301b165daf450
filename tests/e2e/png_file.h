// Pictures of the window as PNG files: for a person to look at a failed check,
// and for the game's screenshot. Written without compression, so that no
// library is needed.
#pragma once

#include <string>
#include <vector>

#include "x11_session.h"

// Writes width x height pixels, row by row, as an 8-bit RGB PNG; false on failure.
bool savePng(const std::string& path, const std::vector<Rgb>& pixels, int width, int height);
