// Record once, replay the same. A user records, through Kestrune.exe, what
// they do in a window of another program (input_log_helper.exe, which
// writes down every key message with the modifiers it sees, every
// character and every mouse button with its client point): a click, a
// typed text with capitals and shifted punctuation, Enter, Ctrl+A, a right
// click and a double click. The saved macro, run again and again by its
// start key and by "Kestrune.exe -a", with the window as it was, moved,
// behind another window of the same program or started anew, gives the
// window exactly what the user gave it.
#include "tests/app/KestruneSession.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/Input.h"
#include "tests/harness/InputLogWindow.h"
#include "tests/harness/TestFiles.h"
#include "tests/harness/WindowCapture.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <memory>

using namespace kestrune_e2e;
using namespace kestrune_probe;
using testing_support::InputLogWindow;

namespace {

const int kRecord = 1009;
const int kStepList = 1039;
const int kSpeed = 1105;
const int kRecorderStart = 1064, kRecorderStop = 1065;
const char kTyped[] = "Hi Bob, 7*6=42 (\"ok\")!";
const char kLogTitle[] = "Kestrune input log";
const char kStartComment[] = "Comment: ==== Start recorded actions ====";
const char kEndComment[] = "Comment: ==== End of recorded actions ====";
const POINT kLogPlace = {80, 80};

bool InFront(HWND window)
{
    return WaitUntil([&] { return GetForegroundWindow() == window; }, 5000);
}

// Brings the window to the front and keeps at it while another window
// that is still coming up (a program just started or restored) takes the
// front back.
bool ToFront(HWND window)
{
    return WaitUntil(
        [&] {
            if (GetForegroundWindow() == window)
                return true;
            SetForegroundWindow(window);
            return false;
        },
        5000);
}

// Clicks the log window to the front, ready for keys. The system's own
// account of the keyboard reaches a window that has just come to the front
// a moment later, and knows nothing of the keys pressed with SendInput
// before it: a Shift pressed before it would be let go. While recording
// there is nothing to wait for but the moment (a marker key, as the log
// window holds when it starts, would be recorded).
void ClickIntoTheLogWindow(const InputLogWindow& log, int x, int y)
{
    testing_support::ClickAt(log.ClientPoint(x, y));
    ASSERT_TRUE(InFront(log.Window()));
    Sleep(300);
}

// What the user does in the log window while recording.
void UseTheLogWindow(const InputLogWindow& log)
{
    ClickIntoTheLogWindow(log, 40, 30);
    testing_support::TypeText(kTyped);
    testing_support::PressKey(VK_RETURN);
    testing_support::KeyDown(VK_CONTROL);
    testing_support::PressKey('A');
    testing_support::KeyUp(VK_CONTROL);
    testing_support::ClickAt(log.ClientPoint(200, 100), true);
    testing_support::DoubleClickAt(log.ClientPoint(120, 140));
}

// The log lines of UseTheLogWindow: every key's down, character and up,
// Shift's and Ctrl's downs and ups, and eight button lines.
size_t LinesOfTheUse()
{
    size_t lines = 2 + 3 + 5 + 2 + 4;   // click, Enter, Ctrl+A, right click, double click
    for (const char* ch = kTyped; *ch; ++ch)
        lines += (VkKeyScanA(*ch) & 0x100) ? 5 : 3;
    return lines;
}

std::vector<std::string> StepsOf(HWND editor)
{
    std::vector<std::string> steps;
    for (const ListRow& row : ReadListRows(GetDlgItem(editor, kStepList)))
        steps.push_back(row.texts.size() > 1 ? row.texts[1] : std::string());
    return steps;
}

// A move line whose point is that of the move line before it.
std::string DoubledMove(const std::vector<std::string>& steps)
{
    const std::string marker = "=> [remove on faster speed]";
    std::string last;
    for (const std::string& step : steps) {
        if (step.compare(0, 14, "Mouse move to ") != 0)
            continue;
        const std::string point = step.size() > marker.size() &&
                                          step.compare(step.size() - marker.size(), marker.size(), marker) == 0
                                      ? step.substr(0, step.size() - marker.size())
                                      : step;
        if (point == last)
            return step;
        last = point;
    }
    return std::string();
}

// Where two logs part, and how.
std::string FirstDifference(const std::vector<std::string>& replayed, const std::vector<std::string>& original)
{
    size_t line = 0;
    while (line < replayed.size() && line < original.size() && replayed[line] == original[line])
        ++line;
    std::string text = "line " + std::to_string(line + 1) + " of " + std::to_string(original.size()) + ": \"" +
                       (line < replayed.size() ? replayed[line] : "(none)") + "\" where the user's log has \"" +
                       (line < original.size() ? original[line] : "(none)") + "\"";
    if (replayed.size() != original.size())
        text += "; " + std::to_string(replayed.size()) + " lines";
    return text;
}

enum class Setting { AsItWas, Moved, BehindAnother, Restarted };

const char* NameOf(Setting setting)
{
    switch (setting) {
    case Setting::AsItWas: return "as it was";
    case Setting::Moved: return "moved";
    case Setting::BehindAnother: return "behind another";
    default: return "started anew";
    }
}

TEST(ReplayEndToEnd, ARecordingWithCapitalsPunctuationEnterAndAChordReplaysTheSameEveryTime)
{
    ScriptFolder scripts;
    testing_support::TempFolder folder;
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    std::unique_ptr<InputLogWindow> log(new InputLogWindow(kLogTitle, folder / "log.txt", kLogPlace));
    ASSERT_TRUE(log->Ready());

    PressHotKey(MOD_CONTROL | MOD_ALT, 'R');
    ASSERT_TRUE(WaitUntil([&] { return kestrune.HasLoaded("kestrune.dll"); }, 10000)) << "the recording started";
    const size_t first = log->Lines().size();
    UseTheLogWindow(*log);
    const std::vector<std::string> original = log->LinesFrom(first, LinesOfTheUse(), 10000);
    ASSERT_EQ(InputLogWindow::Typed(original), std::string(kTyped) + "^M^A");
    ASSERT_EQ(original.size(), LinesOfTheUse());
    PressHotKey(MOD_CONTROL | MOD_ALT, 'S');

    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    const std::vector<std::string> steps = StepsOf(editor);
    EXPECT_EQ(DoubledMove(steps), "") << "a move line repeats the point of the one before";
    const std::vector<std::string> keptSteps = WithoutWaitsAndMoves(steps);
    ASSERT_GE(keptSteps.size(), 3u);
    EXPECT_EQ(keptSteps[1], "Mouse Left Down At Win [0]");
    EXPECT_EQ(keptSteps[3], "Key Down <Shift>");
    ASSERT_TRUE(NameAndSave(editor, "Replayed", { VK_CONTROL }, VK_F7, "Ctrl + <F7>")) << "saved";
    // Listed and ticked: its keys are registered. (Trying the key itself
    // would take it from Kestrune for a moment.)
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<ListRow> rows = ReadListRows(MacroListOf(window));
        return rows.size() == 1 && rows[0].checked && rows[0].texts.size() > 2 && rows[0].texts[2] == "Ctrl + <F7>";
    }, 10000));

    // Another window of the same program: in front when the start key is
    // pressed (its Ctrl goes there, not into the log), and over the recorded
    // window for some of the runs.
    InputLogWindow other("Kestrune other log", folder / "other.txt", {520, 420});
    ASSERT_TRUE(other.Ready());
    RECT recorded;
    GetWindowRect(log->Window(), &recorded);
    int identical = 0;
    const int replays = 20;
    for (int i = 0; i < replays; ++i) {
        const bool byStartKey = i % 2 == 0;
        const Setting setting = static_cast<Setting>((i / 2) % 4);
        switch (setting) {
        case Setting::AsItWas:
            break;
        case Setting::Moved:
            SetWindowPos(log->Window(), nullptr, 300 + 10 * i, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            break;
        case Setting::BehindAnother:
            SetWindowPos(other.Window(), nullptr, recorded.left + 20, recorded.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            ASSERT_TRUE(ToFront(other.Window()));
            break;
        case Setting::Restarted:
            log.reset();
            log.reset(new InputLogWindow(kLogTitle, folder / "log.txt", kLogPlace));
            ASSERT_TRUE(log->Ready());
            ASSERT_TRUE(InFront(log->Window())) << "a new window comes to the front by itself";
            break;
        }
        const size_t before = log->Lines().size();
        if (byStartKey) {
            ASSERT_TRUE(ToFront(other.Window()));
            PressHotKey(MOD_CONTROL, VK_F7);
        } else {
            KestruneProcess second("-a Replayed");
            EXPECT_EQ(second.WaitForExit(10000), 0u);
        }
        const std::vector<std::string> replayed = log->LinesFrom(before, original.size(), 15000);
        const std::string how = std::string(byStartKey ? "start key" : "-a") + ", window " + NameOf(setting);
        if (replayed == original)
            ++identical;
        else
            ADD_FAILURE() << "replay " << i + 1 << " (" << how << ") typed \"" << InputLogWindow::Typed(replayed)
                          << "\"; " << FirstDifference(replayed, original);
        if (setting == Setting::BehindAnother)
            SetWindowPos(other.Window(), nullptr, 520, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    printf("replays that gave the window what the user gave it: %d of %d\n", identical, replays);
}

// A visible recording: the user starts it in the recording dialog, and the
// first click goes from the dialog, still in front, into another window.
// That click is recorded, bound to the window it went to.
TEST(ReplayEndToEnd, AVisibleRecordingKeepsTheFirstClickIntoAnotherWindow)
{
    ScriptFolder scripts;
    testing_support::TempFolder folder;
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ClickButton(window, kRecord);
    HWND recorder = WaitForCaptioned(kestrune.Id(), "Record keyboard and mouse actions");
    ASSERT_NE(recorder, nullptr);
    // The log window beside the dialog, so that nothing covers the click.
    RECT dialog;
    GetWindowRect(recorder, &dialog);
    const POINT place = {dialog.right + 20 < 600 ? dialog.right + 20 : 10, dialog.bottom + 20 < 500 ? 60 : 420};
    InputLogWindow log(kLogTitle, folder / "log.txt", place);
    ASSERT_TRUE(log.Ready());

    // A click that the dialog's coming to the front took is given again.
    const auto recording = [&] { return kestrune.HasLoaded("kestrune.dll"); };
    for (int attempt = 0; attempt < 3 && !recording(); ++attempt) {
        ASSERT_TRUE(ToFront(recorder));
        testing_support::ClickAt(testing_support::CentreOf(GetDlgItem(recorder, kRecorderStart)));
        WaitUntil(recording, 3000);
    }
    ASSERT_TRUE(recording()) << "the recording started";
    ASSERT_EQ(GetForegroundWindow(), recorder);
    ClickIntoTheLogWindow(log, 50, 40);
    testing_support::TypeText("Ok");
    ASSERT_EQ(InputLogWindow::Typed(log.LinesFrom(0, 10, 5000)), "Ok");
    testing_support::ClickAt(testing_support::CentreOf(GetDlgItem(recorder, kRecorderStop)));

    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !StepsOf(editor).empty(); }, 5000));
    RECT shown;
    GetWindowRect(editor, &shown);
    testing_support::WindowCapture::OfScreen(shown).SavePng("replay-visible-recording");
    EXPECT_EQ(WithoutWaitsAndMoves(StepsOf(editor)),
              (std::vector<std::string>{kStartComment, "Mouse Left Down At Win [0]", "Mouse Left Up",
                                        "Key Down <Shift>", "Key Down O", "Key Up O", "Key Up <Shift>", "Key Down K",
                                        "Key Up K", kEndComment}));
}

// The editor's speed, chosen as a user does: a click drops the list down,
// a click on the second entry picks it.
bool ChooseTheFasterSpeed(HWND editor)
{
    const HWND combo = GetDlgItem(editor, kSpeed);
    const char faster[] = "Run with a faster speed";
    for (int attempt = 0; attempt < 3; ++attempt) {
        testing_support::ClickOn(combo);
        Sleep(300);
        RECT box;
        GetWindowRect(combo, &box);
        const int itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
        testing_support::ClickAt({box.left + 20, box.bottom + itemHeight + itemHeight / 2 + 1});
        if (WaitUntil([&] { return testing_support::ControlText(combo) == faster; }, 2000))
            return true;
    }
    return false;
}

// The faster speed leaves out the moves of a path, but not the move to
// where a button acts at its end: a drag let go at once where the path
// ends, and a click at the end of a path, replay where the user did them.
TEST(ReplayEndToEnd, AtTheFasterSpeedADragAndAClickAtTheEndOfAPathGoWhereTheUserDidThem)
{
    ScriptFolder scripts;
    testing_support::TempFolder folder;
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);
    InputLogWindow log(kLogTitle, folder / "log.txt", kLogPlace);
    ASSERT_TRUE(log.Ready());

    PressHotKey(MOD_CONTROL | MOD_ALT, 'R');
    ASSERT_TRUE(WaitUntil([&] { return kestrune.HasLoaded("kestrune.dll"); }, 10000)) << "the recording started";
    const size_t first = log.Lines().size();
    ClickIntoTheLogWindow(log, 40, 30);
    testing_support::MoveMouseTo(log.ClientPoint(30, 60));
    testing_support::MouseDown();
    for (int step = 1; step <= 6; ++step) {
        Sleep(30);
        testing_support::MoveMouseTo(log.ClientPoint(30 + 20 * step, 60 + 10 * step));
    }
    testing_support::MouseUp();
    for (int step = 1; step <= 5; ++step) {
        Sleep(30);
        testing_support::MoveMouseTo(log.ClientPoint(150 + 20 * step, 120 + 12 * step));
    }
    testing_support::ClickAt(log.ClientPoint(250, 180));
    const std::vector<std::string> original = log.LinesFrom(first, 6, 10000);
    ASSERT_EQ(original, (std::vector<std::string>{"button left down 40,30", "button left up 40,30",
                                                  "button left down 30,60", "button left up 150,120",
                                                  "button left down 250,180", "button left up 250,180"}));
    PressHotKey(MOD_CONTROL | MOD_ALT, 'S');

    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ChooseTheFasterSpeed(editor));
    ASSERT_TRUE(NameAndSave(editor, "Faster", { VK_CONTROL }, VK_F7, "Ctrl + <F7>")) << "saved";
    const std::vector<std::string> file = ReadLines(scripts.FileOf("Faster"));
    ASSERT_NE(std::find(file.begin(), file.end(), "OriginalSpeed=0"), file.end()) << "saved for the faster speed";

    const size_t before = log.Lines().size();
    KestruneProcess replay("-a Faster");
    EXPECT_EQ(replay.WaitForExit(20000), 0u);
    EXPECT_EQ(log.LinesFrom(before, original.size(), 10000), original);
}

}  // namespace
