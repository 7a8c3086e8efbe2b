// The end key inside one builtin that would run for hours: the run loop's
// pump keeps turning within the builtin, the stop ends it at once, and the
// run ends with no key or button left down, also one that the script held
// with {CTRLDOWN} or MouseDown. Nor does a run that ends any other way (its
// last line, Exit, a script error) leave down what it pressed; a key the
// user holds stays down.
#include "tests/engine/ScriptTestSupport.h"

#include "tests/host/EngineAccess.h"

#include <mmsystem.h>

namespace {

using script_host::Global;
using script_test::RunClean;

// The end key: a thread timer, whose WM_TIMER only the pump hands out.
void CALLBACK PressEndKey(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_ScriptEngine.StopFlag = 1;
}

TEST(LongStep, TheEndKeyStopsItAndNothingStaysDown)
{
    const struct
    {
        std::vector<std::string> step;
        int keyOrButton;   // what the step holds down at times
    } cases[] = {
        {{"Send(\"{CTRLDOWN}{SHIFT 2000000}{CTRLUP}\")"}, VK_CONTROL},
        {{"Send(\"{SHIFT 2000000}\")"}, VK_SHIFT},
        {{"MouseClick(\"middle\", 2000000)"}, VK_MBUTTON},
        {{"MouseWheel(\"down\", 2000000)"}, 0},
        {{"Opt(\"MouseClickDragDelay\", 600000)", "MouseClickDrag(\"middle\", 0, 0, 40, 0)"}, VK_MBUTTON},
        // Held by one line and stopped in another.
        {{"Send(\"{CTRLDOWN}\")", "WAIT(600000)"}, VK_CONTROL},
        {{"MouseDown(\"middle\")", "WAIT(600000)"}, VK_MBUTTON},
    };
    for (const auto& c : cases) {
        script_host::RunSettings settings;
        settings.BeforeRun = [] { SetTimer(nullptr, 0, 150, PressEndKey); };
        script_test::Lines lines = {"$before = 1"};
        lines.insert(lines.end(), c.step.begin(), c.step.end());
        lines.push_back("$after = 1");
        const DWORD start = timeGetTime();
        RunClean(lines, settings);
        const DWORD took = timeGetTime() - start;
        const std::string& step = c.step.back();
        EXPECT_GE(took, 150u) << step;
        EXPECT_LT(took, 400u) << step;
        EXPECT_EQ(Global("before"), "1") << step;
        EXPECT_EQ(Global("after"), "<undeclared>") << step;
        if (c.keyOrButton) {
            EXPECT_FALSE(GetAsyncKeyState(c.keyOrButton) & 0x8000) << step;
        }
    }
}

// Samples, while the run waits, what it holds: a thread timer, which the
// run loop's pump hands out.
bool g_ctrlSeenDown = false;
bool g_buttonSeenDown = false;

void CALLBACK SampleHeldInput(HWND, UINT, UINT_PTR, DWORD)
{
    g_ctrlSeenDown = g_ctrlSeenDown || (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    g_buttonSeenDown = g_buttonSeenDown || (GetAsyncKeyState(VK_MBUTTON) & 0x8000) != 0;
}

TEST(HeldInput, EveryEndOfARunLetsGoOfWhatTheRunHolds)
{
    const struct
    {
        const char* name;
        std::vector<std::string> ending;
        size_t boxes;   // the error's
    } cases[] = {
        {"last line", {}, 0},
        {"Exit", {"Exit", "$after = 1"}, 0},
        {"script error", {"$x = $nope", "$after = 1"}, 1},
        {"error in a function", {"Fail()", "$after = 1", "Func Fail()", "$x = 1 +", "EndFunc"}, 1},
    };
    for (const auto& c : cases) {
        // The user holds Shift meanwhile: the test presses it, not the run.
        keybd_event(VK_SHIFT, 0, 0, 0);
        g_ctrlSeenDown = g_buttonSeenDown = false;
        const UINT_PTR sampler = SetTimer(nullptr, 0, 50, SampleHeldInput);
        script_test::Lines lines = {"$before = 1", "Send(\"{CTRLDOWN}\")", "MouseDown(\"middle\")", "Delay(300)"};
        lines.insert(lines.end(), c.ending.begin(), c.ending.end());
        const script_host::RunReport report = script_host::RunLines(lines);
        KillTimer(nullptr, sampler);
        const bool shiftStillDown = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
        keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
        EXPECT_EQ(report.Boxes.size(), c.boxes) << c.name;
        EXPECT_EQ(Global("before"), "1") << c.name;
        EXPECT_EQ(Global("after"), "<undeclared>") << c.name;
        EXPECT_TRUE(g_ctrlSeenDown && g_buttonSeenDown) << c.name << ": nothing held during the run";
        EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000) << c.name << ": Ctrl left down";
        EXPECT_FALSE(GetAsyncKeyState(VK_MBUTTON) & 0x8000) << c.name << ": middle button left down";
        // The error box takes the focus, and Wine then reads the keys from
        // the display, where the Shift the test pressed is not down.
        if (c.boxes == 0) {
            EXPECT_TRUE(shiftStillDown) << c.name << ": the user's Shift let go";
        }
    }
}

}  // namespace
