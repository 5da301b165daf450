// PNG files read back with libpng, for the icon tests.
#pragma once

#include <string>
#include <vector>

#include "x11_session.h"

// Reads an 8-bit RGB picture of any PNG file, row by row; an empty picture
// (width and height 0) when the file is missing or no PNG.
std::vector<Rgb> loadPng(const std::string& path, int& width, int& height);
