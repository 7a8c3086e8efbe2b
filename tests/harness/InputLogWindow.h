// The window of input_log_helper.exe (tests/host): another program that
// writes down every key message it gets with the modifier state it sees,
// every character and every mouse button with its client point, one line
// each. What a user typed into it and what a macro typed into it can then
// be compared line by line.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

class InputLogWindow
{
public:
    // Starts the program with its window titled `title` at `at` (screen),
    // logging to `logPath` (appended to), and waits for the window, and for
    // it to come to the front and take the keyboard in (so that a key held
    // for its first keys stays down).
    InputLogWindow(const std::string& title, const std::string& logPath, POINT at = {60, 60});
    // Ends the program.
    ~InputLogWindow();
    InputLogWindow(const InputLogWindow&) = delete;
    InputLogWindow& operator=(const InputLogWindow&) = delete;

    HWND Window() const { return m_window; }
    bool Ready() const { return m_window != nullptr; }
    // A point of the client area, on the screen.
    POINT ClientPoint(int x, int y) const;

    // Every line of the log so far, earlier runs of the program included.
    std::vector<std::string> Lines() const;
    // The lines from `first` on, once there are at least `count` of them
    // and no more have come for `quietMs`; what there is after `timeoutMs`.
    std::vector<std::string> LinesFrom(size_t first, size_t count, DWORD timeoutMs, DWORD quietMs = 300) const;
    // The characters among `lines` ("char" lines), control characters as
    // "^A", "^M" and so on.
    static std::string Typed(const std::vector<std::string>& lines);

private:
    std::string m_logPath;
    PROCESS_INFORMATION m_process = {};
    HWND m_window = nullptr;
};

}  // namespace testing_support
