#include "tests/harness/UiPump.h"

#include "framework/WinThread.h"
#include "tests/harness/Input.h"

namespace testing_support {

namespace {

// Handles what is queued now, one message at a time, until `done` holds;
// false once WM_QUIT is seen (it stays queued). Asking after each message
// catches a state that the next messages would end: a queue that never runs
// dry (a fast timer on a loaded machine) could otherwise start and finish a
// whole animation between two looks.
bool PumpQueued(const std::function<bool()>& done)
{
    MSG msg;
    while (!done() && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (msg.message == WM_QUIT)
            return false;
        if (!AfxPumpMessage())
            return false;
    }
    return true;
}

// The input helpers handle the messages of the test's own windows through
// this pump while they wait (Input.h).
const bool kInputHelpersPumpHere = (SetOwnThreadPump(PumpQueued), true);

}  // namespace

void PumpMessages(DWORD milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        bool running = PumpQueued(done);
        if (done())
            return true;
        if (!running || GetTickCount() - start >= timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace testing_support
