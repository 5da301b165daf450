// Random numbers, the key queue and the input state as the game polls them.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "graphics.h"
#include "scripted.h"
#include "services.h"

namespace {

// Checks the random numbers, the key queue, key states, the pointer and the ending of the program
// through the calls the game makes, with the scripted helpers standing in for player, clock and
// window. Each test begins with scripted::reset(). Draws share one generator, so a test seeds
// before it draws, and it gets its expected sequence by recording draws, seeding again and
// comparing, not from written-out numbers.
class Services : public ::testing::Test {
protected:
    void SetUp() override { scripted::reset(); }
};

std::vector<double> draws(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(randomUnit());
    return values;
}

// Scaling by 32768, a power of two, is exact in a double, so the product is whole only when the
// value is a multiple of 1/32768.
TEST_F(Services, RandomUnitsAreFifteenBitFractionsBelowOne) {
    seedRandom(12345);
    std::set<double> distinct;
    for (double u : draws(20000)) {
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        EXPECT_EQ(u * 32768, static_cast<int>(u * 32768));
        distinct.insert(u);
    }
    // 20000 even draws from 32768 values would give about 15000 different ones, so 10000 leaves a
    // wide margin.
    EXPECT_GT(distinct.size(), 10000u);
}

TEST_F(Services, TheSameSeedGivesTheSameSequence) {
    seedRandom(77);
    const std::vector<double> first = draws(10);
    seedRandom(77);
    EXPECT_EQ(draws(10), first);
    seedRandom(78);
    EXPECT_NE(draws(10), first);
}

// Truncation and rounding down differ only below zero: -5.7 must act as -5, not -6. The last seed
// is 2^32 + 77, whose low 32 bits are 77.
TEST_F(Services, SeedsAreTruncatedTowardZero) {
    seedRandom(77);
    const std::vector<double> whole = draws(5);
    seedRandom(77.9);
    EXPECT_EQ(draws(5), whole);
    seedRandom(-5);
    const std::vector<double> negative = draws(5);
    seedRandom(-5.7);
    EXPECT_EQ(draws(5), negative);
    // Seeds beyond 32 bits are cut to 32 bits rather than failing.
    seedRandom(4294967296.0 + 77);
    EXPECT_EQ(draws(5), whole);
}

TEST_F(Services, SeedingDropsOneValue) {
    seedRandom(9);
    const std::vector<double> sequence = draws(3);
    seedRandom(9);
    scripted::scriptRandom({});
    EXPECT_EQ(randomUnit(), sequence[0]);
    // A seed of -1 takes the clock's reading instead.
    scripted::setClock(4321.75);
    // The clock reads 4321.75, which is truncated like any other seed, hence the comparison with
    // 4321.
    seedRandom(-1);
    const std::vector<double> fromClock = draws(3);
    seedRandom(4321);
    EXPECT_EQ(draws(3), fromClock);
}

TEST_F(Services, ScriptedValuesComeFirst) {
    seedRandom(5);
    const std::vector<double> own = draws(2);
    seedRandom(5);
    // Scripted numbers are divided by 32768, so 16384 reads as 0.5. They use up nothing of the
    // seeded sequence: the fourth draw is still own[0].
    scripted::scriptRandom({0, 16384, 32767});
    EXPECT_EQ(draws(5), (std::vector<double>{0.0, 0.5, 32767 / 32768.0, own[0], own[1]}));
}

TEST_F(Services, KeyQueueDropsTheOldestWhenFull) {
    scripted::typeText("abcdefghijklmnopq");  // 17 codes into 15 places
    std::string read;
    // A length of 0 means the queue is empty and ends the loop.
    for (KeyText key = readKeyCode(); key.length > 0; key = readKeyCode()) read += key.text();
    EXPECT_EQ(read, "cdefghijklmnopq");
    EXPECT_EQ(readKeyCode().length, 0);
}

TEST_F(Services, ExtendedKeysAndTheCloseRequestReadAsTwoCharacters) {
    scripted::typeExtended('H');
    scripted::closeRequested();
    scripted::typeCode(13);
    // The hex escape stops at H, which is no hex digit, so the literal is two characters: 0xFF and
    // the key's letter.
    EXPECT_EQ(readKeyCode().text(), "\xFFH");
    EXPECT_EQ(readKeyCode().text(), closeRequestText);
    EXPECT_EQ(readKeyCode().text(), "\r");
}

TEST_F(Services, KeyStatesOutsideTheScanRangeReadUp) {
    scripted::setKey(1, true);
    scripted::setKey(127, true);
    EXPECT_EQ(isKeyDown(1), -1);
    EXPECT_EQ(isKeyDown(127), -1);
    EXPECT_EQ(isKeyDown(2), 0);
    EXPECT_EQ(isKeyDown(128), 0);
    EXPECT_EQ(isKeyDown(-1), 0);
    scripted::focusLost();
    EXPECT_EQ(isKeyDown(1), 0);
}

TEST_F(Services, PointerOffTheWindowReadsMinusOneEverywhere) {
    const MouseReading start = readMouse();
    EXPECT_EQ(start.x, -1);
    EXPECT_EQ(start.buttons, -1);
    scripted::setPointer(320, 240, 1);
    const MouseReading on = readMouse();
    EXPECT_EQ(on.x, 320);
    EXPECT_EQ(on.y, 240);
    EXPECT_EQ(on.buttons, 1);
    scripted::setPointerOff();
    const MouseReading off = readMouse();
    EXPECT_TRUE(off.x == -1 && off.y == -1 && off.wheel == -1 && off.buttons == -1);
}

TEST_F(Services, EndProgramAndTheMissingWindowAreSeen) {
    scripted::failWindowWith("no display here");
    EXPECT_EQ(setScreenMode(640, 480, 8, 2, 0, 0), 1);
    testing::internal::CaptureStderr();
    // Starts at a value no ending gives here, so a return without the exception fails the check
    // below.
    int code = -1;
    try {
        endWithoutWindow();
    } catch (const scripted::ProgramEnded& ended) {
        code = ended.code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot open the game window: no display here\n");
    EXPECT_EQ(setScreenMode(640, 480, 8, 2, 0, 0), 0);
    EXPECT_TRUE(scripted::windowOpen());
    EXPECT_EQ(scripted::windowTitle(), "scripted_tests");
    EXPECT_THROW(endProgram(0), scripted::ProgramEnded);
    EXPECT_FALSE(scripted::windowOpen());
}

}  // namespace
