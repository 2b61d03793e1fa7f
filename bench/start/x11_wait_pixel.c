/* Waits until one pixel of an X11 window shows a colour, and prints the moment it first did
 * (CLOCK_REALTIME, nanoseconds, as `date +%s%N`). Polls every millisecond, for at most 20 s.
 * Usage: x11_wait_pixel <window id> <x> <y> <rrggbb>. Exit 1 when the colour never came. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long now(void) {
    struct timespec moment;
    clock_gettime(CLOCK_REALTIME, &moment);
    return (long long)moment.tv_sec * 1000000000LL + moment.tv_nsec;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: x11_wait_pixel <window id> <x> <y> <rrggbb>\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "x11_wait_pixel: no display\n");
        return 2;
    }
    Window window = (Window)strtoul(argv[1], NULL, 0);
    int x = atoi(argv[2]);
    int y = atoi(argv[3]);
    unsigned long wanted = strtoul(argv[4], NULL, 16);
    long long deadline = now() + 20000000000LL;
    struct timespec pause = {0, 1000000};
    while (now() < deadline) {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image != NULL) {
            unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
            XDestroyImage(image);
            if (pixel == wanted) {
                printf("%lld\n", now());
                XCloseDisplay(display);
                return 0;
            }
        }
        nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
    return 1;
}
