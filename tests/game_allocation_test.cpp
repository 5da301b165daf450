// Play allocates nothing: every new in this test binary is counted, and many
// frames of play with level changes and blasts must not add to the count.
#include <atomic>
#include <cstdlib>
#include <new>

#include "game_fixture.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Kept out of line so that the compiler does not pair a new-expression with
// the free inside and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

// The nothrow form too (GoogleTest 1.16 allocates its test cases with it),
// since its memory comes back through the delete below: with
// AddressSanitizer, whose own new would otherwise be paired with free.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

class AllocationTest : public GameTest {};

TEST_F(AllocationTest, CountingSeesAnAllocation) {
    const long before = allocations.load();
    int* volatile block = new int(5);  // volatile, so the pair is not optimised away
    delete block;
    EXPECT_EQ(allocations.load() - before, 1);
}

TEST_F(AllocationTest, PlayAllocatesNothingAfterThePrompt) {
    constexpr int frames = 1000;
    long afterPrompt = -1;
    int pointerX = 320;
    int pointerY = 240;
    scriptFromWindowOpen(
        [] {
            typeAnswer("1");
            scripted::closeRequested();
        },
        [&] {
            if (game.difficulty == 0) return;
            if (afterPrompt < 0) afterPrompt = allocations.load();
            // A level screen: let go of the button and ask to close it.
            if (levelScreenPages()) {
                scripted::setPointer(pointerX, pointerY, 0);
                if (scripted::queuedKeyCount() == 0) scripted::closeRequested();
            }
        });
    startUp();

    int played = 0;
    int blasts = 0;
    const unsigned firstLevel = game.level;
    double lastBlast = game.lastBlastTime;
    for (; played < frames; ++played) {
        // Enough MegaChow that the bites never end the game and the early
        // frames finish one level after another; a level is then finished
        // every 250 frames.
        if (game.megaChow < 100000) game.megaChow = 100000;
        if (played % 250 == 249) game.megaChow = game.levelTarget;
        // Feeding on the first pellet, the left button held for the blast.
        pointerX = game.chow[0].x;
        pointerY = game.chow[0].y;
        scripted::setPointer(pointerX, pointerY, 1);
        scripted::advanceClock(0.02);
        try {
            runFrame();
        } catch (const scripted::ProgramEnded&) {
            break;
        }
        if (game.lastBlastTime != lastBlast) ++blasts;
        lastBlast = game.lastBlastTime;
    }
    const long duringPlay = allocations.load() - afterPrompt;

    ASSERT_GE(afterPrompt, 0);
    EXPECT_EQ(duringPlay, 0);
    EXPECT_EQ(played, frames);
    EXPECT_GE(game.level, firstLevel + 80);
    EXPECT_GE(blasts, 4);
}

}  // namespace
