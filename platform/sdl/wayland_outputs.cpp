// The Wayland outputs as the compositor describes them now, on an event
// queue of the game's own on SDL's connection: SDL 2.26 takes in an output's
// size and scale only once, when it first appears, so that an output's scale
// changed later (1 to 2, say) leaves SDL's display, and the window's size in
// it, as they were.
#include "wayland_outputs.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "wayland_queue.h"

namespace {

struct Output {
    std::uint32_t name = 0;  // the registry's name of it
    wl_output* output = nullptr;
    int pixelWidth = 0;  // its current mode
    int pixelHeight = 0;
    int scale = 1;
    bool turned = false;  // a quarter or three quarters round: width and height swap
};

struct WaylandOutputs {
    WaylandQueue wayland;
    std::vector<Output*> outputs;  // in the order the compositor announced them, as SDL's displays are
    bool changed = false;
};

WaylandOutputs own;

Output* outputOf(void* data) { return static_cast<Output*>(data); }

void geometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
              int32_t transform) {
    outputOf(data)->turned = (transform & 1) != 0;  // 90 and 270 degrees, flipped or not
}

void mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
    outputOf(data)->pixelWidth = width;
    outputOf(data)->pixelHeight = height;
}

void done(void*, wl_output*) { own.changed = true; }

void scale(void* data, wl_output*, int32_t factor) { outputOf(data)->scale = std::max(factor, 1); }

constexpr wl_output_listener outputListener = {geometry, mode, done, scale, nullptr, nullptr};  // bound at version 2: no name or description

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2) return;
    auto* output = new Output;
    output->name = name;
    output->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
    wl_output_add_listener(output->output, &outputListener, output);
    own.outputs.push_back(output);
}

void globalRemove(void*, wl_registry*, uint32_t name) {
    for (auto at = own.outputs.begin(); at != own.outputs.end(); ++at) {
        if ((*at)->name != name) continue;
        wl_output_destroy((*at)->output);
        delete *at;
        own.outputs.erase(at);
        own.changed = true;
        return;
    }
}

constexpr wl_registry_listener registryListener = {global, globalRemove};

}  // namespace

void watchWaylandOutputs(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
    own.wayland = openWaylandQueue(info.info.wl.display, &registryListener);  // the outputs
    wl_display_roundtrip_queue(own.wayland.display, own.wayland.queue);      // what each says of itself
    own.changed = false;
}

bool waylandOutputsChanged() {
    if (own.wayland.queue == nullptr) return false;
    // SDL reads the connection; what it read for our queue waits there.
    wl_display_dispatch_queue_pending(own.wayland.display, own.wayland.queue);
    const bool changed = own.changed;
    own.changed = false;
    return changed;
}

bool waylandOutputUnits(int display, int scale, int& width, int& height) {
    const Output* found = nullptr;
    if (display >= 0 && display < static_cast<int>(own.outputs.size()) &&
        own.outputs[static_cast<std::size_t>(display)]->scale == scale) {
        found = own.outputs[static_cast<std::size_t>(display)];
    }
    for (std::size_t i = 0; i < own.outputs.size() && found == nullptr; ++i) {
        if (own.outputs[i]->scale == scale) found = own.outputs[i];
    }
    // None of that scale: the output's scale changed under the window.
    if (found == nullptr && display >= 0 && display < static_cast<int>(own.outputs.size())) {
        found = own.outputs[static_cast<std::size_t>(display)];
    }
    if (found == nullptr || found->pixelWidth <= 0 || found->pixelHeight <= 0) return false;
    width = (found->turned ? found->pixelHeight : found->pixelWidth) / found->scale;
    height = (found->turned ? found->pixelWidth : found->pixelHeight) / found->scale;
    return true;
}

void forgetWaylandOutputs() {
    if (own.wayland.queue == nullptr) return;
    for (Output* output : own.outputs) {
        wl_output_destroy(output->output);
        delete output;
    }
    own.outputs.clear();
    closeWaylandQueue(own.wayland);
    own = WaylandOutputs{};
}
