// A message box that closes itself when nobody answers it in time.
#pragma once

#include <windows.h>

namespace EngineSupport {

// Shows MessageBoxA(owner, text, caption, type) on the calling thread. With a
// non-zero time-out the box is closed after that many milliseconds and the
// result is -1; otherwise the result is the button the user pressed (or 0
// when the box could not be shown). Only the box opened by this call is ever
// closed, never another dialog of the thread.
int MessageBoxWithTimeout(HWND owner, const char* text, const char* caption, UINT type, DWORD timeoutMs);

// The boxes the program shows of its own accord (a script error, a window
// not found, the application's reports) wait for an answer, unless the
// program runs where nobody may be there to give one (a run started by Task
// Scheduler): then they close by themselves after this time-out. 0, the
// default, waits.
void SetUnansweredBoxTimeout(DWORD timeoutMs);
DWORD UnansweredBoxTimeout();

// MessageBoxWithTimeout with the time-out above.
int ShowReportBox(HWND owner, const char* text, const char* caption, UINT type);

// The call that sets the hook which sees the box made: SetWindowsHookExA
// unless a test replaced it, to see the time-out kept when no hook can be
// set.
typedef HHOOK(WINAPI* SetHookCall)(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
SetHookCall& MessageBoxHookSetter();

}  // namespace EngineSupport
