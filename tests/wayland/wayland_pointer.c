/* A pointer of the Wayland tests' own: a wlr virtual pointer on the
 * compositor's first seat, driven by lines on standard input, each answered
 * with "ok" once the compositor has taken it in:
 *   move X Y W H    the pointer to (X, Y) of a W x H layout of the outputs
 *   press B         button B held (272 is the left button, as in evdev)
 *   release B       button B let go
 *   look X Y        the colour of the point (X, Y) of the first output, in
 *                   the compositor's units, answered "ok R G B" (wlr
 *                   screencopy: a capture in some tenths of a millisecond,
 *                   where starting grim takes milliseconds)
 * A compositor's own cursor commands reach no client while its seat has no
 * pointer device, so the tests bring one. */
#define _GNU_SOURCE
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

static struct wl_seat *seat;
static struct zwlr_virtual_pointer_manager_v1 *manager;
static struct wl_output *output;
static struct wl_shm *shm;
static struct zwlr_screencopy_manager_v1 *screencopy;

static void announced(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                      uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    } else if (strcmp(interface, wl_output_interface.name) == 0 && output == NULL) {
        output = wl_registry_bind(registry, name, &wl_output_interface, 1);
    } else if (strcmp(interface, wl_shm_interface.name) == 0) {
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    } else if (strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
        screencopy = wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1);
    }
}

static void withdrawn(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener listener = {announced, withdrawn};

/* One capture of a point: the buffer the compositor asks for, then its copy. */
struct Capture {
    struct wl_display *display;
    struct wl_buffer *buffer;
    uint32_t *pixels;
    size_t bytes;
    int done; /* 1 ready, -1 failed */
};

static void captureBuffer(void *data, struct zwlr_screencopy_frame_v1 *frame, uint32_t format, uint32_t width,
                          uint32_t height, uint32_t stride) {
    struct Capture *capture = data;
    capture->bytes = (size_t)stride * height;
    int file = memfd_create("wayland_pointer", MFD_CLOEXEC);
    if (file < 0 || ftruncate(file, (off_t)capture->bytes) != 0) {
        capture->done = -1;
        if (file >= 0) close(file);
        return;
    }
    capture->pixels = mmap(NULL, capture->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    struct wl_shm_pool *pool = wl_shm_create_pool(shm, file, (int32_t)capture->bytes);
    capture->buffer = wl_shm_pool_create_buffer(pool, 0, (int32_t)width, (int32_t)height, (int32_t)stride, format);
    wl_shm_pool_destroy(pool);
    close(file);
    zwlr_screencopy_frame_v1_copy(frame, capture->buffer);
}

static void captureFlags(void *data, struct zwlr_screencopy_frame_v1 *frame, uint32_t flags) {
    (void)data;
    (void)frame;
    (void)flags;
}

static void captureReady(void *data, struct zwlr_screencopy_frame_v1 *frame, uint32_t high, uint32_t low,
                         uint32_t nanoseconds) {
    (void)frame;
    (void)high;
    (void)low;
    (void)nanoseconds;
    ((struct Capture *)data)->done = 1;
}

static void captureFailed(void *data, struct zwlr_screencopy_frame_v1 *frame) {
    (void)frame;
    ((struct Capture *)data)->done = -1;
}

static const struct zwlr_screencopy_frame_v1_listener captureListener = {captureBuffer, captureFlags, captureReady,
                                                                         captureFailed, NULL, NULL, NULL};

/* The point's colour as "ok R G B", or "failed". The formats a compositor
 * gives shared memory are 32-bit XRGB or ARGB. */
static void look(struct wl_display *display, int x, int y) {
    struct Capture capture = {display, NULL, NULL, 0, 0};
    struct zwlr_screencopy_frame_v1 *frame = zwlr_screencopy_manager_v1_capture_output_region(screencopy, 0, output, x, y, 1, 1);
    zwlr_screencopy_frame_v1_add_listener(frame, &captureListener, &capture);
    while (capture.done == 0 && wl_display_dispatch(display) >= 0) {
    }
    if (capture.done == 1 && capture.pixels != MAP_FAILED && capture.pixels != NULL) {
        uint32_t pixel = capture.pixels[0];
        printf("ok %u %u %u\n", (pixel >> 16) & 255u, (pixel >> 8) & 255u, pixel & 255u);
    } else {
        printf("failed\n");
    }
    fflush(stdout);
    zwlr_screencopy_frame_v1_destroy(frame);
    if (capture.buffer != NULL) wl_buffer_destroy(capture.buffer);
    if (capture.pixels != NULL && capture.pixels != MAP_FAILED) munmap(capture.pixels, capture.bytes);
}

static uint32_t milliseconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

int main(void) {
    struct wl_display *display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "wayland_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    wl_display_roundtrip(display);
    if (seat == NULL || manager == NULL) {
        fprintf(stderr, "wayland_pointer: the compositor has no seat or no virtual pointers\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1 *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    wl_display_roundtrip(display);
    printf("ok\n");
    fflush(stdout);
    char line[128];
    while (fgets(line, sizeof line, stdin) != NULL) {
        unsigned x, y, width, height, button;
        if (sscanf(line, "look %u %u", &x, &y) == 2) {
            if (screencopy != NULL && output != NULL && shm != NULL) {
                look(display, (int)x, (int)y);
            } else {
                printf("failed\n");
                fflush(stdout);
            }
            continue;
        }
        if (sscanf(line, "move %u %u %u %u", &x, &y, &width, &height) == 4) {
            zwlr_virtual_pointer_v1_motion_absolute(pointer, milliseconds(), x, y, width, height);
        } else if (sscanf(line, "press %u", &button) == 1) {
            zwlr_virtual_pointer_v1_button(pointer, milliseconds(), button, WL_POINTER_BUTTON_STATE_PRESSED);
        } else if (sscanf(line, "release %u", &button) == 1) {
            zwlr_virtual_pointer_v1_button(pointer, milliseconds(), button, WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            printf("unknown: %s", line);
            fflush(stdout);
            continue;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) return 1;
        printf("ok\n");
        fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_disconnect(display);
    return 0;
}
