// The window's service thread converts the shown page without holding the
// lock. Drawing and page flips keep off a page while it is being shown, and
// drawing on the other page goes on meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "backend_calls.h"
#include "scripted_readers.h"
#include "graphics.h"
#include "scripted.h"

namespace {

using namespace std::chrono_literals;

class Showing : public ::testing::Test {
protected:
    void SetUp() override { scripted::reset(); }
    void TearDown() override {
        if (shower.joinable()) shower.join();
    }

    // Shows the shown page from another thread, as the service thread does,
    // holding it until told to let go, or for `hold` at most; returns once it
    // is marked.
    void showFor(std::chrono::milliseconds hold) {
        shower = std::thread([this, hold] {
            beginShowingPage();
            showing = true;
            const auto until = std::chrono::steady_clock::now() + hold;
            while (!letGo && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            released = true;
            endShowingPage();
        });
        while (!showing) std::this_thread::yield();
    }

    std::thread shower;
    std::atomic<bool> showing{false};
    std::atomic<bool> letGo{false};
    std::atomic<bool> released{false};
};

// The showing is held until the drawing is done, however slow the machine:
// a drawing that waited for it would wait the whole five seconds.
TEST_F(Showing, DrawingOnThePageNotShownGoesOnWhileTheOtherIsShown) {
    setPages(0, 1);
    showFor(5000ms);
    clearScreen();
    drawCircle(100, 100, 6, 40);
    fillBox(0, 0, 3, 3, 44);
    printText("A", false);
    EXPECT_FALSE(released) << "drawing waited for the showing of the other page";
    letGo = true;
    EXPECT_EQ(scripted::pixel(0, 94, 100), 40);
    EXPECT_EQ(scripted::pixel(0, 20, 20), 0);
    EXPECT_EQ(scripted::pixel(1, 94, 100), 0);
}

TEST_F(Showing, DrawingOnTheShownPageWaitsUntilTheShowingEnds) {
    setPages(0, 0);  // a level screen draws on the page it shows
    showFor(100ms);
    drawCircle(100, 100, 6, 40);
    EXPECT_TRUE(released);
    EXPECT_EQ(scripted::pixel(0, 94, 100), 40);
}

TEST_F(Showing, AFlipOntoThePageBeingShownWaitsUntilTheShowingEnds) {
    setPages(0, 1);
    showFor(100ms);
    setPages(1, 0);
    EXPECT_TRUE(released);
    drawCircle(100, 100, 6, 40);
    EXPECT_EQ(scripted::pixel(1, 94, 100), 40);
}

}  // namespace
