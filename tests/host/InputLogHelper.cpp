// input_log_helper: a window that writes down the input it is given, for
// the tests that record input and replay it.
//
//   input_log_helper <title> <log file> [<x> <y>]
//
// Opens a visible top-level window titled `title` (at x, y when given) and
// appends a line to the log file for every key message, with the modifier
// state the window sees at that moment, every character, and every mouse
// button with its client point:
//
//   key down 0x41 shift ctrl -      (the key, then Shift, Ctrl and Alt or "-")
//   char 0x48 'H'
//   button left down 120,45
//
// Auto-repeated key downs are logged as the key downs they are. Ends when
// its window is closed.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

FILE* g_log = nullptr;

const char* ModifierText(int vk, const char* name)
{
    return (GetKeyState(vk) & 0x8000) ? name : "-";
}

void LogKey(const char* kind, WPARAM vk)
{
    fprintf(g_log, "%s 0x%02X %s %s %s\n", kind, static_cast<unsigned>(vk), ModifierText(VK_SHIFT, "shift"),
            ModifierText(VK_CONTROL, "ctrl"), ModifierText(VK_MENU, "alt"));
}

void LogButton(const char* button, const char* action, LPARAM lParam)
{
    fprintf(g_log, "button %s %s %d,%d\n", button, action, static_cast<short>(LOWORD(lParam)),
            static_cast<short>(HIWORD(lParam)));
}

bool Log(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN: LogKey("key down", wParam); return true;
    case WM_KEYUP: LogKey("key up", wParam); return true;
    case WM_SYSKEYDOWN: LogKey("syskey down", wParam); return true;
    case WM_SYSKEYUP: LogKey("syskey up", wParam); return true;
    case WM_CHAR:
    case WM_SYSCHAR: {
        const unsigned code = static_cast<unsigned>(wParam) & 0xFF;
        const char* kind = message == WM_CHAR ? "char" : "syschar";
        if (code >= 0x20 && code < 0x7F)
            fprintf(g_log, "%s 0x%02X '%c'\n", kind, code, static_cast<char>(code));
        else
            fprintf(g_log, "%s 0x%02X\n", kind, code);
        return true;
    }
    case WM_LBUTTONDOWN: LogButton("left", "down", lParam); return true;
    case WM_LBUTTONUP: LogButton("left", "up", lParam); return true;
    case WM_LBUTTONDBLCLK: LogButton("left", "double", lParam); return true;
    case WM_RBUTTONDOWN: LogButton("right", "down", lParam); return true;
    case WM_RBUTTONUP: LogButton("right", "up", lParam); return true;
    case WM_RBUTTONDBLCLK: LogButton("right", "double", lParam); return true;
    default: return false;
    }
}

LRESULT CALLBACK LogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Log(message, wParam, lParam)) {
        fflush(g_log);
        // Handled: Alt and F10 do not enter the window's menu mode, which
        // would take the keys that follow.
        return 0;
    }
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        return 2;
    g_log = fopen(argv[2], "ab");
    if (!g_log)
        return 1;
    const int x = argc == 5 ? atoi(argv[3]) : 60;
    const int y = argc == 5 ? atoi(argv[4]) : 60;

    WNDCLASSA windowClass = {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = LogWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "KestruneInputLog";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA(windowClass.lpszClassName, argv[1], WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 360, 240,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    fclose(g_log);
    return 0;
}
