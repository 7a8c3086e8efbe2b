#include "tests/harness/InputLogWindow.h"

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

}  // namespace

InputLogWindow::InputLogWindow(const std::string& title, const std::string& logPath, POINT at) : m_logPath(logPath)
{
    std::string commandLine = "\"" KESTRUNE_HOST_DIR "\\input_log_helper.exe\" \"" + title + "\" \"" + logPath +
                              "\" " + std::to_string(at.x) + " " + std::to_string(at.y);
    STARTUPINFOA startup = {sizeof startup};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
        return;
    const DWORD start = GetTickCount();
    FindWindowOf find = {m_process.dwProcessId, nullptr};
    while (!find.window && GetTickCount() - start < 20000) {
        EnumWindows(MatchProcess, reinterpret_cast<LPARAM>(&find));
        if (!find.window)
            Sleep(20);
    }
    m_window = find.window;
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
