// Too little memory, named for what it is.
#include "sdl_memory.h"

#if !defined(_WIN32)
#include <sys/resource.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>

namespace {

// The least address space in which the window has been seen to open and
// play on X (ulimit -v 51000, 50 MiB: SDL 2.26 and Xvfb at 1024 x 768), with
// room for a larger screen's pixels. Below it SDL's and the X library's own allocations fail
// in ways that name nothing (a crash, a lost display, glibc's "Unexpected
// error."), depending on the limit: the game says why before it starts them.
#if !defined(_WIN32)
constexpr rlim_t leastAddressSpace = rlim_t{64} << 20;
#endif

constexpr const char* notEnoughMemoryText = "not enough memory: ";

std::terminate_handler otherwise = nullptr;

// What an exception that ends the program says of memory, or null when it
// is no failure of memory.
const char* memoryFailureOf(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        return "an allocation failed";
    } catch (const std::system_error& error) {
        // std::thread's failure to start one: pthread_create's EAGAIN (its
        // stack cannot be mapped) or ENOMEM.
        if (error.code() == std::errc::resource_unavailable_try_again ||
            error.code() == std::errc::not_enough_memory) {
            return "a thread cannot start";
        }
    } catch (...) {
    }
    return nullptr;
}

// Ends at once, as a lost display does: the other thread may hold the lock,
// so no exit handler or destructor may run.
[[noreturn]] void endForTooLittleMemory() {
    const std::exception_ptr thrown = std::current_exception();
    const char* what = thrown ? memoryFailureOf(thrown) : nullptr;
    if (what == nullptr) {
        if (otherwise != nullptr) otherwise();
        std::abort();
    }
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%s%s\n", notEnoughMemoryText, what);
    if (length > 0 && write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) {
        // Nowhere left to say it; the status still does.
    }
    _exit(1);
}

}  // namespace

std::string addressSpaceShortfall() {
#if defined(_WIN32)
    // Windows has no limit of a process's address space such as ulimit -v.
    return "";
#else
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= leastAddressSpace) {
        return "";
    }
    char line[200];
    std::snprintf(line, sizeof line, "%sthe address space is limited to %llu MiB (ulimit -v); the window needs %llu MiB",
                  notEnoughMemoryText, static_cast<unsigned long long>(limit.rlim_cur >> 20),
                  static_cast<unsigned long long>(leastAddressSpace >> 20));
    return line;
#endif
}

void nameMemoryFailures() {
    std::terminate_handler previous = std::set_terminate(endForTooLittleMemory);
    if (previous != endForTooLittleMemory) otherwise = previous;
}
