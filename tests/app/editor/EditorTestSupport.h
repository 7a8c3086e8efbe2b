// What the editor tests share: the user's side of the editor's dialogs,
// played from a helper thread while the dialog under test runs modally on
// the test's thread.
#pragma once

#include "tests/probe/KestruneProbe.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace editor_tests {

// Moves the mouse and waits until the system reports the cursor there, so
// that a hot key pressed next reads the new point.
void MoveMouseAndWait(POINT screen);

// Waits until no program holds the hot key: one that a test before this one
// held may take a moment to be let go after that test's process ended.
bool WaitUntilHotKeyFree(UINT modifiers, UINT virtualKey);

// Holds the modifiers down, presses the key, lets the modifiers go.
void PressChord(std::initializer_list<WORD> modifiers, WORD key);

// Returns once the window's thread has handled what was posted to it
// before the call (a hot key just pressed, say): of two messages sent one
// after the other, the second goes through the thread's message loop only
// after the loop has taken what was queued behind the first.
void WaitUntilHandled(HWND window);

// Under Wine a hot key pressed right after another process let the same key
// go is at times lost: plays `press` and waits up to 2 s for `done`, up to
// three times. True once `done` holds.
bool PressUntil(const std::function<void()>& press, const std::function<bool()>& done);

// The text of a dialog's control, read from another thread.
std::string ItemText(HWND dialog, int id);
// Waits until the control's text is `expected`; false on time-out.
bool WaitForItemText(HWND dialog, int id, const std::string& expected, DWORD timeoutMs = 5000);

// A message box or question of this process captioned "Brenvik Kestrune"
// (owned by a window: not the main window), other than `except`: waits for it, notes its text, presses `button` and
// waits until it is gone. Returns its text, or "<none>" on time-out.
// `before` runs on the box first (to tick its check box, say).
std::string AnswerMessageBox(int button = IDOK, DWORD timeoutMs = 5000, HWND except = nullptr,
                             const std::function<void(HWND)>& before = {});

// The control in sight: its pane of the editor's column opened with a click
// on the pane's caption when it is closed, as a user opens it.
HWND ItemInSight(HWND dialog, int id);
// Gives the control the keyboard focus with a click on it.
bool FocusItem(HWND dialog, int id);
// Types the text into an edit (over what it holds) with the keys, until it
// shows it; false when it does not.
bool TypeIntoItem(HWND dialog, int id, const std::string& text);
// Presses a hot key (the modifiers held round `key`) into a key box, until
// it shows `shown`.
bool PressIntoItem(HWND dialog, int id, std::initializer_list<WORD> modifiers, WORD key, const std::string& shown);

}  // namespace editor_tests

namespace editor_tests {

using kestrune_probe::PageWith;

// Sets a control's text with WM_SETTEXT, as another program can: for the
// texts that no key gives (a line break, a hot-key text of a hand-written
// macro file).
void SetItemText(HWND dialog, int id, const std::string& text);

}  // namespace editor_tests

namespace editor_tests {

// A visible dialog of this process with that caption, once it shows; null
// on time-out.
HWND WaitForDialogCaptioned(const std::string& caption, DWORD timeoutMs = 5000);

// A click on a row's number in a list view of this process (with Ctrl: the
// row is added to the selection), until the row is selected.
bool ClickListRow(HWND list, int row, bool withCtrl = false);

// The rows' texts of column `column` of a list view of this process.
std::vector<std::string> ListColumn(HWND list, int column);
// The selected rows of a list view, ascending.
std::vector<int> SelectedRows(HWND list);

}  // namespace editor_tests
