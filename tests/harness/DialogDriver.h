// Plays the user of one dialog that the code under test shows and waits in
// (a common file or folder dialog, say): a helper thread waits for the first
// visible dialog of this process with the given caption, lets it settle, and
// runs the test's steps on it, such as typing a name and pressing OK. A
// dialog still open after the steps is cancelled, so a test never hangs.
#pragma once

#include "tests/harness/Input.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testing_support {

class DialogDriver
{
public:
    DialogDriver(const std::string& caption, std::function<void(HWND dialog)> steps);
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Waits for the helper to finish; whether the dialog appeared.
    bool Finish();
    // Whether the helper is done with the dialog (a test whose own thread
    // runs the dialog pumps its messages until then).
    bool Done() const { return m_done; }

private:
    void Drive();

    const std::string m_caption;
    const std::function<void(HWND)> m_steps;
    bool m_found = false;
    bool m_finished = false;
    std::atomic<bool> m_done{ false };
    std::thread m_thread;
};

// Steps a user takes in a dialog: typing into one of its edits (with the
// keys, over what it holds) and pressing its buttons (PressDialogButton,
// with a click: Input.h).
bool TypeIntoDialogItem(HWND dialog, int id, const char* text);
// The first descendant of `dialog` of the window class `className`.
HWND FindDialogDescendant(HWND dialog, const char* className);

}  // namespace testing_support
