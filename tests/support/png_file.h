// Pictures of the window as PNG files, with libpng: written for a person to
// look at a failed check, read back for the icon tests.
#pragma once

#include <string>
#include <vector>

#include "x11_session.h"

// Writes width x height pixels, row by row, as an 8-bit RGB PNG; false on failure.
bool savePng(const std::string& path, const std::vector<Rgb>& pixels, int width, int height);

// Reads an 8-bit RGB picture of any PNG file, row by row; an empty picture
// (width and height 0) when the file is missing or no PNG.
std::vector<Rgb> loadPng(const std::string& path, int& width, int& height);
