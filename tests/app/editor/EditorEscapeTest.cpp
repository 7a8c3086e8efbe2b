// Escape in the macro editor's own fields, pressed with the real keyboard:
// it ends the editor as Cancel does, at once when Save would write what the
// editor opened with, and otherwise only after the user said Yes to losing
// the work; No (the default) leaves everything as it was.
#include "app/editor/InputRobotDlg.h"
#include "tests/app/KestruneSession.h"
#include "tests/app/editor/EditorTestSupport.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogDriver.h"
#include "tests/harness/DialogWindows.h"
#include "tests/harness/Input.h"
#include "tests/harness/TestFiles.h"
#include "tests/harness/WindowCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace editor_tests;
using kestrune_e2e::MacroFileText;
using kestrune_e2e::MacroSpec;
using kestrune_probe::WaitUntil;
using testing_support::PressDialogButton;
using testing_support::PressKey;
using testing_support::ReadFileBytes;

namespace {

const char kDiscard[] = "Discard the changes to this macro?";

HWND FocusOf(HWND dialog)
{
    GUITHREADINFO info = { sizeof info };
    return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool Closed(HWND editor)
{
    return !IsWindow(editor) || !IsWindowVisible(editor);
}

// Escape pressed where the focus is: the question it brought, or null when
// there was none (the editor closed, or stayed open for the field's sake:
// `waitMs` long).
HWND PressEscape(HWND editor, DWORD waitMs = 5000)
{
    PressKey(VK_ESCAPE);
    HWND question = nullptr;
    WaitUntil([&] { return Closed(editor) || (question = kestrune_probe::FindDialog(GetCurrentProcessId(), kDiscard)); },
              waitMs);
    return question;
}

// Answers the question with a click on its button, or with Enter (which
// takes the default), and waits until it is gone.
bool Answer(HWND question, int button, bool byEnter = false)
{
    if (byEnter)
        PressKey(VK_RETURN);
    else
        PressDialogButton(question, button);
    return WaitUntil([&] { return !IsWindow(question); }, 5000);
}

// Escape pressed where the focus is, and the question that it brought
// answered with a click: the question's text, "<none>" when there was none.
std::string EscapeAndAnswer(HWND editor, int button)
{
    HWND question = PressEscape(editor);
    if (!question)
        return "<none>";
    const std::string text = kestrune_probe::DialogText(question);
    Answer(question, button);
    return text;
}

// An Escape that is the focused field's own: a question that it brought
// all the same is a failure, answered No.
void EscapeAsksNothing(HWND editor, const char* where)
{
    if (HWND question = PressEscape(editor, 1000)) {
        ADD_FAILURE() << where << ": Escape asked";
        Answer(question, IDNO);
    }
}

// Adds the step "Key Press <F5>" from the keys pane, as a user does.
void AddKeyStep(HWND editor)
{
    HWND keys = PageWith(editor, IDC_KEY_SPIN);
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(PressIntoItem(keys, IDC_KEY_BOX, {}, VK_F5, "<F5>"));
    const size_t before = ListColumn(GetDlgItem(editor, IDC_STEP_LIST), 1).size();
    PressDialogButton(keys, IDC_KEY_INSERT);
    ASSERT_TRUE(WaitUntil([&] { return ListColumn(GetDlgItem(editor, IDC_STEP_LIST), 1).size() == before + 1; }, 5000));
}

class EditorEscape : public testing::Test
{
protected:
    // Runs the editor modally while `user` plays the user in it; how it ended.
    static INT_PTR Run(CInputRobotDlg& editor, const char* caption, const std::function<void(HWND)>& user)
    {
        testing_support::DialogDriver driver(caption, user);
        const INT_PTR result = editor.DoModal();
        EXPECT_TRUE(driver.Finish()) << caption;
        return result;
    }
    // The editor of the macro written to its file, as Edit opens it.
    static void OpenForEdit(CInputRobotDlg& editor, const std::string& file)
    {
        CRobot robot;
        ASSERT_TRUE(robot.LoadFromFile(file.c_str()));
        editor.SetEditRobot(robot);
    }
    bool NoMacroFiles() const
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((m_scripts.Path() + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return true;
        bool none = true;
        do
            none = none && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileA(search, &found));
        FindClose(search);
        return none;
    }

    kestrune_e2e::ScriptFolder m_scripts;
    CWinApp m_app{ "Brenvik Kestrune" };
};

// A name typed and a step added: Escape in each kind of field asks, and No
// keeps the editor as it was, focus included; Yes at last ends it unsaved.
TEST_F(EditorEscape, WithWorkEscapeAsksAndNoKeepsEverything)
{
    CInputRobotDlg editor;
    const INT_PTR end = Run(editor, "Add Macro", [&](HWND dialog) {
        ASSERT_TRUE(TypeIntoItem(dialog, IDC_MACRO_NAME, "Morning (Mail)"));
        AddKeyStep(dialog);
        HWND steps = GetDlgItem(dialog, IDC_STEP_LIST);
        const std::vector<std::string> composed = { "Key Press <F5>" };
        ASSERT_EQ(ListColumn(steps, 1), composed);

        const struct
        {
            const char* where;
            int field;
            bool noByEnter;   // else a click on No
        } escapes[] = {
            { "name", IDC_MACRO_NAME, true },
            { "step list", IDC_STEP_LIST, false },
            { "description", IDC_MACRO_DESCRIPTION, true },
            { "speed list", IDC_SPEED, false },
            { "window-binding check box", IDC_HALVANE, true },
        };
        for (const auto& e : escapes) {
            HWND field = GetDlgItem(dialog, e.field);
            if (e.field == IDC_STEP_LIST) {
                ASSERT_TRUE(ClickListRow(steps, 0));
            } else {
                ASSERT_TRUE(FocusItem(dialog, e.field)) << e.where;
            }
            if (e.field == IDC_SPEED) {
                // The click dropped the list down: that Escape only closes it.
                ASSERT_TRUE(WaitUntil([&] { return SendMessageA(field, CB_GETDROPPEDSTATE, 0, 0) != 0; }, 5000));
                EscapeAsksNothing(dialog, e.where);
                EXPECT_EQ(SendMessageA(field, CB_GETDROPPEDSTATE, 0, 0), 0);
            }
            HWND question = PressEscape(dialog);
            ASSERT_NE(question, nullptr) << e.where;
            if (e.field == IDC_MACRO_NAME) {
                // The question in front of the editor, as the screen shows them.
                RECT shown;
                GetWindowRect(dialog, &shown);
                EXPECT_FALSE(testing_support::WindowCapture::OfScreen(shown).SavePng("macro-editor-discard-question").empty());
            }
            EXPECT_EQ(kestrune_probe::DialogText(question), kDiscard);
            EXPECT_EQ(testing_support::WindowText(question), "Brenvik Kestrune");
            ASSERT_TRUE(Answer(question, IDNO, e.noByEnter)) << e.where;
            ASSERT_TRUE(WaitUntil([&] { return FocusOf(dialog) == field; }, 5000))
                << e.where << ": the focus is back in the field";
            EXPECT_TRUE(IsWindowVisible(dialog)) << e.where;
            EXPECT_EQ(ItemText(dialog, IDC_MACRO_NAME), "Morning (Mail)") << e.where;
            EXPECT_EQ(ListColumn(steps, 1), composed) << e.where;
        }
        EXPECT_FALSE(testing_support::WindowCapture::OfWindow(dialog).SavePng("macro-editor-after-no").empty());

        // The hot-key boxes take Escape as a key to press: it sets no key.
        ASSERT_TRUE(PressIntoItem(dialog, IDC_START_KEY, { VK_CONTROL }, VK_F6, "Ctrl + <F6>"));
        EscapeAsksNothing(dialog, "start-key box");
        EXPECT_EQ(ItemText(dialog, IDC_START_KEY), "None");
        EXPECT_TRUE(IsWindowVisible(dialog));

        ASSERT_TRUE(FocusItem(dialog, IDC_MACRO_NAME));
        HWND question = PressEscape(dialog);
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(Answer(question, IDYES));
        EXPECT_TRUE(WaitUntil([&] { return Closed(dialog); }, 5000));
    });
    EXPECT_EQ(end, IDCANCEL);
    EXPECT_TRUE(NoMacroFiles()) << "nothing saved";
}

// Each change alone is work that Escape asks about; Yes ends the editor and
// leaves the macro's file as it was.
TEST_F(EditorEscape, EachChangeAloneIsWorkToAskAbout)
{
    MacroSpec stored{ "Stored", "Ctrl + <F2>", "<F11>", "before", 1 };
    stored.script = { "MouseMove(10, 20)", "KeySend(\"\",\"\",\"\",\"<F5>\", 1)" };
    const std::string storedBytes = MacroFileText(stored);
    const struct
    {
        const char* what;
        bool edit;   // of the stored macro; else a new one
        std::function<void(HWND)> change;
    } cases[] = {
        { "a step added", false, [](HWND dialog) { AddKeyStep(dialog); } },
        { "the faster speed", false,
          [](HWND dialog) { EXPECT_TRUE(testing_support::ChooseInCombo(GetDlgItem(dialog, IDC_SPEED), 1)); } },
        { "the window binding ticked", false,
          [](HWND dialog) {
              EXPECT_TRUE(testing_support::ClickUntil(GetDlgItem(dialog, IDC_HALVANE),
                                                      [&] { return IsDlgButtonChecked(dialog, IDC_HALVANE) == BST_CHECKED; }));
          } },
        { "the description retyped", true,
          [](HWND dialog) { EXPECT_TRUE(TypeIntoItem(dialog, IDC_MACRO_DESCRIPTION, "after")); } },
        { "the steps' order", true,
          [](HWND dialog) {
              HWND steps = GetDlgItem(dialog, IDC_STEP_LIST);
              ASSERT_TRUE(ClickListRow(steps, 0));
              EXPECT_TRUE(testing_support::ClickUntil(GetDlgItem(dialog, IDC_MOVE_DOWN), [&] {
                  return ListColumn(steps, 1) == std::vector<std::string>{ "Key Press <F5>", "Mouse move to 10, 20" };
              }));
          } },
    };
    for (const auto& c : cases) {
        testing_support::WriteFileBytes(m_scripts.FileOf("Stored"), storedBytes);
        CInputRobotDlg editor;
        if (c.edit)
            OpenForEdit(editor, m_scripts.FileOf("Stored"));
        std::string asked = "<none>";
        const INT_PTR end = Run(editor, c.edit ? "Edit Macro" : "Add Macro", [&](HWND dialog) {
            c.change(dialog);
            ASSERT_TRUE(FocusItem(dialog, IDC_MACRO_NAME));
            asked = EscapeAndAnswer(dialog, IDYES);
        });
        EXPECT_EQ(asked, kDiscard) << c.what;
        EXPECT_EQ(end, IDCANCEL) << c.what;
        EXPECT_EQ(ReadFileBytes(m_scripts.FileOf("Stored")), storedBytes) << c.what;
        EXPECT_TRUE(DeleteFileA(m_scripts.FileOf("Stored").c_str()));
        EXPECT_TRUE(NoMacroFiles()) << c.what << ": nothing saved";
    }
}

// With nothing changed Escape ends the editor at once: a new macro, and
// macros opened for editing, one of them with what Save would mend (a speed
// the editor does not offer, a repeat count of 0, lines that are no step,
// a recorded window, a next macro that no longer exists).
TEST_F(EditorEscape, WithNothingChangedEscapeClosesAtOnce)
{
    MacroSpec plain{ "Plain", "Ctrl + <F2>", "<F11>", "as it was", 1 };
    plain.script = { "MouseMove(10, 20)" };
    MacroSpec odd{ "Odd", "Ctrl + <F3>", "<F11>", "", 1, 0, 0 };
    odd.triggerRobot = "Gone";
    odd.useHalvane = odd.useSimilarWin = true;
    odd.script = { "; written by hand", "Send(\"x\")-> At Win [0]", "" };
    odd.windows = { { 0, "Untitled - Notepad", "C:\\windows\\notepad.exe", 0, 10, 20, 300, 400 } };
    std::string oddBytes = MacroFileText(odd);
    oddBytes.replace(oddBytes.find("OriginalSpeed=1"), 15, "OriginalSpeed=2");

    const struct
    {
        const char* what;
        std::string file;   // the macro opened for editing; none: a new macro
    } cases[] = {
        { "a new macro", "" },
        { "an edited macro", MacroFileText(plain) },
        { "an edited macro that Save would mend", oddBytes },
    };
    for (const auto& c : cases) {
        CInputRobotDlg editor;
        if (!c.file.empty()) {
            testing_support::WriteFileBytes(m_scripts.FileOf("Opened"), c.file);
            OpenForEdit(editor, m_scripts.FileOf("Opened"));
        }
        bool closed = false;
        std::string asked = "<none>";
        const INT_PTR end = Run(editor, c.file.empty() ? "Add Macro" : "Edit Macro", [&](HWND dialog) {
            ASSERT_TRUE(FocusItem(dialog, IDC_MACRO_NAME));
            asked = EscapeAndAnswer(dialog, IDYES);
            closed = WaitUntil([&] { return Closed(dialog); }, 5000);
        });
        EXPECT_EQ(asked, "<none>") << c.what;
        EXPECT_TRUE(closed) << c.what;
        EXPECT_EQ(end, IDCANCEL) << c.what;
        if (!c.file.empty()) {
            EXPECT_EQ(ReadFileBytes(m_scripts.FileOf("Opened")), c.file) << c.what;
            EXPECT_TRUE(DeleteFileA(m_scripts.FileOf("Opened").c_str()));
        }
        EXPECT_TRUE(NoMacroFiles()) << c.what;
    }
}

}  // namespace
