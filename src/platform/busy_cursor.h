// The system's busy cursor while the program works without taking messages.
#pragma once

#include <windows.h>

#include "platform/system_cursor.h"

namespace kestrel::platform {

// Shows the busy cursor when made and puts back the cursor before when it goes. No message is
// taken in between, so nothing sets another cursor meanwhile; once messages flow again, the
// window under the pointer sets its own.
class BusyCursor {
public:
    BusyCursor() : previous_(SetCursor(SystemCursor(IDC_WAIT))) {}
    ~BusyCursor() { SetCursor(previous_); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    HCURSOR previous_;  // borrowed: a system cursor or the window's own
};

}  // namespace kestrel::platform
