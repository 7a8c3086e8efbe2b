// Enter and Escape pressed in the fields of the editor's panes, with the real
// mouse and keyboard: they act on the field (the key box takes them as keys,
// a dropped-down list closes) or do nothing, and never save or close the
// editor, whose steps stay as they were.
#include "tests/app/editor/EditorTestSupport.h"
#include "tests/app/editor/OpenEditor.h"
#include "tests/harness/DialogAnswerer.h"
#include "tests/harness/Input.h"
#include "tests/harness/UiPump.h"

#include <gtest/gtest.h>

using namespace editor_tests;

namespace {

class PaneKeys : public OpenEditor
{
protected:
    void SetUp() override
    {
        OpenEditor::SetUp();
        m_keys = PageWith(m_editor.m_hWnd, IDC_KEY_SPIN);
        ASSERT_NE(m_keys, nullptr);
    }

    // Clicks the control, as a user puts the caret into a field.
    static void ClickInto(HWND page, int id)
    {
        testing_support::ClickAt(testing_support::CentreOf(GetDlgItem(page, id)));
        testing_support::PumpUntil([&] { return GetFocus() == GetDlgItem(page, id) || IsChild(GetDlgItem(page, id), GetFocus()); });
    }
    // Presses the key and handles what it brought: the key's toggle state
    // turns once this thread has taken the key from its queue.
    static void PressAndHandle(WORD key)
    {
        const SHORT before = GetKeyState(key) & 1;
        testing_support::PressKey(key);
        testing_support::PumpUntil([&] { return (GetKeyState(key) & 1) != before; });
        testing_support::PumpMessages(50);   // the key going up
    }
    bool EditorOpen() const { return IsWindowVisible(m_editor.m_hWnd) != FALSE; }

    HWND m_keys = nullptr;
};

TEST_F(PaneKeys, EscapeAndEnterInTheKeyBoxAreKeysToPress)
{
    ClickInto(m_keys, IDC_KEY_BOX);
    PressAndHandle(VK_ESCAPE);
    EXPECT_EQ(ItemText(m_keys, IDC_KEY_BOX), "<Esc>");
    ASSERT_TRUE(EditorOpen());
    Click(m_keys, IDC_KEY_INSERT);
    // Enter on the Insert button, which the click focused, would press it.
    ClickInto(m_keys, IDC_KEY_BOX);
    PressAndHandle(VK_RETURN);
    EXPECT_EQ(ItemText(m_keys, IDC_KEY_BOX), "<Enter>");
    Click(m_keys, IDC_KEY_INSERT);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Steps(), (std::vector<std::string>{ "Key Press <Esc>", "Key Press <Enter>" }));
}

TEST_F(PaneKeys, EnterAndEscapeInEveryPaneFieldLeaveTheEditorAsItWas)
{
    // Save would ask for the macro's name: any box shown is noted and answered.
    testing_support::DialogAnswerer boxes(IDOK, 0, { m_editor.m_hWnd }, testing_support::DialogAnswerer::kClicked);
    ClickInto(m_keys, IDC_KEY_BOX);
    testing_support::PressKey(VK_F5);
    ASSERT_TRUE(PumpUntilText(m_keys, IDC_KEY_BOX, "<F5>"));
    Click(m_keys, IDC_KEY_INSERT);
    const std::vector<std::string> composed = { "Key Press <F5>" };
    ASSERT_EQ(Steps(), composed);

    const struct
    {
        int pageControl;       // a control only that pane has
        int pageHeight;        // its template's height, to open it; 0: open from the start
        std::vector<int> fields;
    } panes[] = {
        { IDC_KEY_SPIN, 0, { IDC_KEY_COUNT, IDC_KEY_KIND } },
        { IDC_MOUSE_CLICK_INSERT, 182, { IDC_MOUSE_COUNT, IDC_MOUSE_X, IDC_MOUSE_CY, IDC_MOUSE_KIND } },
        { IDC_WAIT_INSERT, 170, { IDC_WAIT_VALUE, IDC_INPUT_TEXT, IDC_TAG, IDC_SWITCH_TAG, IDC_LOOP_COUNT } },
        { IDC_COLOR_INSERT, 156, { IDC_COLOR_COMPARE } },
    };
    for (const auto& pane : panes) {
        HWND page = PageWith(m_editor.m_hWnd, pane.pageControl);
        ASSERT_NE(page, nullptr);
        if (pane.pageHeight) {
            ASSERT_TRUE(ExpandPane(page, pane.pageHeight)) << pane.pageControl;
        }
        for (int field : pane.fields) {
            // A click drops a list down: its Enter picks and closes it, and
            // then Enter and Escape come to the closed field.
            ClickInto(page, field);
            for (WORD key : { VK_RETURN, VK_ESCAPE, VK_RETURN, VK_ESCAPE })
                PressAndHandle(key);
            EXPECT_TRUE(EditorOpen()) << field;
            EXPECT_TRUE(boxes.Dialogs().empty()) << field << ": " << boxes.Dialogs()[0].text;
            EXPECT_EQ(SendDlgItemMessageA(page, field, CB_GETDROPPEDSTATE, 0, 0), 0) << field;
            if (!EditorOpen())
                m_editor.ShowWindow(SW_SHOW);
        }
        if (pane.pageHeight) {
            ASSERT_TRUE(CollapsePane(page)) << pane.pageControl;
        }
    }
    EXPECT_EQ(Steps(), composed);
}

}  // namespace
