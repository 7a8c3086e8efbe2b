// Kestrune.exe as a user meets it: one instance, its main window, a second
// start, the "-a" switch, and quitting.
#include "tests/app/KestruneSession.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/Input.h"
#include "tests/harness/TestFiles.h"
#include "tests/harness/WindowCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrune_e2e;
using namespace kestrune_probe;

namespace {

const DWORD kExitTimeout = 15000;
const DWORD kQuitExitCode = 18;
const char kMacroNotFound[] = "Can not find the Macro scheduled to run.";

// The program's own boxes of a run that the switch asked for: nobody may be
// there to answer them.
const DWORD kUnansweredBoxMs = 10000;

// Waits, without answering, until the box goes by itself: true when it
// stayed long enough to be read and then went.
bool GoesByItself(HWND box)
{
    const DWORD shown = GetTickCount();
    if (!WaitUntil([&] { return !IsWindow(box); }, 3 * kUnansweredBoxMs))
        return false;
    return GetTickCount() - shown >= kUnansweredBoxMs / 2;
}

void SavePicture(HWND box, const char* name)
{
    RECT rect;
    GetWindowRect(box, &rect);
    testing_support::WindowCapture::OfScreen(rect).SavePng(name);
}

// The report of a macro that the switch named and that is not there, once
// it shows in the process, with its picture saved; null when it never shows.
HWND WaitForMissingMacroReport(DWORD processId, const char* picture)
{
    HWND message = WaitForDialog(processId, kMacroNotFound, 20000);
    if (!message)
        return nullptr;
    EXPECT_EQ(DialogText(message), kMacroNotFound);
    char caption[64] = {};
    GetWindowTextA(message, caption, sizeof caption);
    EXPECT_STREQ(caption, "Brenvik Kestrune");
    SavePicture(message, picture);
    return message;
}

class Startup : public testing::Test
{
protected:
    ScriptFolder m_scripts;
    testing_support::TempFolder m_output;
};

TEST_F(Startup, TheFirstInstanceHoldsTheMutexAndShowsItsMainWindow)
{
    m_scripts.Write({ "Morning", "Ctrl + <F1>", "<F11>", "Opens the reports", 1 });
    m_scripts.Write({ "Backup", "<F9>", "<F10>", "Copies the notes", 0 });
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);

    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "Brenvik Kestrune Mutex");
    EXPECT_NE(mutex, nullptr);
    if (mutex)
        CloseHandle(mutex);
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Brenvik Kestrune");
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 683);
    EXPECT_EQ(client.bottom, 464);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    // The controls sit where the background leaves room for them.
    const struct
    {
        int id;
        int x, y;
        int width, height;   // 0: any
    } places[] = {
        { 1001, 33, 75, 617, 322 },   // the macro list
        { 1002, 250, 46 },            // Run
        { 999, 350, 46 },             // Schedule
        { 1003, 445, 46 },            // Options
        { 1004, 550, 46 },            // Help
        { 1009, 250, 401 },           // Record
        { 1006, 350, 401 },           // Edit
        { 1007, 445, 401 },           // Remove
        { 1005, 550, 401 },           // Add
        { 1148, 460, 20 },            // the Share Macro link
        { 1135, 560, 20 },            // the Feedback link
    };
    for (const auto& place : places) {
        HWND control = GetDlgItem(window, place.id);
        ASSERT_NE(control, nullptr) << place.id;
        RECT rect;
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, place.x) << place.id;
        EXPECT_EQ(rect.top, place.y) << place.id;
        EXPECT_LE(rect.right, 683) << place.id;
        EXPECT_LE(rect.bottom, 464) << place.id;
        if (place.width) {
            EXPECT_EQ(rect.right - rect.left, place.width) << place.id;
            EXPECT_EQ(rect.bottom - rect.top, place.height) << place.id;
        }
    }

    BringToFront(window);
    testing_support::MoveMouseTo(POINT{ GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1 });
    Sleep(500);   // no button is shown hovered
    RECT rect;
    GetWindowRect(window, &rect);
    testing_support::WindowCapture picture = testing_support::WindowCapture::OfScreen(rect);
    EXPECT_FALSE(picture.SavePng("kestrune-main-window").empty());
}

TEST_F(Startup, APlainSecondStartRaisesTheFirstAndEndsWith0)
{
    KestruneProcess first;
    HWND window = first.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_HIDE);   // as the tray menu's "Hide Kestrune" does
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 3000));

    KestruneProcess second;
    EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) != FALSE; }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 3000));
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(Startup, QuittingFromTheMainWindowAsksFirstAndEndsWith18)
{
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BringToFront(window));

    // Enter closes nothing: the main window is no dialog to confirm. Had it
    // closed the window or opened a dialog, the Escape after it would not
    // bring the question.
    PressHotKey(0, VK_RETURN);
    PressHotKey(0, VK_ESCAPE);
    HWND question = WaitForDialog(kestrune.Id(), "Are you sure you want to quit Kestrune?", 5000);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(DialogText(question),
              "You will not be able to run macro by hotkey if you quit Kestrune.\n"
              "You can run Kestrune in system tray by right click tray icon and select 'Hide Kestrune'.\n\n"
              "Are you sure you want to quit Kestrune?");
    PressDialogButton(question, IDNO);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question); }, 5000));
    EXPECT_TRUE(kestrune.IsRunning());
    EXPECT_TRUE(IsWindowVisible(window));

    // The close box asks the same (so No did not quit): Alt+F4, as no
    // window manager draws the box on the tests' display.
    testing_support::CloseByKeys(window);
    question = WaitForDialog(kestrune.Id(), "Are you sure you want to quit Kestrune?", 5000);
    ASSERT_NE(question, nullptr);
    PressDialogButton(question, IDYES);
    EXPECT_EQ(kestrune.WaitForExit(kExitTimeout), kQuitExitCode);
}

TEST_F(Startup, TheTrayMenusExitQuitsWithoutAsking)
{
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    // From the icon's menu, "Exit Kestrune".
    EXPECT_TRUE(ChooseFromTrayMenu(kestrune, window, "Exit Kestrune", [&] { return !kestrune.IsRunning(); }));
    EXPECT_EQ(kestrune.WaitForExit(kExitTimeout), kQuitExitCode);
    EXPECT_EQ(FindDialog(kestrune.Id(), ""), nullptr);
}

TEST_F(Startup, AFirstInstanceAskedForAnUnknownMacroSaysSo)
{
    KestruneProcess kestrune("-a No Such Macro");
    HWND message = WaitForDialog(kestrune.Id(), kMacroNotFound, 20000);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(DialogText(message), kMacroNotFound);
    PressDialogButton(message, IDOK);
    EXPECT_EQ(kestrune.WaitForExit(kExitTimeout), kQuitExitCode);
}

// Under Task Scheduler nobody may be there to answer: the report goes by
// itself and the program ends as it always does.
TEST_F(Startup, AFirstInstanceAskedForAMissingMacroEndsAlsoWhenNobodyAnswers)
{
    KestruneProcess kestrune("-a \"No Such Macro\"");
    ASSERT_NE(WaitForMissingMacroReport(kestrune.Id(), "missing-scheduled-macro"), nullptr);

    const DWORD shown = GetTickCount();
    EXPECT_EQ(kestrune.WaitForExit(30000), kQuitExitCode);
    EXPECT_GE(GetTickCount() - shown, 5000u) << "long enough to be read";
}

// A job of Task Scheduler that hands a missing macro's name to the running
// instance waits for its report, which goes by itself: the job ends. The
// running instance's own boxes wait for the user again afterwards.
TEST_F(Startup, ASecondInstanceAskingForAMissingMacroEndsAlsoWhenNobodyAnswers)
{
    const std::string output = m_output / "out.txt";
    MacroSpec leader = { "Leader", "Ctrl + Shift + <F5>", "Ctrl + Shift + <F6>", "", 1 };
    leader.script = AppendLineScript(output, "leader");
    leader.triggerRobot = "Ghost";
    m_scripts.Write(leader);
    KestruneProcess first;
    ASSERT_NE(first.WaitUntilReady(), nullptr);

    KestruneProcess job("-a Unknown");
    HWND message = WaitForMissingMacroReport(first.Id(), "missing-forwarded-macro");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(job.WaitForExit(1000), STILL_ACTIVE) << "the job waits for the report";
    EXPECT_TRUE(GoesByItself(message));
    EXPECT_EQ(job.WaitForExit(kExitTimeout), 0u);
    EXPECT_TRUE(first.IsRunning());

    // The user's own run: its report stays until the user answers it.
    PressHotKey(MOD_CONTROL | MOD_SHIFT, VK_F5);
    HWND chained = WaitForDialog(first.Id(), "which will run after current macro", 10000);
    ASSERT_NE(chained, nullptr);
    EXPECT_FALSE(WaitUntil([&] { return !IsWindow(chained); }, kUnansweredBoxMs + 2000));
    ClickButton(chained, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(chained); }, 5000));
    EXPECT_TRUE(ReadLines(output).empty());
}

// A first start with the switch, as Task Scheduler makes it: what the
// program itself has to say goes by itself, and the program ends with its
// usual code.
TEST_F(Startup, AScheduledRunsOwnBoxesGoByThemselves)
{
    const std::string output = m_output / "out.txt";
    MacroSpec writer = { "Writer" };
    writer.script = AppendLineScript(output, "ran");
    MacroSpec leader = { "Leader" };
    leader.script = AppendLineScript(output, "leader");
    leader.triggerRobot = "Ghost";
    MacroSpec failing = { "Failing" };
    failing.script = AppendLineScript(output, "ran");
    failing.script.push_back("$sum = $nothing + 1");
    // A macro whose window records are damaged (a "WinRect=" line with two
    // numbers): the list reads every macro file as the program starts.
    MacroSpec recorded = { "Recorded" };
    recorded.script = { "DELAY(10) -> At Win [0]" };
    const std::string damaged = MacroFileText(recorded) +
                                "[HalvaneInfo]\r\nWinIndex=0\r\nWinTitle=First\r\nWinPath=C:\\a.exe\r\n"
                                "WinParentLevel=0\r\nWinRect=1,2\r\n";
    const struct
    {
        const char* name;
        bool damagedBeside;
        const char* box;
        std::vector<std::string> ran;
        const char* picture;
    } cases[] = {
        { "Writer", true, "Failed to load record Window info", { "ran" }, "scheduled-run-damaged-macro" },
        { "Leader", false, "Can not find the macro: \"Ghost\" which will run after current macro", {},
          "scheduled-run-missing-next-macro" },
        // The engine's report of a script error, as the program's own boxes.
        { "Failing", false, "Line 4:\n\n$sum = $nothing + 1\n$sum = ^ ERROR\n\nError: Variable used without being declared.",
          { "ran" }, "scheduled-run-script-error" },
    };
    m_scripts.Write(writer);
    m_scripts.Write(leader);
    m_scripts.Write(failing);
    for (const auto& c : cases) {
        DeleteFileA(output.c_str());
        if (c.damagedBeside)
            testing_support::WriteFileBytes(m_scripts.FileOf("Recorded"), damaged);
        else
            DeleteFileA(m_scripts.FileOf("Recorded").c_str());

        KestruneProcess kestrune(std::string("-a ") + c.name);
        HWND box = WaitForDialog(kestrune.Id(), c.box, 20000);
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(DialogText(box), c.box);
        SavePicture(box, c.picture);
        EXPECT_TRUE(GoesByItself(box)) << c.name;
        EXPECT_EQ(kestrune.WaitForExit(kExitTimeout), kQuitExitCode) << c.name;
        EXPECT_EQ(ReadLines(output), c.ran) << c.name;
    }
}

TEST_F(Startup, ASecondInstanceAskingForAnUnknownMacroWaitsForTheFirstsAnswer)
{
    m_scripts.Write({ "Known" });
    KestruneProcess first;
    ASSERT_NE(first.WaitUntilReady(), nullptr);

    KestruneProcess second("-a Unknown");
    HWND message = WaitForDialog(first.Id(), kMacroNotFound, 15000);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(second.WaitForExit(500), STILL_ACTIVE) << "it waits until the first has handled its request";
    PressDialogButton(message, IDOK);
    EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u);
    EXPECT_TRUE(first.IsRunning());
}

}  // namespace

namespace {

// Escape pressed where the user now works closes `dialog`, and asks no
// question of quitting: it went to the dialog, not to the main window
// behind it. Whatever the keys did otherwise is undone for the next case.
void EscapeClosesItWithoutAskingToQuit(KestruneProcess& kestrune, HWND window, HWND dialog, const char* what)
{
    testing_support::PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000)) << "Escape closes " << what;
    HWND question = WaitForDialog(kestrune.Id(), "Are you sure you want to quit Kestrune?", 500);
    EXPECT_EQ(question, nullptr);
    if (question)
        PressDialogButton(question, IDNO);
    if (IsWindow(dialog))
        PressDialogButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog) && IsWindowEnabled(window); }, 5000));
}

// While a dialog of the main window is open, the main window waits for it,
// disabled. The user who brings Kestrune forward with a click on its icon,
// or by starting it again, gets that dialog in front, where his keys go:
// the main window in front of it would take neither a click nor a key
// meant for it, and the Escape that closes the dialog would ask to quit.
TEST_F(Startup, BringingKestruneForwardBringsTheDialogItWaitsFor)
{
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);

    const struct
    {
        const char* dialog;
        const char* caption;
        std::function<void()> open;
    } dialogs[] = {
        { "the About box", "About Kestrune", [&] {
              ChooseFromTrayMenu(kestrune, window, "About Kestrune",
                                 [&] { return FindDialog(kestrune.Id(), "Technical Support:") != nullptr; });
          } },
        { "Options", "Options", [&] { ClickButton(window, 1003); } },
        { "the macro editor", "Add Macro", [&] { ClickButton(window, 1005); } },
    };
    const struct
    {
        const char* how;
        std::function<void()> bringForward;
    } ways[] = {
        { "a click on the icon", [&] { ASSERT_TRUE(ClickTrayIcon(kestrune, window)); } },
        { "a second start", [&] {
              KestruneProcess second;
              EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u);
          } },
    };
    for (const auto& d : dialogs) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(d.dialog) + ", " + way.how);
            d.open();
            HWND dialog = WaitForCaptioned(kestrune.Id(), d.caption);
            ASSERT_NE(dialog, nullptr);
            // Out of sight, as the icon menu's "Hide Kestrune" leaves it.
            ShowWindow(window, SW_HIDE);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }, 3000));

            way.bringForward();
            EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window) && !IsIconic(window); }, 5000));
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);   // done with it
            EXPECT_EQ(GetForegroundWindow(), dialog);
            EXPECT_EQ(GetAncestor(WindowFromPoint(testing_support::CentreOf(dialog)), GA_ROOT), dialog)
                << "the dialog is in sight";

            EscapeClosesItWithoutAskingToQuit(kestrune, window, dialog, d.dialog);
            ASSERT_TRUE(!IsWindow(dialog) && IsWindowEnabled(window));
        }
    }
    EXPECT_TRUE(kestrune.IsRunning());
}

// The About box opened from the icon's menu while the macro editor is open:
// as it closes, the user is back in the editor, whose keys are his again.
// The main window, which still waits for the editor, took the front: it
// took no key, and Escape there asked whether to quit Kestrune.
TEST_F(Startup, ClosingTheAboutBoxOverTheEditorGivesTheKeysBackToTheEditor)
{
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ClickButton(window, 1005);
    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    ChooseFromTrayMenu(kestrune, window, "About Kestrune",
                       [&] { return FindDialog(kestrune.Id(), "Technical Support:") != nullptr; });
    HWND about = WaitForCaptioned(kestrune.Id(), "About Kestrune");
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(testing_support::ToFront(about));

    testing_support::PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }, 5000)) << "Escape closes the About box";
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor; }, 3000))
        << "the front went to " << GetForegroundWindow();

    // Nothing was changed in the editor: Escape closes it at once.
    EscapeClosesItWithoutAskingToQuit(kestrune, window, editor, "the editor");
    EXPECT_TRUE(kestrune.IsRunning());
}

}  // namespace
