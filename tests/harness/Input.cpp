#include "tests/harness/Input.h"

#include <string.h>

namespace testing_support {

namespace {

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD virtualKey, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// The key of a character and its Shift (0x100), as VkKeyScanA gives it.
// Wine's knows no key for the parentheses, which Shift with 9 and 0 type
// on the tests' US layout.
SHORT KeyOfCharacter(char ch)
{
    const SHORT key = VkKeyScanA(ch);
    if ((key & 0xFF) != 0xFF)
        return key;
    return ch == '(' ? 0x100 | '9' : ch == ')' ? 0x100 | '0' : key;
}

}  // namespace

void MoveMouseTo(POINT screen)
{
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Absolute coordinates run from 0 to 65535 across the screen; aim at the
    // middle of the pixel so that rounding cannot land on its neighbour.
    LONG dx = static_cast<LONG>((screen.x * 65536LL + 32768) / width);
    LONG dy = static_cast<LONG>((screen.y * 65536LL + 32768) / height);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, dx, dy);
}

POINT CentreOf(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return POINT{ (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

POINT ClientPointToScreen(HWND hwnd, int x, int y)
{
    POINT point = { x, y };
    ClientToScreen(hwnd, &point);
    return point;
}

void MouseDown(bool right)
{
    SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
}

void MouseUp(bool right)
{
    SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
}

void ClickAt(POINT screen, bool right)
{
    MoveMouseTo(screen);
    MouseDown(right);
    MouseUp(right);
}

void DoubleClickAt(POINT screen)
{
    ClickAt(screen);
    ClickAt(screen);
}

void KeyDown(WORD virtualKey)
{
    SendKey(virtualKey, 0);
}

void KeyUp(WORD virtualKey)
{
    SendKey(virtualKey, KEYEVENTF_KEYUP);
}

void PressKey(WORD virtualKey)
{
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void TypeText(const char* text)
{
    for (; *text; ++text) {
        const SHORT key = KeyOfCharacter(*text);
        const bool shift = (key & 0x100) != 0;
        if (shift)
            KeyDown(VK_SHIFT);
        PressKey(static_cast<WORD>(key & 0xFF));
        if (shift)
            KeyUp(VK_SHIFT);
    }
}

void PressChord(const WORD* virtualKeys, int count)
{
    INPUT keys[16] = {};
    if (count > 8)
        count = 8;
    for (int i = 0; i < count; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = virtualKeys[i];
        keys[2 * count - 1 - i].type = INPUT_KEYBOARD;
        keys[2 * count - 1 - i].ki.wVk = virtualKeys[i];
        keys[2 * count - 1 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    SendInput(static_cast<UINT>(2 * count), keys, sizeof(INPUT));
}

namespace {

QueuePump g_ownThreadPump = nullptr;

// Handles what is queued, one message at a time, until `done` holds, as the
// framework's pump does (UiPump.cpp says why); false once WM_QUIT is seen.
bool PumpPlainly(const std::function<bool()>& done)
{
    MSG msg;
    while (!done() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

bool IsOwnWindow(HWND window)
{
    return window && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

bool PumpOwnQueue(const std::function<bool()>& done)
{
    return g_ownThreadPump ? g_ownThreadPump(done) : PumpPlainly(done);
}

// Moves the pointer and waits until the system has it there: a click at
// once may go down where the pointer still was.
void PointAt(POINT screen)
{
    MoveMouseTo(screen);
    WaitFor(nullptr, [&] {
        POINT cursor;
        return GetCursorPos(&cursor) && cursor.x == screen.x && cursor.y == screen.y;
    }, 1000);
}

bool HasFocus(HWND control)
{
    GUITHREADINFO info = { sizeof info };
    return GetForegroundWindow() == GetAncestor(control, GA_ROOT) &&
           GetGUIThreadInfo(GetWindowThreadProcessId(control, nullptr), &info) &&
           (info.hwndFocus == control || IsChild(control, info.hwndFocus));
}

}  // namespace

void SetOwnThreadPump(QueuePump pump)
{
    g_ownThreadPump = pump;
}

bool WaitFor(HWND window, const std::function<bool()>& done, DWORD timeoutMs)
{
    const bool own = IsOwnWindow(window);
    const DWORD start = GetTickCount();
    for (;;) {
        const bool running = !own || PumpOwnQueue(done);
        if (done())
            return true;
        if (!running || GetTickCount() - start >= timeoutMs)
            return false;
        if (own)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        else
            Sleep(10);
    }
}

bool ToFront(HWND window)
{
    const HWND root = GetAncestor(window, GA_ROOT);
    return WaitFor(root, [&] {
        if (GetForegroundWindow() == root)
            return true;
        SetForegroundWindow(root);
        return false;
    }, 3000);
}

void ClickOn(HWND control, bool right)
{
    if (!IsWindowVisible(control))
        return;   // no such control in sight: nothing to click
    ToFront(control);
    PointAt(CentreOf(control));
    MouseDown(right);
    MouseUp(right);
    // A window of this thread has taken the click on return, as it would
    // have taken a message sent to it.
    if (IsOwnWindow(control))
        PumpOwnQueue([] { return false; });
}

bool ClickAtUntil(HWND window, POINT screen, const std::function<bool()>& done, bool right)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        ToFront(window);
        PointAt(screen);
        MouseDown(right);
        MouseUp(right);
        if (WaitFor(window, done, 2000))
            return true;
    }
    return false;
}

bool ClickUntil(HWND control, const std::function<bool()>& done, bool right)
{
    return IsWindowVisible(control) && ClickAtUntil(control, CentreOf(control), done, right);
}

bool PressDialogButton(HWND dialog, int buttonId)
{
    const HWND button = GetDlgItem(dialog, buttonId);
    if (!IsWindowVisible(button))
        return false;
    ClickOn(button);
    return true;
}

bool FocusByClick(HWND control)
{
    return HasFocus(control) || ClickUntil(control, [&] { return HasFocus(control); });
}

std::string ControlText(HWND control)
{
    char text[4096] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                        &length);
    return text;
}

bool TypeInto(HWND edit, const std::string& text)
{
    return TypeInto(edit, text, text);
}

bool PressInto(HWND control, const std::function<void()>& keys, const std::string& shown)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!FocusByClick(control))
            continue;
        keys();
        if (WaitFor(control, [&] { return ControlText(control) == shown; }, 3000))
            return true;
    }
    return false;
}

bool TypeInto(HWND edit, const std::string& text, const std::string& shown)
{
    return PressInto(edit, [&] {
        KeyDown(VK_CONTROL);
        PressKey(VK_HOME);
        KeyDown(VK_SHIFT);
        PressKey(VK_END);
        KeyUp(VK_SHIFT);
        KeyUp(VK_CONTROL);
        if (text.empty())
            PressKey(VK_DELETE);
        else
            TypeText(text.c_str());
    }, shown);
}

void CloseByKeys(HWND window)
{
    ToFront(window);
    KeyDown(VK_MENU);
    PressKey(VK_F4);
    KeyUp(VK_MENU);
}

bool MinimizeByKeys(HWND window)
{
    ToFront(window);
    // N comes to the menu's own loop, which takes the keys queued behind
    // the one that opened it.
    KeyDown(VK_MENU);
    PressKey(VK_SPACE);
    KeyUp(VK_MENU);
    PressKey('N');
    return WaitFor(window, [&] { return IsIconic(window) != FALSE; });
}

bool ChooseInCombo(HWND combo, int index)
{
    auto dropped = [&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    auto picked = [&] { return !dropped() && SendMessageA(combo, CB_GETCURSEL, 0, 0) == index; };
    COMBOBOXINFO info = { sizeof info };
    if (!GetComboBoxInfo(combo, &info))
        return false;
    const POINT arrow = ClientPointToScreen(combo, (info.rcButton.left + info.rcButton.right) / 2,
                                            (info.rcButton.top + info.rcButton.bottom) / 2);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!dropped() && !ClickAtUntil(combo, arrow, dropped, false))
            return false;
        const int top = static_cast<int>(SendMessageA(info.hwndList, LB_GETTOPINDEX, 0, 0));
        const int height = static_cast<int>(SendMessageA(info.hwndList, LB_GETITEMHEIGHT, index, 0));
        RECT list;
        GetClientRect(info.hwndList, &list);
        const int y = (index - top) * height + height / 2;
        if (y < 0 || y >= list.bottom)
            return false;   // out of sight: the lists of these dialogs are short
        PointAt(ClientPointToScreen(info.hwndList, list.right / 2, y));
        MouseDown();
        MouseUp();
        if (WaitFor(combo, picked, 2000))
            return true;
    }
    return false;
}

bool ClickTreeItem(HWND tree, HTREEITEM item)
{
    // The message takes the item in the rectangle's place.
    RECT rect = {};
    memcpy(&rect, &item, sizeof item);
    if (!SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)))
        return false;
    const POINT point = ClientPointToScreen(tree, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return ClickAtUntil(tree, point, [&] {
        return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)) == item;
    }, false);
}

}  // namespace testing_support
