// The recording dialog's rules, driven by hook messages posted to it with a
// clock the test sets for each message: the lines each event gives, the
// waits and their faster-speed markers, the window records and the
// clean-up when the recording stops. The hook library is loaded and
// installed as in a real recording; the test sends no real input.
#include "tests/app/recorder/RecorderTestSupport.h"

#include "hook/HookMessages.h"
#include "tests/macro/RefusedModuleList.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogAnswerer.h"
#include "tests/harness/Input.h"
#include "tests/harness/UiPump.h"

#include <gtest/gtest.h>

using namespace recorder_tests;

namespace {

const char M[] = "=> [remove on faster speed]";

// Where a message's window comes from: the two targets, and a button of
// the recording dialog itself.
enum : LPARAM { kTargetOne = -1, kTargetTwo = -2, kDialogButton = -3 };

struct Event
{
    DWORD at;   // ms after the start
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

Event Down(DWORD at, UINT vk) { return {at, WM_HOOK_KEY, vk, MAKELPARAM(0, WM_KEYDOWN)}; }
Event Up(DWORD at, UINT vk) { return {at, WM_HOOK_KEY, vk, MAKELPARAM(0, WM_KEYUP)}; }
Event Move(DWORD at, int x, int y) { return {at, WM_HOOK_MOUSE, WM_MOUSEMOVE, HookPackPoint({x, y})}; }
// Where a button or the wheel acts, announced before it.
Event Position(int x, int y) { return {0, WM_HOOK_MOUSEMOVE, 0, HookPackPoint({x, y})}; }
Event Button(DWORD at, UINT code, LPARAM window = kTargetOne) { return {at, WM_HOOK_MOUSE, code, window}; }
Event Wheel(DWORD at, bool up) { return {at, WM_HOOK_MOUSE, WM_MOUSEWHEEL, up ? 1 : 0}; }

std::string Marked(const std::string& line) { return line + M; }

class RecorderEvents : public testing::Test
{
protected:
    void SetUp() override
    {
        FindHookLibraryBesideTheProgram();
        // Away from where the recording dialog opens: a window showing up
        // under the cursor moves the mouse as far as the hook can tell.
        const POINT corner = { GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1 };
        testing_support::MoveMouseTo(corner);
        kestrune_probe::WaitUntil(
            [&] {
                POINT cursor;
                return GetCursorPos(&cursor) && cursor.x == corner.x && cursor.y == corner.y;
            },
            2000);
        kestrune_probe::BringToFront(m_one.Window());
        testing_support::PumpMessages(20);
    }

    // Starts recording, posts the events at their times, and returns the
    // lines; the recorder is left recording.
    std::vector<std::string> Record(ScriptedRecorder& recorder, const std::vector<Event>& events,
                                    bool allMoves = false, bool dialogInFront = false)
    {
        EXPECT_TRUE(recorder.Create(CRecordRobotDlg::IDD, nullptr));
        recorder.CheckDlgButton(IDC_RECORD_ALL_MOVES, allMoves ? BST_CHECKED : BST_UNCHECKED);
        recorder.now = kStart;
        if (dialogInFront)
            recorder.ShowWindow(SW_SHOW);
        recorder.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECORD_START, BN_CLICKED));
        EXPECT_TRUE(recorder.IsRecording());
        // The user's window is in front, unless the test puts the dialog there.
        kestrune_probe::BringToFront(dialogInFront ? recorder.m_hWnd : m_one.Window());
        for (const Event& e : events) {
            recorder.now = kStart + e.at;
            recorder.PostMessage(e.message, e.wParam, Window(recorder, e.lParam));
            MSG msg;
            while (PeekMessageA(&msg, recorder.m_hWnd, WM_HOOK_MOUSEMOVE, WM_HOOK_KEY, PM_REMOVE))
                DispatchMessageA(&msg);
        }
        return RecordedLines(recorder);
    }

    LPARAM Window(const CRecordRobotDlg& recorder, LPARAM placeholder) const
    {
        switch (placeholder) {
        case kTargetOne:
            return reinterpret_cast<LPARAM>(m_one.Edit());
        case kTargetTwo:
            return reinterpret_cast<LPARAM>(m_two.Edit());
        case kDialogButton:
            return reinterpret_cast<LPARAM>(recorder.GetDlgItem(IDC_RECORD_STOP)->m_hWnd);
        default:
            return placeholder;
        }
    }

    static const DWORD kStart = 5000;
    CWinApp m_app{"Brenvik Kestrune"};
    TargetWindow m_one{"Target one", 300};
    TargetWindow m_two{"Target two", 560};
};

struct Case
{
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> lines;          // while recording
    std::vector<std::string> afterStop;      // once stopped
    int mode = CRecordRobotDlg::VISIBLE;
    bool allMoves = false;
    std::vector<UINT> heldAtStart;           // keys down when the recording starts
};

TEST_F(RecorderEvents, EventsBecomeLinesAndStoppingCleansThemUp)
{
    const Case cases[] = {
        {"the first event has no wait; a wait before a key press is marked when shorter than 800 ms",
         {Down(4000, 'A'), Up(4050, 'A'), Down(4250, 'B'), Up(4300, 'B'), Down(4501, 'C'), Up(4550, 'C'),
          Down(5349, 'D'), Up(5400, 'D'), Down(6200, 'E'), Up(6600, 'E')},
         {"Key Down A At Win [0]", "Key Up A", "Key Down B", "Key Up B", Marked("Wait 201 milliseconds"),
          "Key Down C", "Key Up C", Marked("Wait 799 milliseconds"), "Key Down D", "Key Up D",
          "Wait 800 milliseconds", "Key Down E", "Wait 400 milliseconds", "Key Up E"},
         {"Key Down A At Win [0]", "Key Up A", "Key Down B", "Key Up B", Marked("Wait 201 milliseconds"),
          "Key Down C", "Key Up C", Marked("Wait 799 milliseconds"), "Key Down D", "Key Up D",
          "Wait 800 milliseconds", "Key Down E", "Wait 400 milliseconds", "Key Up E"}},
        {"Tab waits for the focus; a release without its press is a press; Win+E keeps its order",
         {Down(0, VK_TAB), Up(10, VK_TAB), Up(20, 'X'), Down(30, VK_LWIN), Up(40, VK_LWIN), Up(50, 'E'),
          Up(60, VK_LWIN)},
         {"Key Down <Tab> At Win [0]", "Wait 200 milliseconds", "Key Up <Tab>", "Key Press X", "Key Down <L Win>",
          "Key Press E", "Key Up <L Win>"},
         {"Key Down <Tab> At Win [0]", "Wait 200 milliseconds", "Key Up <Tab>", "Key Press X", "Key Down <L Win>",
          "Key Press E", "Key Up <L Win>"}},
        {"a hidden recording leaves out the release of Ctrl+Alt+R until something is recorded",
         {Up(0, 'R'), Up(5, VK_MENU), Up(300, VK_CONTROL), Down(900, 'H'), Up(950, 'H'), Up(1000, VK_CONTROL)},
         {"Key Down H At Win [0]", "Key Up H", "Key Press <Ctrl>"},
         {"Key Down H At Win [0]", "Key Up H", "Key Press <Ctrl>"},
         CRecordRobotDlg::HIDDEN},
        {"Ctrl+Alt+R still held at the start: the repeats of R and the releases are left out, also after a "
         "move; the keys pressed again later are recorded",
         {Move(0, 10, 20), Down(20, 'R'), Down(50, 'R'), Up(100, 'R'), Up(110, VK_MENU), Up(300, VK_CONTROL),
          Down(900, 'R'), Up(950, 'R'), Down(1000, VK_CONTROL), Up(1050, VK_CONTROL)},
         {"Mouse move to 10, 20", "Wait 900 milliseconds", "Key Down R At Win [0]", "Key Up R", "Key Down <Ctrl>",
          "Key Up <Ctrl>"},
         {"Mouse move to 10, 20", "Wait 900 milliseconds", "Key Down R At Win [0]", "Key Up R", "Key Down <Ctrl>",
          "Key Up <Ctrl>"},
         CRecordRobotDlg::HIDDEN, false, {VK_CONTROL, VK_MENU, 'R'}},
        {"the releases of Ctrl+Alt+R after a move, with no key recorded yet, are left out as well",
         {Move(0, 10, 20), Up(100, 'R'), Up(110, VK_MENU), Button(200, WM_LBUTTONDOWN), Button(250, WM_LBUTTONUP),
          Up(300, VK_CONTROL), Down(1300, 'O'), Up(1350, 'O')},
         {"Mouse move to 10, 20", "Wait 200 milliseconds", "Mouse Left Down At Win [0]", "Mouse Left Up",
          "Wait 1050 milliseconds", "Key Down O", "Key Up O"},
         {"Mouse move to 10, 20", "Wait 200 milliseconds", "Mouse Left Down At Win [0]", "Mouse Left Up",
          "Wait 1050 milliseconds", "Key Down O", "Key Up O"},
         CRecordRobotDlg::HIDDEN},
        {"a visible recording records those releases",
         {Up(0, 'R'), Up(5, VK_MENU), Up(300, VK_CONTROL)},
         {"Key Press R", "Key Press <Alt>", "Wait 295 milliseconds", "Key Press <Ctrl>"},
         {"Key Press R", "Key Press <Alt>", "Wait 295 milliseconds", "Key Press <Ctrl>"}},
        {"Ctrl+Alt+S: its S goes to this program; Ctrl and Alt, still held at the stop, and the waits before "
         "them go",
         {Down(0, 'A'), Up(50, 'A'), Down(1050, VK_CONTROL), Down(1100, VK_MENU), Down(1120, 'S')},
         {"Key Down A At Win [0]", "Key Up A", "Wait 1000 milliseconds", "Key Down <Ctrl>", "Key Down <Alt>"},
         {"Key Down A At Win [0]", "Key Up A"}},
        {"Ctrl+Alt+R pressed again while recording: its R, which goes to this program, is left out, held or "
         "let go; Ctrl+R is recorded",
         {Down(0, 'A'), Up(50, 'A'), Down(300, VK_CONTROL), Down(320, VK_MENU), Down(340, 'R'), Down(380, 'R'),
          Up(400, 'R'), Up(420, VK_MENU), Up(440, VK_CONTROL), Down(500, 'B'), Up(550, 'B'), Down(600, VK_CONTROL),
          Down(610, 'R'), Up(620, 'R'), Up(630, VK_CONTROL)},
         {"Key Down A At Win [0]", "Key Up A", Marked("Wait 250 milliseconds"), "Key Down <Ctrl>", "Key Down <Alt>",
          "Key Up <Alt>", "Key Up <Ctrl>", "Key Down B", "Key Up B", "Key Down <Ctrl>", "Key Down R", "Key Up R",
          "Key Up <Ctrl>"},
         {"Key Down A At Win [0]", "Key Up A", Marked("Wait 250 milliseconds"), "Key Down <Ctrl>", "Key Down <Alt>",
          "Key Up <Alt>", "Key Up <Ctrl>", "Key Down B", "Key Up B", "Key Down <Ctrl>", "Key Down R", "Key Up R",
          "Key Up <Ctrl>"},
         CRecordRobotDlg::HIDDEN},
        {"moves close after a move are left out; a path's moves and pauses are marked, the first move "
         "after a click is not; positions may be negative",
         {Move(0, 10, 20), Move(10, 11, 21), Move(30, 12, 22), Move(90, 40, 50), Button(100, WM_LBUTTONDOWN),
          Button(150, WM_LBUTTONUP), Move(210, 41, 51), Move(215, 42, 52), Move(305, -20, -5)},
         {"Mouse move to 10, 20", Marked("Mouse move to 12, 22"), Marked("Wait 60 milliseconds"),
          Marked("Mouse move to 40, 50"), "Mouse Left Down At Win [0]", "Mouse Left Up", "Wait 60 milliseconds",
          "Mouse move to 41, 51", Marked("Wait 90 milliseconds"), Marked("Mouse move to -20, -5")},
         // The move before a pause keeps its place at the faster speed.
         {"Mouse move to 10, 20", "Mouse move to 12, 22", Marked("Wait 60 milliseconds"),
          Marked("Mouse move to 40, 50"), "Mouse Left Down At Win [0]", "Mouse Left Up", "Wait 60 milliseconds",
          "Mouse move to 41, 51", Marked("Wait 90 milliseconds"), Marked("Mouse move to -20, -5")}},
        {"a move before a pause loses its marker at the stop",
         {Move(0, 1, 1), Move(100, 2, 2), Button(400, WM_RBUTTONDOWN), Button(450, WM_RBUTTONUP)},
         {"Mouse move to 1, 1", Marked("Wait 100 milliseconds"), Marked("Mouse move to 2, 2"),
          "Wait 300 milliseconds", "Mouse Right Down At Win [0]", "Mouse Right Up"},
         {"Mouse move to 1, 1", Marked("Wait 100 milliseconds"), "Mouse move to 2, 2", "Wait 300 milliseconds",
          "Mouse Right Down At Win [0]", "Mouse Right Up"}},
        {"with \"Record all detail mouse moves\" every move is recorded",
         {Move(0, 10, 20), Move(10, 11, 21)},
         {"Mouse move to 10, 20", Marked("Mouse move to 11, 21")},
         {"Mouse move to 10, 20", Marked("Mouse move to 11, 21")},
         CRecordRobotDlg::VISIBLE, true},
        {"clicks outside and inside the client area, the wheel; the middle button is not recorded and "
         "sets no time",
         {Position(-30, -40), Button(0, WM_NCLBUTTONDOWN), Button(20, WM_NCLBUTTONUP), Button(40, WM_LBUTTONDBLCLK),
          Button(60, WM_RBUTTONDOWN, kTargetTwo), Button(70, WM_RBUTTONUP, kTargetTwo),
          Button(500, WM_MBUTTONDOWN), Wheel(560, true), Wheel(580, false), Button(600, WM_LBUTTONDOWN)},
         {"Mouse move to -30, -40", "Mouse Left Down At Win [0]", "Mouse Left Up", "Mouse Double Click",
          "Mouse Right Down At Win [1]", "Mouse Right Up", "Wait 490 milliseconds", "Mouse Scroll Up",
          "Mouse Scroll Down", "Mouse Left Down At Win [2]"},
         {"Mouse move to -30, -40", "Mouse Left Down At Win [0]", "Mouse Left Up", "Mouse Double Click",
          "Mouse Right Down At Win [1]", "Mouse Right Up", "Wait 490 milliseconds", "Mouse Scroll Up",
          "Mouse Scroll Down", "Mouse Left Down At Win [2]"}},
        {"a move to the point of the last move line adds nothing, announced or moved to",
         {Move(0, 10, 20), Position(10, 20), Button(100, WM_LBUTTONDOWN), Button(150, WM_LBUTTONUP), Move(300, 10, 20),
          Position(30, 40), Button(310, WM_RBUTTONDOWN), Button(320, WM_RBUTTONUP)},
         {"Mouse move to 10, 20", "Wait 100 milliseconds", "Mouse Left Down At Win [0]", "Mouse Left Up",
          "Mouse move to 30, 40", "Mouse Right Down", "Mouse Right Up"},
         {"Mouse move to 10, 20", "Wait 100 milliseconds", "Mouse Left Down At Win [0]", "Mouse Left Up",
          "Mouse move to 30, 40", "Mouse Right Down", "Mouse Right Up"}},
        {"the move to where a button acts keeps its place at the faster speed when it ends a path: a drag let "
         "go there, a click at a point the hook announced before",
         {Position(10, 20), Button(0, WM_LBUTTONDOWN), Move(20, 30, 40), Move(40, 50, 60), Position(50, 60),
          Button(50, WM_LBUTTONUP), Move(100, 70, 80), Move(120, 50, 60), Button(130, WM_RBUTTONDOWN),
          Button(140, WM_RBUTTONUP)},
         {"Mouse move to 10, 20", "Mouse Left Down At Win [0]", "Mouse move to 30, 40", "Mouse move to 50, 60",
          "Mouse Left Up", "Mouse move to 70, 80", "Mouse move to 50, 60", "Mouse Right Down", "Mouse Right Up"},
         {"Mouse move to 10, 20", "Mouse Left Down At Win [0]", "Mouse move to 30, 40", "Mouse move to 50, 60",
          "Mouse Left Up", "Mouse move to 70, 80", "Mouse move to 50, 60", "Mouse Right Down", "Mouse Right Up"}},
        {"a click on the recording dialog records nothing, not even the time or the move to it",
         {Position(50, 60), Button(0, WM_LBUTTONDOWN, kDialogButton), Button(10, WM_LBUTTONUP, kDialogButton),
          Down(900, 'Q'), Up(950, 'Q')},
         {"Key Down Q At Win [0]", "Key Up Q"},
         {"Key Down Q At Win [0]", "Key Up Q"}},
    };
    for (const Case& c : cases) {
        ScriptedRecorder recorder(c.mode);
        recorder.held = c.heldAtStart;
        EXPECT_EQ(Record(recorder, c.events, c.allMoves), c.lines) << c.name;
        recorder.OnStopRecord();
        EXPECT_EQ(RecordedLines(recorder), c.afterStop) << c.name;
        EXPECT_FALSE(recorder.IsRecording()) << c.name;
        recorder.DestroyWindow();
    }
    EXPECT_FALSE(IsHookLibraryLoaded()) << "each stop frees the library";
}

// The click that takes the user from the recording dialog into another
// window comes while the dialog is still in front: the window under the
// point decides, so it is recorded with that window's record. The wheel,
// which turns what has the focus, is not recorded while the dialog is in
// front.
TEST_F(RecorderEvents, WhileTheRecordingDialogIsInFrontTheWheelIsNotRecordedButAClickIntoAnotherWindowIs)
{
    ScriptedRecorder recorder;
    const std::vector<std::string> lines = Record(
        recorder, {Position(5, 5), Wheel(0, true), Position(70, 80), Button(10, WM_LBUTTONDOWN), Button(20, WM_LBUTTONUP),
                   Down(30, 'A'), Up(50, 'A')},
        false, true);
    ASSERT_EQ(GetForegroundWindow(), recorder.m_hWnd);
    // The keys typed into the dialog itself name no window.
    EXPECT_EQ(lines, (std::vector<std::string>{"Mouse move to 70, 80", "Mouse Left Down At Win [0]", "Mouse Left Up",
                                               "Key Down A", "Key Up A"}));
    EXPECT_EQ(recorder.GetWindowCount(), 1);
    recorder.DestroyWindow();
    EXPECT_FALSE(IsHookLibraryLoaded()) << "closing the dialog frees the library";
}

// The pointer over the recording dialog, and its way to "stop", are the
// user handling the recorder: a move over the dialog adds nothing, and a
// click on "stop" takes the moves and waits that end the recording with it.
TEST_F(RecorderEvents, ThePointersWayToStopIsNoPartOfTheRecording)
{
    ScriptedRecorder recorder;
    Record(recorder, {Button(0, WM_LBUTTONDOWN), Button(10, WM_LBUTTONUP), Move(100, 10, 20), Move(200, 30, 40)}, false,
           true);
    recorder.now = kStart + 300;
    recorder.SendMessage(WM_HOOK_MOUSE, WM_MOUSEMOVE, HookPackPoint(testing_support::CentreOf(recorder.m_hWnd)));
    EXPECT_EQ(RecordedLines(recorder),
              (std::vector<std::string>{"Mouse Left Down At Win [0]", "Mouse Left Up", "Wait 90 milliseconds",
                                        "Mouse move to 10, 20", Marked("Wait 100 milliseconds"),
                                        Marked("Mouse move to 30, 40")}));
    recorder.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECORD_STOP, BN_CLICKED));
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(RecordedLines(recorder), (std::vector<std::string>{"Mouse Left Down At Win [0]", "Mouse Left Up"}));
    recorder.DestroyWindow();
}

// Enter on the dialog, wherever its focus is, ends a recording as "stop"
// does; before the start it closes nothing.
TEST_F(RecorderEvents, EnterStopsARecordingAsStopDoes)
{
    ScriptedRecorder recorder;
    ASSERT_TRUE(recorder.Create(CRecordRobotDlg::IDD, nullptr));
    recorder.ShowWindow(SW_SHOW);
    recorder.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(recorder.IsWindowVisible()) << "still waiting for its start";
    recorder.DestroyWindow();

    ScriptedRecorder recording;
    Record(recording, {Down(0, 'A'), Up(20, 'A'), Down(400, VK_RETURN)});
    recording.SendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(recording.IsRecording());
    EXPECT_EQ(RecordedLines(recording), (std::vector<std::string>{"Key Down A At Win [0]", "Key Up A"}));
    recording.DestroyWindow();
}

// Each window that input went to is recorded once for as long as input goes
// to it; windows of one program are numbered in the order they were first met.
TEST_F(RecorderEvents, WindowRecordsNumberTheWindowsOfAProgram)
{
    ScriptedRecorder recorder;
    Record(recorder, {Button(0, WM_LBUTTONDOWN), Button(10, WM_LBUTTONDOWN), Button(20, WM_LBUTTONDOWN, kTargetTwo),
                      Button(30, WM_LBUTTONDOWN)});
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, sizeof module);
    const struct
    {
        const char* title;
        HWND window;
        int index;
    } expected[] = {{"Target one", m_one.Window(), 1}, {"Target two", m_two.Window(), 2}, {"Target one", m_one.Window(), 1}};
    ASSERT_EQ(recorder.GetWindowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        HalvaneInfo info;
        ASSERT_EQ(recorder.GetRecordedWindow(i, info), 1);
        EXPECT_STREQ(info.WinTitle, expected[i].title) << i;
        EXPECT_EQ(info.hWnd, expected[i].window) << i;
        EXPECT_EQ(info.WinIndex, expected[i].index) << i;
        EXPECT_EQ(info.WinPath.CompareNoCase(module), 0) << info.WinPath.GetString();
    }
    HalvaneInfo none;
    EXPECT_EQ(recorder.GetRecordedWindow(3, none), 0);
    EXPECT_EQ(recorder.GetRecordedWindow(-1, none), 0);
    EXPECT_STREQ(recorder.GetRecordedLine(99), "");
    recorder.DestroyWindow();
}

// A 32-bit Kestrune on 64-bit Windows cannot read a 64-bit program's module
// list: the window record still names the program, from its image name.
TEST_F(RecorderEvents, WithoutTheModuleListTheWindowRecordStillNamesTheProgram)
{
    ScriptedRecorder recorder;
    auto finder = std::make_unique<RefusedModuleList>();
    RefusedModuleList* refused = finder.get();
    recorder.UseWindowFinder(std::move(finder));
    EXPECT_EQ(Record(recorder, {Down(0, 'W'), Up(10, 'W')}), (std::vector<std::string>{"Key Down W At Win [0]", "Key Up W"}));
    EXPECT_GT(refused->refusals, 0);
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, sizeof module);
    HalvaneInfo info;
    ASSERT_EQ(recorder.GetRecordedWindow(0, info), 1);
    EXPECT_EQ(info.WinPath.CompareNoCase(module), 0) << info.WinPath.GetString();
    EXPECT_STREQ(info.WinTitle, "Target one");
    recorder.DestroyWindow();
}

TEST_F(RecorderEvents, WithoutTheHookLibraryTheUserIsToldAndNothingStarts)
{
    SetDllDirectoryA(nullptr);   // the library is beside the program, not beside the test
    ScriptedRecorder recorder;
    ASSERT_TRUE(recorder.Create(CRecordRobotDlg::IDD, nullptr));
    testing_support::DialogAnswerer answerer(IDOK);
    recorder.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECORD_START, BN_CLICKED));
    ASSERT_TRUE(answerer.WaitFor(1));
    EXPECT_EQ(answerer.Dialogs()[0].text, "Failed to load kestrune.dll.");
    EXPECT_EQ(answerer.Dialogs()[0].caption, "Brenvik Kestrune");
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_TRUE(recorder.GetDlgItem(IDC_RECORD_START)->IsWindowEnabled()) << "the buttons stay as they were";
    EXPECT_FALSE(recorder.GetDlgItem(IDC_RECORD_STOP)->IsWindowEnabled());
    EXPECT_TRUE(recorder.GetDlgItem(IDC_RECORD_ALL_MOVES)->IsWindowEnabled());
    recorder.DestroyWindow();
}

}  // namespace
