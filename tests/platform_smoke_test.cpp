/*
 * Prints one word on a reset screen and reads it back.
 */
#include <gtest/gtest.h>
#include "graphics.h"
#include "scripted.h"
TEST(Smoke, Text) { scripted::reset(); printText("Hello", true); EXPECT_EQ(scripted::textAt(0,1,1,5), "Hello"); }
