#pragma once
// Tests of Qt on a real X server: the test program runs itself again, as one of its own tests,
// under Qt's X11 platform on the test's X server (x_server.h). What the child checks fails its
// own run; the parent sees how it ended.
#include <xcb/xcb.h>

#include <string>

namespace xtest_support {

// True in the child: the tests meant for it run there and the parent's skip.
bool InXChild();
// Runs this program's test `filter` in a child on `display`; its exit status, or -1 when it
// could not start or did not end within ms.
int RunInXChild(const std::string& display, const std::string& filter, int ms = 60000);

// Qt's own connection to the X server (the child's), or NULL.
xcb_connection_t* QtConnection();
// Marks a point in what this process has sent the X server: the requests sent between two
// marks are their difference less one (the later mark itself).
unsigned RequestMark();
// Whether an X window is mapped and viewable, asked over Qt's connection.
bool Viewable(unsigned long window);
// Moves the pointer by dx, dy as a user's mouse moves it: the server sends motion events.
void MovePointer(int dx, int dy);

}  // namespace xtest_support
