// The one lock that the window's service thread shares with every drawing and
// input call. It is a ticket lock: a thread that waits is served in the order
// it came, so a game thread that polls in a tight loop, unlocking and locking
// again at once, cannot starve the service thread's refresh. Only the shared
// code takes it; the functions a back end calls take it for themselves.
#pragma once

#ifndef MEGACHOW_SHARED_PLATFORM
#error "the lock is the shared code's own: a back end uses backend_calls.h"
#endif

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

class ServiceLock {
public:
    void lock() {
        const std::uint32_t ticket = next_.fetch_add(1, std::memory_order_relaxed);
        int spins = 0;
        while (serving_.load(std::memory_order_acquire) != ticket) {
            if (++spins > 100) {
                std::this_thread::yield();
            } else {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
        }
    }

    void unlock() {
        serving_.store(serving_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

private:
    std::atomic<std::uint32_t> next_{0};
    std::atomic<std::uint32_t> serving_{0};
};

extern ServiceLock serviceLock;

using ServiceGuard = std::lock_guard<ServiceLock>;
