#include "tests/harness/InputLogWindow.h"

#include "tests/harness/Input.h"

#include <stdio.h>

#include <fstream>

namespace testing_support {

namespace {

struct FindWindowOf
{
    DWORD processId;
    HWND window;
};

BOOL CALLBACK MatchProcess(HWND window, LPARAM lParam)
{
    FindWindowOf& find = *reinterpret_cast<FindWindowOf*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId != find.processId || !IsWindowVisible(window))
        return TRUE;
    find.window = window;
    return FALSE;
}

// A key that no window here acts on, held while the window comes to the
// front to see when the window has taken the keyboard in.
const WORD kFocusMarkKey = VK_F24;

bool MarkKeyHeld()
{
    return (GetAsyncKeyState(kFocusMarkKey) & 0x8000) != 0;
}

}  // namespace

// Wine's X11 driver, when a window gets the X input focus, sets the key
// state to the keys the X server has down, and keys pressed with SendInput
// never reach the X server: every key held then is let go, without a key
// up. That comes when the window's thread reads the focus event, later
// than the window comes to the front, and later still on a loaded machine:
// a Shift that a test holds for the window's first keys would be let go
// among them. The mark key is held from before the window exists, so its
// being let go shows that the window has read that event.
InputLogWindow::InputLogWindow(const std::string& title, const std::string& logPath, POINT at) : m_logPath(logPath)
{
    std::string commandLine = "\"" KESTRUNE_HOST_DIR "\\input_log_helper.exe\" \"" + title + "\" \"" + logPath +
                              "\" " + std::to_string(at.x) + " " + std::to_string(at.y);
    STARTUPINFOA startup = {sizeof startup};
    KeyDown(kFocusMarkKey);
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process)) {
        KeyUp(kFocusMarkKey);
        return;
    }
    const DWORD start = GetTickCount();
    FindWindowOf find = {m_process.dwProcessId, nullptr};
    while (!find.window && GetTickCount() - start < 20000) {
        EnumWindows(MatchProcess, reinterpret_cast<LPARAM>(&find));
        if (!find.window)
            Sleep(20);
    }
    m_window = find.window;
    const DWORD found = GetTickCount();
    while (m_window && (GetForegroundWindow() != m_window || MarkKeyHeld()) && GetTickCount() - found < 5000)
        Sleep(10);
    // Where nothing let it go (the window never came to the front).
    if (MarkKeyHeld())
        KeyUp(kFocusMarkKey);
}

InputLogWindow::~InputLogWindow()
{
    if (!m_process.hProcess)
        return;
    TerminateProcess(m_process.hProcess, 0);
    WaitForSingleObject(m_process.hProcess, 5000);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

POINT InputLogWindow::ClientPoint(int x, int y) const
{
    POINT point = {x, y};
    ClientToScreen(m_window, &point);
    return point;
}

std::vector<std::string> InputLogWindow::Lines() const
{
    std::vector<std::string> lines;
    std::ifstream file(m_logPath, std::ios::binary);
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> InputLogWindow::LinesFrom(size_t first, size_t count, DWORD timeoutMs, DWORD quietMs) const
{
    const DWORD start = GetTickCount();
    DWORD lastChange = start;
    size_t seen = 0;
    for (;;) {
        const std::vector<std::string> all = Lines();
        const size_t now = all.size() > first ? all.size() - first : 0;
        const DWORD tick = GetTickCount();
        if (now != seen) {
            seen = now;
            lastChange = tick;
        }
        if ((now >= count && tick - lastChange >= quietMs) || tick - start >= timeoutMs)
            return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(first < all.size() ? first : all.size()), all.end());
        Sleep(20);
    }
}

std::string InputLogWindow::Typed(const std::vector<std::string>& lines)
{
    std::string typed;
    for (const std::string& line : lines) {
        unsigned code = 0;
        if (sscanf(line.c_str(), "char 0x%x", &code) != 1)
            continue;
        if (code < 0x20) {
            typed += '^';
            typed += static_cast<char>('@' + code);
        } else {
            typed += static_cast<char>(code);
        }
    }
    return typed;
}

}  // namespace testing_support
