#pragma once

#include <QtGlobal>

#include <memory>

// As Xlib declares them: its header's macros clash with Qt's, so users
// include it after their Qt headers, if at all.
typedef struct _XDisplay Display;
typedef unsigned long Window;

// The windows of the test's X server, looked up while other programs on the
// same display open and close theirs.
struct DisplayCloser
{
    void operator()(Display *display) const;
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Opens $DISPLAY (null when there is none). A window listed by one request
// can be gone by the next; Xlib's default handler would end the whole test
// on that BadWindow, so those errors are ignored and the lookup reads nothing.
DisplayPtr openDisplay();

// The first viewable window titled title anywhere in the tree, of process pid
// (its _NET_WM_PID) when pid > 0; 0 when there is none.
Window findViewableWindow(Display *display, const char *title, qint64 pid = 0);
int countViewableWindows(Display *display, const char *title);

// A 32-bit cardinal property of a window, -1 when absent; *items gets its length.
long cardinalProperty(Display *display,
                      Window window,
                      const char *name,
                      unsigned long *items = nullptr);

// Asks the window to close as a window manager does (WM_DELETE_WINDOW).
void requestClose(Display *display, Window window);
