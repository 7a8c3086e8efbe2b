// The macro editor in the running program: Add opens it, the user fills it
// in and saves, the main window lists the new macro ticked, and its start
// key runs it. Edit without a selected macro says so.
#include "base/Folders.h"
#include "tests/app/KestruneSession.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogWindows.h"
#include "tests/harness/Input.h"
#include "tests/harness/TestFiles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>

using namespace kestrune_e2e;
using namespace kestrune_probe;

namespace {

const int kAdd = 1005, kEdit = 1006, kRecord = 1009;
const int kStartRecord = 1062;
const int kNameEdit = 1028, kStartKeyEdit = 1032, kEndKeyEdit = 1033;
const int kMouseX = 1010, kMouseY = 1011, kMoveInsert = 1008, kClickInsert = 1034;
const int kStepList = 1039, kMoveUp = 1045, kDeleteSteps = 1048;

std::string Text(HWND window, int id)
{
    return testing_support::ControlText(GetDlgItem(window, id));
}

// A click on a dialog's button: it closes the dialog.
bool PressToClose(HWND window, int id)
{
    testing_support::PressDialogButton(window, id);
    return WaitUntil([&] { return !IsWindowVisible(window); }, 10000);
}

TEST(EditorEndToEnd, AMacroAddedInTheEditorIsListedAndRunsByItsStartKey)
{
    ScriptFolder scripts;
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ClickButton(window, kAdd);
    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(IsIconic(window)) << "the main window makes way for the editor";

    ASSERT_TRUE(testing_support::TypeInto(GetDlgItem(editor, kNameEdit), "Point at"));
    ASSERT_TRUE(testing_support::PressInto(GetDlgItem(editor, kStartKeyEdit), [] {
        testing_support::KeyDown(VK_CONTROL);
        testing_support::KeyDown(VK_SHIFT);
        testing_support::PressKey(VK_F7);
        testing_support::KeyUp(VK_SHIFT);
        testing_support::KeyUp(VK_CONTROL);
    }, "Ctrl + Shift + <F7>"));
    EXPECT_EQ(Text(editor, kEndKeyEdit), "<F11>");
    // The mouse pane opens at a click on its caption; the point typed in,
    // Insert adds the move.
    HWND mouse = PageWith(editor, kClickInsert);
    ASSERT_NE(mouse, nullptr);
    ASSERT_TRUE(OpenPane(mouse, kMoveInsert));
    ASSERT_TRUE(testing_support::TypeInto(GetDlgItem(mouse, kMouseX), "321"));
    ASSERT_TRUE(testing_support::TypeInto(GetDlgItem(mouse, kMouseY), "123"));
    testing_support::PressDialogButton(mouse, kMoveInsert);
    std::vector<ListRow> steps;
    EXPECT_TRUE(WaitUntil([&] { return (steps = ReadListRows(GetDlgItem(editor, kStepList))).size() == 1; }, 5000));
    EXPECT_EQ(steps.empty() ? std::string() : steps[0].texts.at(1), "Mouse move to 321, 123");
    ASSERT_TRUE(PressToClose(editor, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }, 10000));

    ASSERT_TRUE(WaitUntil([&] { return !IsIconic(window); }, 5000));
    HWND list = MacroListOf(window);
    std::vector<ListRow> rows;
    ASSERT_TRUE(WaitUntil([&] { return (rows = ReadListRows(list)).size() == 1; }, 5000));
    EXPECT_TRUE(rows[0].checked);
    EXPECT_EQ(rows[0].texts, (std::vector<std::string>{ "", "Point at", "Ctrl + Shift + <F7>", "<F11>", "" }));
    EXPECT_TRUE(testing_support::FileExists(scripts.FileOf("Point at")));
    ASSERT_TRUE(WaitUntil([] { return IsHotKeyHeld(MOD_CONTROL | MOD_SHIFT, VK_F7); }, 5000));

    testing_support::MoveMouseTo({ 10, 10 });
    PressHotKey(MOD_CONTROL | MOD_SHIFT, VK_F7);
    EXPECT_TRUE(WaitUntil(
        [] {
            POINT cursor;
            GetCursorPos(&cursor);
            return cursor.x == 321 && cursor.y == 123;
        },
        10000));
}

// A macro file written by hand, in the language's own statements: Edit shows
// every line (those that are no step as they stand), Save writes it back
// byte for byte; a line that is no step moves and goes like any row.
TEST(EditorEndToEnd, AHandWrittenMacroKeepsEveryLineThroughEditAndSave)
{
    const std::vector<std::string> script = {
        "; greets three times",
        "$count = 3",
        "For $i = 1 To $count",
        "    Send(\"Hello{ENTER}\")",
        "Next",
        "MsgBox(0, \"Done\", \"Said hello \" & $count & \" times\")",
        "Send(\"bye\")",
        "MouseClick(\"left\", 1)-> At Win [0]",
        "Send(\"x\")-> At Win [0]=> [remove on faster speed]",
        "WinActivate(\"Untitled - Notepad\")-> At Win [0]",
        "Comment: the end",
        "",
    };
    auto fileWith = [](const std::vector<std::string>& lines) {
        MacroSpec macro{ "By hand", "Ctrl + <F3>", "<F11>", "written by hand", 1 };
        macro.script = lines;
        macro.windows = { { 0, "Untitled - Notepad", "C:\\windows\\notepad.exe", 0, 10, 20, 300, 400 } };
        return MacroFileText(macro);
    };
    ScriptFolder scripts;
    DeleteFileA((std::string(GetUserDataFolder()) + "\\dcm.ini").c_str());   // a new user's: asked before a delete
    const std::string written = fileWith(script);
    testing_support::WriteFileBytes(scripts.FileOf("By hand"), written);
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);

    // Edit, look at the rows, let `change` work on them, then Save.
    auto editAndSave = [&](const std::function<void(HWND editor, HWND steps)>& change) {
        ASSERT_TRUE(ClickRow(MacroListOf(window), "By hand"));
        ClickButton(window, kEdit);
        HWND editor = WaitForCaptioned(kestrune.Id(), "Edit Macro");
        ASSERT_NE(editor, nullptr);
        HWND steps = GetDlgItem(editor, kStepList);
        change(editor, steps);
        for (int attempt = 0; attempt < 3 && IsWindow(editor); ++attempt) {
            BringToFront(editor);
            testing_support::ClickAt(testing_support::CentreOf(GetDlgItem(editor, IDOK)));
            WaitUntil([&] { return !IsWindow(editor); }, 4000);
        }
        ASSERT_FALSE(IsWindow(editor));
        ASSERT_TRUE(WaitUntil([&] { return !IsIconic(window); }, 5000));
    };
    auto stepTexts = [](HWND steps) {
        std::vector<std::string> texts;
        for (const ListRow& row : ReadListRows(steps))
            texts.push_back(row.texts[1]);
        return texts;
    };
    // A click that the editor's coming to the front took is given again.
    auto clickStep = [](HWND steps, int row) {
        auto selected = [&] { return (SendMessageA(steps, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0; };
        for (int attempt = 0; attempt < 3 && !selected(); ++attempt) {
            BringToFront(GetAncestor(steps, GA_ROOT));
            RECT rect = {};
            ASSERT_TRUE(ListRowRect(steps, row, rect));
            testing_support::ClickAt(POINT{ rect.left + 80, (rect.top + rect.bottom) / 2 });
            WaitUntil(selected, 2000);
        }
        ASSERT_TRUE(selected()) << row;
    };

    editAndSave([&](HWND, HWND steps) {
        EXPECT_EQ(stepTexts(steps), (std::vector<std::string>{
                                        "; greets three times",
                                        "$count = 3",
                                        "For $i = 1 To $count",
                                        "    Send(\"Hello{ENTER}\")",
                                        "End loop block",
                                        "MsgBox(0, \"Done\", \"Said hello \" & $count & \" times\")",
                                        "Input text bye",
                                        "Mouse Left Click At Win [0]",
                                        "Input text x At Win [0]=> [remove on faster speed]",
                                        "WinActivate(\"Untitled - Notepad\")-> At Win [0]",
                                        "Comment: the end",
                                        "",
                                    }));
    });
    EXPECT_EQ(testing_support::ReadFileBytes(scripts.FileOf("By hand")), written) << "saved unchanged";

    // The MsgBox line goes up past "Next", and Send("bye") goes.
    editAndSave([&](HWND editor, HWND steps) {
        // Each click is given again while it shows nothing (a window coming
        // to the front just then can take it).
        clickStep(steps, 5);
        ASSERT_TRUE(testing_support::ClickUntil(GetDlgItem(editor, kMoveUp),
                                                [&] { return stepTexts(steps)[4].find("MsgBox(") == 0; }));
        clickStep(steps, 6);
        const char* const sure = "Are you sure you want to delete selected robot actions?";
        HWND question = nullptr;
        ASSERT_TRUE(testing_support::ClickUntil(GetDlgItem(editor, kDeleteSteps), [&] {
            return (question = FindDialog(kestrune.Id(), sure)) != nullptr;
        }));
        ASSERT_TRUE(testing_support::ClickUntil(GetDlgItem(question, IDYES), [&] { return !IsWindow(question); }));
        ASSERT_TRUE(WaitUntil([&] { return stepTexts(steps).size() == script.size() - 1; }, 5000));
    });
    std::vector<std::string> changed = script;
    std::swap(changed[4], changed[5]);
    changed.erase(changed.begin() + 6);
    EXPECT_EQ(testing_support::ReadFileBytes(scripts.FileOf("By hand")), fileWith(changed));
}

TEST(EditorEndToEnd, EditWithoutASelectedMacroSaysSo)
{
    ScriptFolder scripts;
    scripts.Write({ "Unselected", "Ctrl + <F2>", "<F11>" });
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ClickButton(window, kEdit);
    HWND box = WaitForDialog(kestrune.Id(), "No macro selected! Please select a macro from list above to edit.", 5000);
    ASSERT_NE(box, nullptr);
    PressDialogButton(box, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
    EXPECT_EQ(testing_support::VisibleDialogsOfProcess(kestrune.Id()).size(), 1u) << "no editor opened";
}

// Record and Ctrl+Alt+R open the editor and record from it: Record with the
// recording dialog, Ctrl+Alt+R hidden until Ctrl+Alt+S. While the editor is
// open the macros' keys are let go, and they come back when it closes.
TEST(EditorEndToEnd, RecordAndCtrlAltROpenTheEditorAndRecord)
{
    ScriptFolder scripts;
    scripts.Write({ "Held", "Ctrl + <F2>", "<F11>", "", 1 });
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsHotKeyHeld(MOD_CONTROL, VK_F2));

    for (int way = 0; way < 2; ++way) {
        if (way == 0) {
            ClickButton(window, kRecord);
            HWND recorder = WaitForCaptioned(kestrune.Id(), "Record keyboard and mouse actions");
            ASSERT_NE(recorder, nullptr);
            EXPECT_FALSE(IsHotKeyHeld(MOD_CONTROL, VK_F2)) << "no macro key while the editor is open";
            // It has no Cancel: Escape closes it.
            ASSERT_TRUE(BringToFront(recorder));
            testing_support::PressKey(VK_ESCAPE);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(recorder); }, 10000));
        } else {
            // Ctrl+Alt+S with no recording going stops nothing and opens
            // nothing: the Ctrl+Alt+R after it still starts one.
            PressHotKey(MOD_CONTROL | MOD_ALT, 'S');
            PressHotKey(MOD_CONTROL | MOD_ALT, 'R');
            ASSERT_TRUE(WaitUntil([&] { return kestrune.HasLoaded("kestrune.dll"); }, 10000)) << "recording";
            EXPECT_FALSE(IsHotKeyHeld(MOD_CONTROL, VK_F2)) << "no macro key while the editor is open";
            PressHotKey(MOD_CONTROL | MOD_ALT, 'S');
        }
        HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
        ASSERT_NE(editor, nullptr) << way;
        HWND page = PageWith(editor, kStartRecord);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(IsWindowVisible(page)) << "the recording page is open";
        EXPECT_TRUE(WaitUntil([&] { return !kestrune.HasLoaded("kestrune.dll"); }, 5000)) << way;
        ASSERT_TRUE(PressToClose(editor, IDCANCEL));
        EXPECT_TRUE(WaitUntil([] { return IsHotKeyHeld(MOD_CONTROL, VK_F2); }, 5000)) << way;
        EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window); }, 5000));
    }
}

}  // namespace
