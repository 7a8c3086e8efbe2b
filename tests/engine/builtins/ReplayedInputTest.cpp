// Input that a replayed recording gives the window of another program
// (input_log_helper.exe, which writes down every key with the modifiers it
// sees, every character and every button with its client point).
//
// A key that a macro holds down stays down for the window it types into
// until the macro lets it go, whatever shares that window's input in
// between. Sharing thread input (ControlGetFocus here, as any control
// builtin does) clears the key state of the queues involved; the pause
// before it lets the window read the Shift first, so that the clearing
// would take it.
//
// A click right after a move lands where the move put the cursor, also when
// something put the cursor back meanwhile.
#include "tests/engine/ScriptTestSupport.h"
#include "tests/harness/InputLogWindow.h"
#include "tests/harness/TestFiles.h"

#include <gtest/gtest.h>

#include <thread>

using testing_support::InputLogWindow;

namespace {

const char kTitle[] = "Kestrune replayed input";
const std::string kShareInput = "$focus = ControlGetFocus(\"Kestrune replayed input\")";

std::string Key(const char* builtin, const char* key)
{
    return std::string(builtin) + "(\"\",\"\",\"\",\"" + key + "\", 1)";
}

TEST(ReplayedKeys, AHeldKeyStaysDownForTheWindowAcrossSharedInputUntilLetGo)
{
    testing_support::TempFolder folder;
    InputLogWindow log(kTitle, folder / "log.txt");
    ASSERT_TRUE(log.Ready());
    SetForegroundWindow(log.Window());

    const struct
    {
        const char* name;
        script_test::Lines lines;
        std::string typed;
    } cases[] = {
        {"KeyDown Shift, KeySend",
         {Key("KeyDown", "<Shift>"), "WAIT(100)", kShareInput, Key("KeySend", "H"), Key("KeyUp", "<Shift>")}, "H"},
        {"KeyDown Shift, KeyDown and KeyUp",
         {Key("KeyDown", "<Shift>"), "WAIT(100)", kShareInput, Key("KeyDown", "7"), Key("KeyUp", "7"),
          Key("KeyUp", "<Shift>")},
         "&"},
        {"KeyDown Shift, Send", {Key("KeyDown", "<Shift>"), "WAIT(100)", kShareInput, "Send(\"ab\")",
                                 Key("KeyUp", "<Shift>")}, "AB"},
        {"KeyDown Shift, ControlSend",
         {Key("KeyDown", "<Shift>"), "WAIT(100)", "ControlSend(\"Kestrune replayed input\", \"\", \"\", \"cd\")",
          Key("KeyUp", "<Shift>")},
         "CD"},
        {"KeyDown Ctrl, a chord", {Key("KeyDown", "<Ctrl>"), "WAIT(100)", kShareInput, Key("KeySend", "A"),
                                   Key("KeyUp", "<Ctrl>")}, "^A"},
        {"{SHIFTDOWN}, KeySend", {"Send(\"{SHIFTDOWN}\")", "WAIT(100)", kShareInput, Key("KeySend", "E"),
                                  "Send(\"{SHIFTUP}\")"}, "E"},
        {"let go: the keys after it are plain",
         {Key("KeyDown", "<Shift>"), Key("KeyUp", "<Shift>"), "WAIT(100)", kShareInput, Key("KeySend", "F"),
          "Send(\"g\")"},
         "fg"},
    };
    for (const auto& c : cases) {
        const size_t before = log.Lines().size();
        script_test::RunClean(c.lines);
        const size_t keyLines = 3 * c.typed.size();   // roughly: each character's down, char and up
        const std::vector<std::string> lines = log.LinesFrom(before, keyLines, 3000);
        std::string all;
        for (const std::string& line : lines)
            all += "\n  " + line;
        EXPECT_EQ(InputLogWindow::Typed(lines), c.typed) << c.name << all;
        for (int vk : {VK_SHIFT, VK_CONTROL})
            EXPECT_FALSE(GetAsyncKeyState(vk) & 0x8000) << c.name << ": " << vk << " left down";
    }
}

// As a recording replays them: a right click, a double click and a click,
// each somewhere else. Each button goes down where the move before it put
// the cursor.
TEST(ReplayedClicks, EachLandsWhereTheMoveBeforeItPutTheCursor)
{
    testing_support::TempFolder folder;
    InputLogWindow log(kTitle, folder / "log.txt", {80, 80});
    ASSERT_TRUE(log.Ready());
    SetForegroundWindow(log.Window());
    const auto moveTo = [&](int x, int y) {
        const POINT point = log.ClientPoint(x, y);
        return "MouseMove(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    };
    const std::string down = "MouseDown(\"left\")", up = "MouseUp(\"left\")";
    const int rounds = 40;
    script_test::RunClean({"For $i = 1 To " + std::to_string(rounds), moveTo(200, 100), "MouseClick(\"right\")",
                           moveTo(120, 140), down, up, down, up, moveTo(40, 30), down, up, "WAIT(30)", "Next"});
    const std::vector<std::string> round = {
        "button right down 200,100", "button right up 200,100", "button left down 120,140", "button left up 120,140",
        "button left double 120,140", "button left up 120,140", "button left down 40,30", "button left up 40,30"};
    const std::vector<std::string> lines = log.LinesFrom(0, round.size() * rounds, 5000);
    ASSERT_EQ(lines.size(), round.size() * rounds);
    for (size_t i = 0; i < rounds; ++i)
        EXPECT_EQ(std::vector<std::string>(lines.begin() + round.size() * i, lines.begin() + round.size() * (i + 1)),
                  round)
            << "round " << i + 1;
}

// Under Wine the target window's thread, reading the display's event of the
// pointer entering it late, puts the cursor back at an earlier move's point
// after the run has moved on. Here another thread does the same in the
// pause between the run's last move and its button: the button still goes
// down where the run moved the cursor. The next run, which has not moved
// the cursor, clicks where the cursor is.
TEST(ReplayedClicks, ButtonGoesDownWhereTheRunMovedTheCursorThoughItWasPutBack)
{
    testing_support::TempFolder folder;
    InputLogWindow log(kTitle, folder / "log.txt", {80, 80});
    ASSERT_TRUE(log.Ready());
    SetForegroundWindow(log.Window());
    const POINT earlier = log.ClientPoint(200, 100), moved = log.ClientPoint(120, 140);
    std::thread putBack([&] {
        const DWORD start = GetTickCount();
        POINT cursor = {};
        while (GetTickCount() - start < 10000 && GetCursorPos(&cursor) && (cursor.x != moved.x || cursor.y != moved.y))
            Sleep(5);
        SetCursorPos(earlier.x, earlier.y);
    });
    const auto moveTo = [](POINT point) {
        return "MouseMove(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    };
    script_test::RunClean({moveTo(earlier), "MouseClick(\"right\")", moveTo(moved), "WAIT(500)", "MouseDown(\"left\")",
                           "MouseUp(\"left\")"});
    putBack.join();
    EXPECT_EQ(log.LinesFrom(0, 4, 5000), (std::vector<std::string>{"button right down 200,100", "button right up 200,100",
                                                                  "button left down 120,140", "button left up 120,140"}));

    const POINT elsewhere = log.ClientPoint(60, 50);
    SetCursorPos(elsewhere.x, elsewhere.y);
    script_test::RunClean({"MouseClick(\"left\")"});
    const std::vector<std::string> next = log.LinesFrom(4, 2, 5000);
    EXPECT_EQ(next, (std::vector<std::string>{"button left down 60,50", "button left up 60,50"}));
}

}  // namespace
