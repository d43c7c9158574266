/*
 * Gives a test its own X connection for looking at and driving another program's window. Every X
 * error is ignored through one handler, so a window vanishing mid-request does not end the test.
 * find_window polls the root's top-level children by name, and its result is the handle that every
 * other method takes. capture and size read the window. key sends synthetic events with timestamps
 * that rise 2 ms each time, while button and move go through XTest so the server's own pointer
 * moves. close asks for closing through the WM_DELETE_WINDOW protocol.
 */
#include "x_probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace {

// Returning 0 and doing nothing lets a failed request pass quietly, where Xlib's default handler
// would end the process.
int ignore_errors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

XProbe::XProbe() : display(XOpenDisplay(nullptr))
{
    XSetErrorHandler(ignore_errors);
    // A window manager makes these atoms before any window names them: the
    // rendering engine only looks them up.
    if (display) {
        XInternAtom(display, "WM_PROTOCOLS", False);
        XInternAtom(display, "WM_DELETE_WINDOW", False);
    }
}

XProbe::~XProbe()
{
    if (display)
        XCloseDisplay(display);
}

unsigned long XProbe::find_window(const std::string& title, const std::function<bool()>& keep_waiting)
{
    // Without a connection there is nothing to wait for, so the answer is 0 at once.
    if (!display)
        return 0;
    while (keep_waiting()) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        // Only the root's direct children are named, and the first whose name equals title wins.
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                if (XFetchName(display, children[i], &name) && name) {
                    if (title == name)
                        found = children[i];
                    XFree(name);
                }
            }
            // The child list and each fetched name belong to Xlib and are freed on every round, so
            // polling leaks nothing.
            if (children)
                XFree(children);
        }
        if (found)
            return found;
        // keep_waiting is asked before each 5 ms round, so its first false answer returns 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

XProbe::image XProbe::capture(unsigned long window, int left, int top, int width, int height)
{
    image shot;
    XWindowAttributes attributes;
    // A window that is not viewable (it or an ancestor is unmapped) gives an empty image rather
    // than a failed read.
    if (!display || !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return shot;
    XImage* pixels = XGetImage(display, window, left, top, width, height, AllPlanes, ZPixmap);
    if (!pixels)
        return shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.reserve(static_cast<std::size_t>(shot.width) * shot.height);
    // The mask keeps the low 24 bits of each pixel, so 0xff336699 becomes 0x336699.
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(pixels, x, y) & 0xffffff));
    XDestroyImage(pixels);
    return shot;
}

std::pair<int, int> XProbe::size(unsigned long window)
{
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, window, &attributes))
        return {0, 0};
    return {attributes.width, attributes.height};
}

bool XProbe::place(unsigned long window, int left, int top)
{
    XMoveWindow(display, window, left, top);
    int at_x = 0;
    int at_y = 0;
    Window child = 0;
    // The position is read back in root coordinates, so a move that was not carried out exactly
    // answers false.
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &at_x, &at_y, &child)
           && at_x == left && at_y == top;
}

void XProbe::key(unsigned long window, unsigned long keysym, bool press, bool control)
{
    XEvent event{};
    XKeyEvent& key = event.xkey;
    key.type = press ? KeyPress : KeyRelease;
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = None;
    key.time = next_time();
    key.x = key.y = key.x_root = key.y_root = 1;
    key.state = control ? ControlMask : 0;
    key.keycode = XKeysymToKeycode(display, keysym);
    key.same_screen = True;
    XSendEvent(display, window, False, press ? KeyPressMask : KeyReleaseMask, &event);
    XFlush(display);
}

void XProbe::button(unsigned long window, int x, int y, bool press)
{
    // The pointer is moved first, so the press or release lands at (x, y).
    move(window, x, y);
    XTestFakeButtonEvent(display, Button1, press ? True : False, CurrentTime);
    XFlush(display);
}

void XProbe::move(unsigned long window, int x, int y)
{
    int left = 0;
    int top = 0;
    Window child = 0;
    // For a window whose origin is at (100, 50) on the root, x = 10 and y = -5 put the pointer at
    // (110, 45).
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), left + x, top + y, CurrentTime);
    XFlush(display);
}

unsigned long XProbe::next_time()
{
    // The input system takes a key's release followed by its press less than
    // 2 ms later for key repeat and drops both: such a pair, queued together
    // while the program is slow to poll, would be lost.
    time += 2;
    // time starts at 1, so the first event is stamped 3, then 5, 7 and so on.
    return time;
}

void XProbe::close(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The protocol atom goes in the first long of a 32-bit client message, which is the form the
    // delete request takes.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void XProbe::sync()
{
    // False keeps events already queued rather than discarding them.
    if (display)
        XSync(display, False);
}
