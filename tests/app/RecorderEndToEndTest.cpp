// Recording as a user does it, with Kestrune.exe running: Ctrl+Alt+R, typing
// into Wine's notepad, Ctrl+Alt+S; the editor shows the recorded steps,
// Save writes them with a record of notepad's window, and the new macro's
// start key types the same text into a fresh notepad.
#include "tests/app/KestruneSession.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogWindows.h"
#include "tests/harness/Input.h"
#include "tests/harness/WindowCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace kestrune_e2e;
using namespace kestrune_probe;

namespace {

const int kStepList = 1039;
const char kHookLibrary[] = "kestrune.dll";

// Wine's notepad, closed with the object.
class Notepad
{
public:
    Notepad()
    {
        STARTUPINFOA startup = { sizeof startup };
        char commandLine[] = "notepad.exe";
        if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
            return;
        WaitUntil([&] { return (m_window = FindWindowA(nullptr, "Untitled - Notepad")) != nullptr; }, 20000);
        m_edit = m_window ? FindWindowExA(m_window, nullptr, "Edit", nullptr) : nullptr;
    }
    ~Notepad()
    {
        if (!m_process.hProcess)
            return;
        TerminateProcess(m_process.hProcess, 0);
        WaitForSingleObject(m_process.hProcess, 5000);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    Notepad(const Notepad&) = delete;
    Notepad& operator=(const Notepad&) = delete;

    HWND Window() const { return m_window; }
    HWND Edit() const { return m_edit; }
    bool Ready() const { return m_edit != nullptr; }
    std::string Text() const
    {
        char text[256] = {};
        SendMessageA(m_edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }

private:
    PROCESS_INFORMATION m_process = {};
    HWND m_window = nullptr;
    HWND m_edit = nullptr;
};

// The user clicks into notepad: it comes to the front.
void ClickInto(const Notepad& notepad)
{
    testing_support::ClickAt(testing_support::CentreOf(notepad.Edit()));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == notepad.Window(); }, 5000));
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(RecorderEndToEnd, CtrlAltRRecordsTypingIntoNotepadAndTheSavedMacroTypesItAgain)
{
    ScriptFolder scripts;
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    std::unique_ptr<Notepad> notepad(new Notepad);
    ASSERT_TRUE(notepad->Ready());

    PressHotKey(MOD_CONTROL | MOD_ALT, 'R');
    ASSERT_TRUE(WaitUntil([&] { return kestrune.HasLoaded(kHookLibrary); }, 10000)) << "the recording started";
    for (HWND dialog : testing_support::VisibleDialogsOfProcess(kestrune.Id()))
        EXPECT_NE(testing_support::WindowText(dialog), "Add Macro") << "the editor makes way while recording";
    ClickInto(*notepad);
    for (char key : std::string("HELLO"))
        testing_support::PressKey(key);
    ASSERT_TRUE(WaitUntil([&] { return notepad->Text() == "hello"; }, 5000)) << notepad->Text();
    PressHotKey(MOD_CONTROL | MOD_ALT, 'S');

    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !kestrune.HasLoaded(kHookLibrary); }, 5000)) << "the hook library is freed";
    std::vector<std::string> steps;
    for (const ListRow& row : ReadListRows(GetDlgItem(editor, kStepList)))
        steps.push_back(row.texts.size() > 1 ? row.texts[1] : std::string());
    EXPECT_EQ(WithoutWaitsAndMoves(steps),
              (std::vector<std::string>{ "Comment: ==== Start recorded actions ====", "Mouse Left Down At Win [0]",
                                         "Mouse Left Up", "Key Down H", "Key Up H",
                                         "Key Down E", "Key Up E", "Key Down L", "Key Up L", "Key Down L", "Key Up L",
                                         "Key Down O", "Key Up O", "Comment: ==== End of recorded actions ====" }));
    RECT rect;
    GetWindowRect(editor, &rect);
    testing_support::WindowCapture::OfScreen(rect).SavePng("macro-editor-recorded");

    ASSERT_TRUE(NameAndSave(editor, "Recorded", { VK_CONTROL }, VK_F7, "Ctrl + <F7>"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor); }, 10000));

    const std::vector<std::string> file = ReadLines(scripts.FileOf("Recorded"));
    std::string text;
    for (const std::string& line : file)
        text += line + "\n";
    SCOPED_TRACE(text);
    EXPECT_TRUE(Contains(file, "UseHalvane=1"));
    EXPECT_TRUE(Contains(file, "MouseDown(\"left\")-> At Win [0]"));
    EXPECT_TRUE(Contains(file, "KeyDown(\"\",\"\",\"\",\"H\", 1)"));
    EXPECT_TRUE(Contains(file, "KeyUp(\"\",\"\",\"\",\"O\", 1)"));
    EXPECT_TRUE(Contains(file, "[HalvaneInfo]"));
    EXPECT_TRUE(Contains(file, "WinTitle=Untitled - Notepad"));
    EXPECT_TRUE(std::any_of(file.begin(), file.end(), [](std::string line) {
        std::transform(line.begin(), line.end(), line.begin(), ::tolower);
        return line.compare(0, 8, "winpath=") == 0 && line.size() > 19 && line.compare(line.size() - 11, 11, "notepad.exe") == 0;
    })) << "the window record names notepad";

    // The user puts Kestrune away (Minimize from its window menu, Alt+Space),
    // opens a fresh notepad and presses the macro's start key.
    ASSERT_TRUE(testing_support::MinimizeByKeys(window));
    notepad.reset();
    notepad.reset(new Notepad);
    ASSERT_TRUE(notepad->Ready());
    ClickInto(*notepad);
    ASSERT_TRUE(WaitUntil([] { return IsHotKeyHeld(MOD_CONTROL, VK_F7); }, 5000));
    PressHotKey(MOD_CONTROL, VK_F7);
    EXPECT_TRUE(WaitUntil([&] { return notepad->Text() == "hello"; }, 10000)) << notepad->Text();
}

}  // namespace

namespace {

// Ctrl+Alt+R is still held when the recording starts, and the user moves
// the pointer towards notepad before letting the keys go. Their releases
// are not recorded (the replay typed an "r" and tapped Alt into notepad,
// whose menu then took the rest).
TEST(RecorderEndToEnd, TheKeysOfCtrlAltRLetGoAfterAMoveAreNotRecorded)
{
    ScriptFolder scripts;
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);
    Notepad notepad;
    ASSERT_TRUE(notepad.Ready());

    testing_support::KeyDown(VK_CONTROL);
    testing_support::KeyDown(VK_MENU);
    testing_support::KeyDown('R');
    ASSERT_TRUE(WaitUntil([&] { return kestrune.HasLoaded(kHookLibrary); }, 10000)) << "the recording started";
    // The hook is in place once the dialog that loaded the library has
    // handled its next message.
    Sleep(300);
    testing_support::MoveMouseTo(testing_support::ClientPointToScreen(notepad.Edit(), 20, 20));
    Sleep(100);
    testing_support::MoveMouseTo(testing_support::ClientPointToScreen(notepad.Edit(), 40, 30));
    Sleep(100);
    testing_support::KeyUp('R');
    testing_support::KeyUp(VK_MENU);
    testing_support::KeyUp(VK_CONTROL);
    ClickInto(notepad);
    Sleep(300);   // Wine's account of the keyboard reaches notepad a moment after it comes forward
    testing_support::TypeText("ok");
    ASSERT_TRUE(WaitUntil([&] { return notepad.Text() == "ok"; }, 5000)) << notepad.Text();
    PressHotKey(MOD_CONTROL | MOD_ALT, 'S');

    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    std::vector<std::string> steps;
    for (const ListRow& row : ReadListRows(GetDlgItem(editor, kStepList)))
        steps.push_back(row.texts.size() > 1 ? row.texts[1] : std::string());
    EXPECT_EQ(WithoutWaitsAndMoves(steps),
              (std::vector<std::string>{"Comment: ==== Start recorded actions ====", "Mouse Left Down At Win [0]",
                                        "Mouse Left Up", "Key Down O", "Key Up O", "Key Down K", "Key Up K",
                                        "Comment: ==== End of recorded actions ===="}));
}

}  // namespace

namespace {

// The hidden recording shows nothing, and the user presses Ctrl+Alt+R once
// more in the middle of it. The saved macro types what the user typed, and
// its run ends: the R of Ctrl+Alt+R, recorded, started a hidden recording
// in the middle of each replay, and the run waited for it to be stopped.
TEST(RecorderEndToEnd, CtrlAltRPressedAgainWhileRecordingIsNoPartOfTheMacro)
{
    ScriptFolder scripts;
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);
    std::unique_ptr<Notepad> notepad(new Notepad);
    ASSERT_TRUE(notepad->Ready());

    PressHotKey(MOD_CONTROL | MOD_ALT, 'R');
    ASSERT_TRUE(WaitUntil([&] { return kestrune.HasLoaded(kHookLibrary); }, 10000)) << "the recording started";
    ClickInto(*notepad);
    Sleep(300);   // Wine's account of the keyboard reaches notepad a moment after it comes forward
    testing_support::TypeText("ab");
    ASSERT_TRUE(WaitUntil([&] { return notepad->Text() == "ab"; }, 5000)) << notepad->Text();
    Sleep(300);
    PressHotKey(MOD_CONTROL | MOD_ALT, 'R');
    Sleep(300);
    testing_support::TypeText("cd");
    ASSERT_TRUE(WaitUntil([&] { return notepad->Text() == "abcd"; }, 5000)) << notepad->Text();
    PressHotKey(MOD_CONTROL | MOD_ALT, 'S');
    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(NameAndSave(editor, "Typed", { VK_CONTROL }, VK_F7, "Ctrl + <F7>"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(editor) && !kestrune.HasLoaded(kHookLibrary); }, 10000));

    notepad.reset();
    notepad.reset(new Notepad);
    ASSERT_TRUE(notepad->Ready());
    KestruneProcess replay("-a Typed");
    EXPECT_EQ(replay.WaitForExit(20000), 0u) << "the run ended";
    EXPECT_TRUE(WaitUntil([&] { return notepad->Text() == "abcd"; }, 5000)) << notepad->Text();
    EXPECT_FALSE(kestrune.HasLoaded(kHookLibrary)) << "no recording started";
}

}  // namespace
