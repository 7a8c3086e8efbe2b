#include "tests/app/editor/EditorTestSupport.h"

#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogWindows.h"
#include "tests/harness/Input.h"

#include <vector>

#include <commctrl.h>

namespace editor_tests {

void MoveMouseAndWait(POINT screen)
{
    testing_support::MoveMouseTo(screen);
    kestrune_probe::WaitUntil(
        [&] {
            POINT cursor;
            return GetCursorPos(&cursor) && cursor.x == screen.x && cursor.y == screen.y;
        },
        2000);
}

bool WaitUntilHotKeyFree(UINT modifiers, UINT virtualKey)
{
    return kestrune_probe::WaitUntil([&] { return !kestrune_probe::IsHotKeyHeld(modifiers, virtualKey); }, 5000);
}

void PressChord(std::initializer_list<WORD> modifiers, WORD key)
{
    for (WORD modifier : modifiers)
        testing_support::KeyDown(modifier);
    testing_support::PressKey(key);
    std::vector<WORD> held(modifiers);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        testing_support::KeyUp(*it);
}

void WaitUntilHandled(HWND window)
{
    for (int i = 0; i < 2; ++i)
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
}

bool PressUntil(const std::function<void()>& press, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        press();
        if (kestrune_probe::WaitUntil(done, 2000))
            return true;
    }
    return false;
}

std::string ItemText(HWND dialog, int id)
{
    return testing_support::WindowText(GetDlgItem(dialog, id));
}

bool WaitForItemText(HWND dialog, int id, const std::string& expected, DWORD timeoutMs)
{
    return kestrune_probe::WaitUntil([&] { return ItemText(dialog, id) == expected; }, timeoutMs);
}

std::string AnswerMessageBox(int button, DWORD timeoutMs, HWND except, const std::function<void(HWND)>& before)
{
    HWND box = nullptr;
    kestrune_probe::WaitUntil(
        [&] {
            for (HWND dialog : testing_support::VisibleDialogsOfThisProcess())
                if (dialog != except && GetWindow(dialog, GW_OWNER) &&
                    testing_support::WindowText(dialog) == "Brenvik Kestrune")
                    box = dialog;
            return box != nullptr;
        },
        timeoutMs);
    if (!box)
        return "<none>";
    Sleep(50);   // let it finish showing its text
    const std::string text = kestrune_probe::DialogText(box);
    if (before)
        before(box);
    kestrune_probe::PressDialogButton(box, button);
    kestrune_probe::WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, timeoutMs);
    return text;
}

HWND ItemInSight(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    if (!IsWindowVisible(item) && kestrune_probe::PaneCaptionAbove(dialog))
        kestrune_probe::OpenPane(dialog, id);
    return item;
}

bool FocusItem(HWND dialog, int id)
{
    return testing_support::FocusByClick(ItemInSight(dialog, id));
}

bool TypeIntoItem(HWND dialog, int id, const std::string& text)
{
    return testing_support::TypeInto(ItemInSight(dialog, id), text);
}

bool PressIntoItem(HWND dialog, int id, std::initializer_list<WORD> modifiers, WORD key, const std::string& shown)
{
    return testing_support::PressInto(ItemInSight(dialog, id), [&] { PressChord(modifiers, key); }, shown);
}

}  // namespace editor_tests

namespace editor_tests {

void SetItemText(HWND dialog, int id, const std::string& text)
{
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace editor_tests

namespace editor_tests {

HWND WaitForDialogCaptioned(const std::string& caption, DWORD timeoutMs)
{
    HWND found = nullptr;
    kestrune_probe::WaitUntil(
        [&] {
            for (HWND dialog : testing_support::VisibleDialogsOfThisProcess())
                if (testing_support::WindowText(dialog) == caption)
                    found = dialog;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

bool ClickListRow(HWND list, int row, bool withCtrl)
{
    RECT rect = { LVIR_BOUNDS };
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    const POINT onNumber = testing_support::ClientPointToScreen(list, rect.left + 15, (rect.top + rect.bottom) / 2);
    if (withCtrl)
        testing_support::KeyDown(VK_CONTROL);
    const bool selected = testing_support::ClickAtUntil(list, onNumber, [&] {
        return (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED) != 0;
    });
    if (withCtrl)
        testing_support::KeyUp(VK_CONTROL);
    return selected;
}

std::vector<std::string> ListColumn(HWND list, int column)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        char buffer[512] = {};
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        texts.push_back(buffer);
    }
    return texts;
}

std::vector<int> SelectedRows(HWND list)
{
    std::vector<int> rows;
    for (int row = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); row >= 0;
         row = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)))
        rows.push_back(row);
    return rows;
}

}  // namespace editor_tests
