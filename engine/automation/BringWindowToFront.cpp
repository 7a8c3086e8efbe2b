#include "engine/automation/KeySender.h"

#include "engine/automation/HeldKeys.h"
#include "engine/automation/ThreadInputAttachments.h"

namespace {

void TapAlt()
{
    const int scan = static_cast<int>(MapVirtualKeyA(VK_MENU, 0));
    HeldKeys::InjectKey(VK_MENU, scan, false, false);
    HeldKeys::InjectKey(VK_MENU, scan, true, false);
}

}  // namespace

void BringWindowToFront(HWND window)
{
    if (!window)
        return;
    HWND foreground = GetForegroundWindow();
    if (!foreground)
        foreground = FindWindowA("Shell_TrayWnd", nullptr);
    if (foreground == window)
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    if (SetForegroundWindow(window))
        return;

    // The system lets a thread change the foreground only when it shares
    // input with the foreground's thread.
    const DWORD current = GetCurrentThreadId();
    const DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
    const DWORD foregroundThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    ThreadInputAttachments attachments;
    attachments.Attach(current, windowThread);
    attachments.Attach(current, foregroundThread);
    attachments.Attach(foregroundThread, windowThread);
    if (!SetForegroundWindow(window)) {
        // An Alt press counts as user input, after which the system allows it.
        TapAlt();
        TapAlt();
        SetForegroundWindow(window);
    }
}
