/*
 * Finds, counts and closes windows on the test's X server by walking the window tree down from the
 * root of a display opened by openDisplay. openDisplay has to come first: it installs the handler
 * that drops BadWindow errors, so a window that vanishes between the tree query and a later read
 * just reads as nothing, and it keeps the handler it replaced for all other errors. The two
 * lookups share walk and isViewableWindowTitled. cardinalProperty reads numeric properties such as
 * _NET_WM_PID, and requestClose sends the close message.
 */
#include "tests/support/X11Windows.h"

#include <QByteArray>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
using ErrorHandler = int (*)(Display *, XErrorEvent *);

// What handled X errors before openDisplay (Xlib's default at the least).
ErrorHandler previousHandler = nullptr;

// An Xlib error handler that returns 0 lets Xlib carry on; any other error goes to the handler
// saved by openDisplay.
int ignoreVanishedWindows(Display *display, XErrorEvent *event)
{
    if (event->error_code == BadWindow)
        return 0;
    return previousHandler(display, event);
}

// Calls visit on every window below parent, depth first, until it returns true.
template<typename Visit> bool walk(Display *display, Window parent, Visit &&visit)
{
    Window root = 0, ret = 0, *children = nullptr;
    unsigned int count = 0;
    // If parent is already gone, the query fails and its subtree is skipped.
    if (!XQueryTree(display, parent, &root, &ret, &children, &count))
        return false;
    bool stop = false;
    for (unsigned int i = 0; i < count && !stop; ++i)
        stop = visit(children[i]) || walk(display, children[i], visit);
    if (children)
        XFree(children);
    return stop;
}

bool isViewableWindowTitled(Display *display, Window window, const char *title)
{
    char *name = nullptr;
    // A window without a WM_NAME, or one already gone, gets no name and counts as untitled.
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool titled = qstrcmp(name, title) == 0;
    XFree(name);
    XWindowAttributes attributes;
    // A window is IsViewable only when it and all its ancestors are mapped, so a hidden window
    // with the same title does not match.
    return titled && XGetWindowAttributes(display, window, &attributes)
        && attributes.map_state == IsViewable;
}
} // namespace

void DisplayCloser::operator()(Display *display) const
{
    XCloseDisplay(display);
}

DisplayPtr openDisplay()
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (display) {
        const ErrorHandler previous = XSetErrorHandler(ignoreVanishedWindows);
        // On a second openDisplay the replaced handler is ignoreVanishedWindows itself, and saving
        // it would make the handler forward to itself.
        if (previous != ignoreVanishedWindows)
            previousHandler = previous;
    }
    return display;
}

Window findViewableWindow(Display *display, const char *title, qint64 pid)
{
    Window found = 0;
    walk(display, DefaultRootWindow(display), [&](Window window) {
        if (isViewableWindowTitled(display, window, title)
            && (pid <= 0 || cardinalProperty(display, window, "_NET_WM_PID") == pid))
            found = window;
        return found != 0;
    });
    return found;
}

int countViewableWindows(Display *display, const char *title)
{
    int count = 0;
    walk(display, DefaultRootWindow(display), [&](Window window) {
        // Each match adds 1, and returning false keeps the walk going over the whole tree.
        count += isViewableWindowTitled(display, window, title);
        return false;
    });
    return count;
}

long cardinalProperty(Display *display, Window window, const char *name, unsigned long *items)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count > 0)
        value = reinterpret_cast<long *>(data)[0];
    if (items)
        *items = data ? count : 0;
    if (data)
        XFree(data);
    return value;
}

void requestClose(Display *display, Window window)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the message goes to the client that created the window, and XFlush sends
    // it at once because no reply is awaited.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}
