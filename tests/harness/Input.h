// Real input through SendInput, as a user's mouse and keyboard would give
// it. Positions are in screen coordinates.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

namespace testing_support {

void MoveMouseTo(POINT screen);
// The centre of a window, and a point of its client area, on the screen.
POINT CentreOf(HWND hwnd);
POINT ClientPointToScreen(HWND hwnd, int x, int y);
void MouseDown(bool right = false);
void MouseUp(bool right = false);
void ClickAt(POINT screen, bool right = false);
void DoubleClickAt(POINT screen);
void PressKey(WORD virtualKey);
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
// Types the text with the keys that give its characters in the keyboard
// layout, Shift held for those that need it.
void TypeText(const char* text);
// A chord such as Ctrl+Alt+K in one SendInput: the keys go down in the
// order given and come up in the reverse order.
void PressChord(const WORD* virtualKeys, int count);

// ---- A user's hand on a control ---------------------------------------------
// Each of these brings the control's window to the front first, as the user's
// click on it would, and what it does there is given again (three tries at
// most) when it went nowhere: a window that comes to the front just then
// takes the click. They work on windows of other processes, of other threads
// and of the calling thread: while they wait for a window of the calling
// thread, its messages are handled through the pump named below.

// The pump that handles what is queued for the calling thread, one message
// at a time until `done` holds (the window tests' own, which routes keys
// through the framework as the program's loop does: tests/harness/UiPump.cpp
// names it); false once WM_QUIT is seen.
using QueuePump = bool (*)(const std::function<bool()>& done);
void SetOwnThreadPump(QueuePump pump);
// Waits until `done` holds (true) or `timeoutMs` passes (false), handling
// the calling thread's messages meanwhile when `window` is one of its own;
// `done` is asked after each of them.
bool WaitFor(HWND window, const std::function<bool()>& done, DWORD timeoutMs = 3000);

// Makes the window's top-level window the foreground window.
bool ToFront(HWND window);
// A click on the control's centre once the pointer is there (none when the
// control does not show); a window of the calling thread has handled it
// on return.
void ClickOn(HWND control, bool right = false);
// Clicks the control (at its centre, or at a point of the screen on it)
// until `done` holds; whether it did.
bool ClickUntil(HWND control, const std::function<bool()>& done, bool right = false);
bool ClickAtUntil(HWND control, POINT screen, const std::function<bool()>& done, bool right = false);
// Presses a dialog's button (IDOK, IDCANCEL, ...) with a click; false when
// the dialog shows no such button.
bool PressDialogButton(HWND dialog, int buttonId);
// Gives the keyboard focus to the control (or to its edit, in a combo box)
// with a click on it.
bool FocusByClick(HWND control);
// The control's text as the control gives it (WM_GETTEXT: across processes
// the system's copy of a window's text is not an edit control's own).
std::string ControlText(HWND control);
// Gives the control the focus with a click and plays `keys` there, until
// the control shows `shown`.
bool PressInto(HWND control, const std::function<void()>& keys, const std::string& shown);
// Replaces what an edit (or a combo box's edit) holds, as a user does: a
// click into it, Ctrl+Home and Ctrl+Shift+End to select what is there, the
// text typed over the selection (Delete when it is empty), until the
// control shows `shown` (the text itself when not given).
bool TypeInto(HWND edit, const std::string& text);
bool TypeInto(HWND edit, const std::string& text, const std::string& shown);
// The commands of a window's frame from the keyboard (no window manager
// draws frames on the tests' display): Alt+F4 closes the window, Alt+Space
// opens its window menu and N there minimises it.
void CloseByKeys(HWND window);
bool MinimizeByKeys(HWND window);
// Picks item `index` of a combo box of this process: a click on its arrow
// drops the list down, a click on the item picks it.
bool ChooseInCombo(HWND combo, int index);
// Clicks an item of a tree view of this process until it is selected.
bool ClickTreeItem(HWND tree, HTREEITEM item);

}  // namespace testing_support
