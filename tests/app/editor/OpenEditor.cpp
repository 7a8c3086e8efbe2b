#include "tests/app/editor/OpenEditor.h"

#include "tests/app/editor/EditorTestSupport.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/Input.h"
#include "tests/harness/UiPump.h"

namespace editor_tests {

void OpenEditor::SetUp()
{
    // Ctrl+Alt+P and C of the mouse and colour panes, 1 and 2 of the measurer.
    for (UINT key : { 'P', 'C', '1', '2' })
        ASSERT_TRUE(WaitUntilHotKeyFree(MOD_CONTROL | MOD_ALT, key));
    ASSERT_TRUE(m_editor.Create(IDD_INPUT_ROBOT, nullptr));
    m_editor.ShowWindow(SW_SHOW);
    kestrune_probe::BringToFront(m_editor.m_hWnd);
    testing_support::PumpMessages(50);
}

void OpenEditor::Click(HWND page, int button)
{
    HWND control = ItemInSight(page, button);
    EXPECT_TRUE(IsWindowVisible(control)) << button;
    testing_support::ClickOn(control);
}

bool OpenEditor::PumpUntilText(HWND page, int id, const std::string& text)
{
    return testing_support::PumpUntil([&] { return ItemText(page, id) == text; });
}

std::vector<std::string> OpenEditor::Steps() const
{
    return ListColumn(m_editor.GetDlgItem(IDC_STEP_LIST)->m_hWnd, 1);
}

bool OpenEditor::ExpandPane(HWND body, int templateHeight)
{
    RECT full = { 0, 0, 1, templateHeight };
    MapDialogRect(body, &full);
    return testing_support::ClickUntil(kestrune_probe::PaneCaptionAbove(body), [&] {
        RECT rect;
        GetWindowRect(body, &rect);
        return IsWindowVisible(body) && rect.bottom - rect.top == full.bottom;
    });
}

bool OpenEditor::CollapsePane(HWND body)
{
    return kestrune_probe::ClosePane(body);
}

}  // namespace editor_tests
