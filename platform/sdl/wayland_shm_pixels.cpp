// The window's pixels on Wayland in shared memory buffers of the game's own,
// attached to SDL's surface of the window. The sink draws into one buffer of
// its own that holds the whole picture; each put copies what changed into a
// buffer the compositor has let go of, attaches it and damages only those
// rows. Each buffer remembers the rows it has missed since it was last put.
#include "wayland_shm_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "sdl_showing.h"
#include "wayland_queue.h"

namespace {

// A band of rows, [first, end), that a buffer lacks; empty when first >= end.
struct Rows {
    int first = 0;
    int end = 0;
    void add(int from, int to) {
        if (first >= end) {
            first = from;
            end = to;
        } else {
            first = std::min(first, from);
            end = std::max(end, to);
        }
    }
};

// Two buffers are enough while the compositor copies each at its commit (as
// wlroots does with shared memory); a third for one that holds on to them.
constexpr int bufferLimit = 3;

struct ShmBuffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    bool busy = false;  // attached, and not yet let go of by the compositor
    Rows missed;        // rows put since this buffer last was
};

struct ShmPixels {
    SDL_Window* window = nullptr;
    WaylandQueue wayland;
    wl_surface* surface = nullptr;
    wl_shm* shm = nullptr;
    std::vector<std::uint32_t> drawn;  // the whole picture, as the sink draws it
    ShmBuffer buffers[bufferLimit];
    Rows undamaged;  // rows changed since the last commit, when no buffer was free
    int width = 0;
    int height = 0;
};

ShmPixels own;

void released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy = false; }
constexpr wl_buffer_listener bufferListener = {released};

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_shm_interface.name) == 0 && own.shm == nullptr) {
        own.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registryListener = {global, globalRemove};

void freeBuffers() {
    for (ShmBuffer& b : own.buffers) {
        if (b.buffer) wl_buffer_destroy(b.buffer);
        if (b.pixels) munmap(b.pixels, b.bytes);
        b = ShmBuffer{};
    }
    own.drawn = {};
    own.width = own.height = 0;
}

bool makeBuffer(ShmBuffer& b) {
    b.bytes = static_cast<std::size_t>(own.width) * own.height * 4;
    const int file = memfd_create("megachow-window", MFD_CLOEXEC);
    if (file < 0) return false;
    void* memory = MAP_FAILED;
    if (ftruncate(file, static_cast<off_t>(b.bytes)) == 0) {
        memory = mmap(nullptr, b.bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    }
    if (memory == MAP_FAILED) {
        close(file);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(own.shm, file, static_cast<int32_t>(b.bytes));
    b.buffer = wl_shm_pool_create_buffer(pool, 0, own.width, own.height, own.width * 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(file);
    b.pixels = static_cast<std::uint32_t*>(memory);
    b.busy = false;
    b.missed = {};  // black, as the picture is when the buffers are made anew
    wl_buffer_add_listener(b.buffer, &bufferListener, &b);
    return true;
}

SinkPixels takeShm() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(own.window, &width, &height);
    if (width <= 0 || height <= 0) return {};
    const bool renewed = width != own.width || height != own.height;
    if (renewed) {
        freeBuffers();
        own.width = width;
        own.height = height;
        own.drawn.assign(static_cast<std::size_t>(width) * height, 0);
        own.undamaged = {};
    }
    // SDL reads the connection; what it read for our queue (buffers let go of) waits there.
    wl_display_dispatch_queue_pending(own.wayland.display, own.wayland.queue);
    return {own.drawn.data(), own.width * 4, own.width, own.height, takeExposure() || renewed};
}

std::uint32_t shmColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

// A buffer the compositor is not reading, made when there is none yet; null
// when all of them are held.
ShmBuffer* freeBuffer() {
    for (ShmBuffer& b : own.buffers) {
        if (b.buffer == nullptr) {
            if (!makeBuffer(b)) {
                b = ShmBuffer{};
                return nullptr;
            }
            b.missed.add(0, own.height);
            return &b;
        }
        if (!b.busy) return &b;
    }
    return nullptr;
}

void putShm(const SinkRect* rects, int count, bool) {
    // Rows left waiting when every buffer was held go out with the next put,
    // even one with nothing new.
    if (own.drawn.empty() || (count == 0 && own.undamaged.first >= own.undamaged.end)) return;
    for (int i = 0; i < count; ++i) {
        for (ShmBuffer& b : own.buffers) b.missed.add(rects[i].y, rects[i].y + rects[i].height);
        own.undamaged.add(rects[i].y, rects[i].y + rects[i].height);
    }
    ShmBuffer* b = freeBuffer();
    if (b == nullptr) return;  // the rows wait in `missed` and `undamaged` for the next put
    const std::size_t at = static_cast<std::size_t>(b->missed.first) * own.width;
    std::memcpy(b->pixels + at, own.drawn.data() + at,
                static_cast<std::size_t>(b->missed.end - b->missed.first) * own.width * 4);
    b->missed = {};
    wl_surface_attach(own.surface, b->buffer, 0, 0);
    const int first = own.undamaged.first;
    const int rows = own.undamaged.end - first;
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(own.surface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
        wl_surface_damage_buffer(own.surface, 0, first, own.width, rows);
    } else {
        wl_surface_damage(own.surface, 0, 0, INT32_MAX, INT32_MAX);
    }
    own.undamaged = {};
    b->busy = true;
    wl_surface_commit(own.surface);
    wl_display_flush(own.wayland.display);
}

}  // namespace

bool startShmPixels(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    own.window = window;
    own.surface = info.info.wl.surface;
    own.wayland = openWaylandQueue(info.info.wl.display, &registryListener);
    if (own.shm != nullptr) return true;
    shmRelease();
    return false;
}

const PixelSink shmSink{shmColour, takeShm, nullptr, putShm};

void shmRelease() {
    if (own.wayland.queue == nullptr) return;
    freeBuffers();
    if (own.shm) wl_shm_destroy(own.shm);
    closeWaylandQueue(own.wayland);
    own = ShmPixels{};
}
