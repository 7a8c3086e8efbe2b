#include "engine/support/TimedMessageBox.h"

#include <mmsystem.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace EngineSupport {

namespace {

// What one call shares with its closing thread. The caller writes `running`;
// the thread writes `timedOut`; the hook, on the caller's thread, writes
// `box`, or, when no hook could be set, the thread itself. The caller reads
// `timedOut` only after the thread has ended.
struct PendingBox
{
    DWORD timeoutMs = 0;
    std::atomic<bool> running{false};
    std::atomic<bool> timedOut{false};
    std::atomic<HWND> box{nullptr};
    // Without the hook: the thread looks among the caller's windows for a
    // dialog with the box's caption that was not there before the call.
    bool findsBox = false;
    DWORD callerThreadId = 0;
    const char* caption = nullptr;
    std::vector<HWND> dialogsBefore;
};

// The call on this thread that waits for its box to be created. A box shown
// from a message handler while another is open nests: each call keeps the
// one before and puts it back.
thread_local PendingBox* t_waitingForBox = nullptr;

bool IsDialogClass(HWND window)
{
    char name[16];
    return GetClassNameA(window, name, sizeof name) > 0 && strcmp(name, "#32770") == 0;
}

// The first top-level dialog created on this thread after the hook is set is
// the message box: MessageBoxA creates it before it runs its message loop.
LRESULT CALLBACK NoteMessageBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_waitingForBox && !t_waitingForBox->box) {
        HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (!(create->style & WS_CHILD) && IsDialogClass(window))
            t_waitingForBox->box = window;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK NoteDialog(HWND window, LPARAM dialogs)
{
    if (IsDialogClass(window))
        reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(window);
    return TRUE;
}

// The top-level dialogs of the thread `threadId`.
std::vector<HWND> DialogsOfThread(DWORD threadId)
{
    std::vector<HWND> dialogs;
    EnumThreadWindows(threadId, NoteDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// The box among the caller's dialogs: new since the call began, with the
// box's caption. MessageBoxA makes it before anything else can run on that
// thread, so it is the first such dialog to appear.
HWND FindNewBox(const PendingBox& pending)
{
    for (HWND dialog : DialogsOfThread(pending.callerThreadId)) {
        if (std::find(pending.dialogsBefore.begin(), pending.dialogsBefore.end(), dialog) !=
            pending.dialogsBefore.end())
            continue;
        char caption[256] = "";
        GetWindowTextA(dialog, caption, sizeof caption);
        if (!pending.caption || !pending.caption[0] || strncmp(caption, pending.caption, sizeof caption - 1) == 0)
            return dialog;
    }
    return nullptr;
}

DWORD WINAPI CloseWhenTimedOut(void* parameter)
{
    PendingBox& pending = *static_cast<PendingBox*>(parameter);
    const DWORD start = timeGetTime();
    while (pending.running) {
        if (!pending.box && pending.findsBox)
            pending.box = FindNewBox(pending);
        HWND box = pending.box;
        // The box may still be in the making when a very short time-out ends,
        // so the thread keeps looking until it has one to close; and an end
        // asked for before the box runs its own loop can be lost, so it is
        // asked again while the box is there, until MessageBoxA returns.
        if (box && timeGetTime() - start >= pending.timeoutMs && IsWindow(box)) {
            pending.timedOut = true;
            EndDialog(box, 1);
        }
        Sleep(10);
    }
    return 0;
}

}  // namespace

namespace {

std::atomic<DWORD> g_unansweredBoxTimeoutMs{0};

}  // namespace

void SetUnansweredBoxTimeout(DWORD timeoutMs)
{
    g_unansweredBoxTimeoutMs = timeoutMs;
}

DWORD UnansweredBoxTimeout()
{
    return g_unansweredBoxTimeoutMs;
}

int ShowReportBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return MessageBoxWithTimeout(owner, text, caption, type, UnansweredBoxTimeout());
}

SetHookCall& MessageBoxHookSetter()
{
    static SetHookCall setHook = SetWindowsHookExA;
    return setHook;
}

int MessageBoxWithTimeout(HWND owner, const char* text, const char* caption, UINT type, DWORD timeoutMs)
{
    PendingBox pending;
    pending.timeoutMs = timeoutMs;

    HANDLE closer = nullptr;
    HHOOK hook = nullptr;
    PendingBox* outer = t_waitingForBox;
    if (timeoutMs != 0) {
        hook = MessageBoxHookSetter()(WH_CBT, NoteMessageBox, nullptr, GetCurrentThreadId());
        if (hook) {
            t_waitingForBox = &pending;
        } else {
            // The time-out holds all the same: the closing thread finds the box.
            pending.findsBox = true;
            pending.callerThreadId = GetCurrentThreadId();
            pending.caption = caption;
            pending.dialogsBefore = DialogsOfThread(pending.callerThreadId);
        }
        pending.running = true;
        closer = CreateThread(nullptr, 0, CloseWhenTimedOut, &pending, 0, nullptr);
        if (!closer)
            pending.running = false;
    }

    const int answer = MessageBoxA(owner, text, caption, type);

    pending.running = false;
    if (closer) {
        WaitForSingleObject(closer, INFINITE);
        CloseHandle(closer);
    }
    if (hook) {
        UnhookWindowsHookEx(hook);
        t_waitingForBox = outer;
    }
    return pending.timedOut ? -1 : answer;
}

}  // namespace EngineSupport
