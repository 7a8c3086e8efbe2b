// Lines bound to recorded windows: the line waits for the window that the
// recording went to, here one that a helper program opens late, and the run
// gives up with the exact message when none appears; an Adlib function that
// runs meanwhile binds its own lines. One give-up waits the program's own 40
// tries 500 ms apart; the other waits take shorter turns. The binding alone
// looks exactly as often as it may.
#include "tests/engine/ScriptTestSupport.h"

#include "engine/ScriptFile.h"
#include "engine/automation/WindowBinding.h"
#include "tests/host/EngineAccess.h"
#include "tests/harness/DialogAnswerer.h"
#include "tests/harness/MacroFiles.h"
#include "tests/harness/TestFiles.h"

#include <mmsystem.h>

namespace {

using script_host::Global;

const char kHelperTitle[] = "Kestrune Late Window";

// A macro file whose second line is bound to a window of window_helper.exe
// titled `title`.
std::string WriteBoundMacro(const testing_support::TempFolder& folder, const std::string& title)
{
    const std::string path = folder / "bound.txt";
    testing_support::MacroSpec macro;
    macro.name = "bound";
    macro.useHalvane = true;
    macro.script = {"$before = 1", "$bound = 1-> At Win [0]"};
    macro.windows = {{0, title, script_host::HostProgramPath("window_helper.exe"), 0, 60, 70, 360, 270}};
    testing_support::WriteFileBytes(path, MacroFileText(macro));
    return path;
}

HANDLE StartLateWindow(const char* delayMs)
{
    return script_host::StartHostProgram("window_helper.exe",
                                         std::string("\"") + kHelperTitle + "\" " + delayMs + " 8000");
}

// Tries `tries` times (`triesAfterLaunch` for the first bound line after a
// program was started), `intervalMs` apart, before it gives up.
std::function<void()> ShorterTurns(int tries, DWORD intervalMs,
                                   int triesAfterLaunch = WindowBindingRetries().TriesAfterLaunch)
{
    return [=] {
        WindowBindingRetries retries;
        retries.Tries = tries;
        retries.TriesAfterLaunch = triesAfterLaunch;
        retries.IntervalMs = intervalMs;
        CPandrel_ScriptTestAccess::SetWindowBindingRetries(retries);
    };
}

TEST(WindowBoundLines, WaitForAWindowThatOpensLate)
{
    testing_support::TempFolder folder;
    const std::string macro = WriteBoundMacro(folder, kHelperTitle);
    HANDLE helper = StartLateWindow("400");
    ASSERT_NE(helper, nullptr);
    script_host::RunSettings settings;
    settings.UseHalvane = 1;
    settings.BeforeRun = ShorterTurns(200, 50);
    const DWORD start = timeGetTime();
    script_host::RunReport report = script_host::RunFile(macro, settings);
    const DWORD elapsed = timeGetTime() - start;
    EXPECT_TRUE(report.Boxes.empty());
    EXPECT_EQ(Global("before"), "1");
    EXPECT_EQ(Global("bound"), "1");
    EXPECT_GE(elapsed, 300u);
    EXPECT_LT(elapsed, 10000u);
    // The window was brought to its recorded place.
    HWND window = FindWindowA(nullptr, kHelperTitle);
    ASSERT_NE(window, nullptr);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 60);
    EXPECT_EQ(rect.top, 70);
    TerminateProcess(helper, 0);
    CloseHandle(helper);
}

TEST(WindowBoundLines, WithoutTheOptionTheyRunAtOnce)
{
    testing_support::TempFolder folder;
    const DWORD start = timeGetTime();
    script_host::RunReport report = script_host::RunFile(WriteBoundMacro(folder, "Nowhere Window"));
    EXPECT_TRUE(report.Boxes.empty());
    EXPECT_EQ(Global("bound"), "1");
    EXPECT_LT(timeGetTime() - start, 1000u);
}

TEST(WindowBoundLines, AnAdlibFunctionBindsItsOwnLinesAndLeavesTheInterruptedWaitAsItWas)
{
    // The script starts a program, so that its bound line may look for its
    // window (which never opens) 15 times; 300 ms into that wait an Adlib
    // function runs whose lines are bound to a window that opens a second
    // later, and that may look 300 times. The function's first line waits
    // for its window, and its last one closes it. The script's wait then
    // goes on with its own window and its own tries, and gives up after
    // them naming its own window (taking the function's, it would wait
    // 30 s for a window closed, and name that).
    const char kFunctionWindow[] = "Kestrune Adlib Window";
    testing_support::TempFolder folder;
    const std::string path = folder / "adlib.txt";
    testing_support::MacroSpec macro;
    macro.name = "adlib";
    macro.useHalvane = true;
    macro.script = {
        "$sawItsWindow = 0",
        "Run(\"'" + script_host::HostProgramPath("exit_helper.exe") + "' 0 0\")",
        "AdlibEnable(\"Interrupt\", 300)",
        "$bound = 1-> At Win [0]",
        "Func Interrupt()",
        "$sawItsWindow = WinExists(\"" + std::string(kFunctionWindow) + "\")-> At Win [1]",
        "AdlibDisable()",
        "WinKill(\"" + std::string(kFunctionWindow) + "\")-> At Win [1]",
        "EndFunc",
    };
    macro.windows = {
        {0, "Kestrune never opened", "C:\\kestrune\\none.exe", 0, 60, 70, 360, 270},
        {1, kFunctionWindow, script_host::HostProgramPath("window_helper.exe"), 0, 80, 90, 380, 290},
    };
    testing_support::WriteFileBytes(path, MacroFileText(macro));
    HANDLE helper =
        script_host::StartHostProgram("window_helper.exe", std::string("\"") + kFunctionWindow + "\" 1300 30000");
    ASSERT_NE(helper, nullptr);
    script_host::RunSettings settings;
    settings.UseHalvane = 1;
    settings.BeforeRun = ShorterTurns(300, 100, 15);
    const DWORD start = timeGetTime();
    script_host::RunReport report = script_host::RunFile(path, settings);
    const DWORD elapsed = timeGetTime() - start;
    const bool functionWindowClosed = FindWindowA(nullptr, kFunctionWindow) == nullptr;
    TerminateProcess(helper, 0);
    CloseHandle(helper);
    EXPECT_EQ(Global("sawItsWindow"), "1");
    EXPECT_TRUE(functionWindowClosed);
    EXPECT_EQ(Global("bound"), "<undeclared>");
    ASSERT_EQ(report.Boxes.size(), 1u);
    EXPECT_EQ(report.Boxes[0].text.rfind("Cannot find window or application titled 'Kestrune never opened'", 0), 0u)
        << report.Boxes[0].text;
    EXPECT_LT(elapsed, 20000u);
}

struct GiveUpCase
{
    int useSimilarWin;
    bool programsOwnTurns;   // else 4 tries 100 ms apart
    const char* hint;
};

TEST(WindowBoundLines, GiveUpWithTheExactMessage)
{
    const GiveUpCase cases[] = {
        {0, true,
         "' that was open during recording.\n\nIf the window title changes every time you run the robot, edit "
         "the robot and check the option 'Enable to run with other similar files or window titles'."},
        {1, false,
         "' that was open during recording.\n\nIf inputs do not associate with any window, edit the robot and "
         "uncheck the option 'Enable Halvane Technology for this robot'."},
    };
    for (const GiveUpCase& c : cases) {
        testing_support::TempFolder folder;
        script_host::RunSettings settings;
        settings.UseHalvane = 1;
        settings.UseSimilarWin = c.useSimilarWin;
        if (!c.programsOwnTurns)
            settings.BeforeRun = ShorterTurns(4, 100);
        const DWORD start = timeGetTime();
        script_host::RunReport report = script_host::RunFile(WriteBoundMacro(folder, "Nowhere Window"), settings);
        const DWORD elapsed = timeGetTime() - start;
        ASSERT_EQ(report.Boxes.size(), 1u);
        EXPECT_EQ(report.Boxes[0].caption, "Brenvik Kestrune Error");
        EXPECT_EQ(report.Boxes[0].text, std::string("Cannot find window or application titled 'Nowhere Window") + c.hint);
        EXPECT_EQ(Global("before"), "1");
        EXPECT_EQ(Global("bound"), "<undeclared>");
        EXPECT_EQ(g_ScriptEngine.StopFlag, 1);
        EXPECT_TRUE(g_ScriptEngine.LastRunEndedByError()) << "a repeated macro runs no further";
        if (c.programsOwnTurns) {
            // 40 tries, 500 ms apart; each try's search of the windows takes
            // longer on a loaded machine, so the bound above only shows that
            // the waiting ends.
            EXPECT_GE(elapsed, 19000u);
            EXPECT_LT(elapsed, 90000u);
        } else {
            EXPECT_GE(elapsed, 300u);   // 4 tries: 3 pauses of 100 ms
            EXPECT_LT(elapsed, 10000u);
        }
    }
}

TEST(LineWindowBinding, LooksAsOftenAsItMayThenGivesUp)
{
    testing_support::TempFolder folder;
    CPandrel_ScriptFile lines;
    ASSERT_TRUE(lines.LoadMacroFile(CString(WriteBoundMacro(folder, "Nowhere Window").c_str()), 0));
    lines.BuildIndex();
    int settled = 0;
    LineWindowBinding binding(lines, [&] { ++settled; });
    binding.SetRetries({3, 5, 0});
    testing_support::DialogAnswerer answerer;
    // How often line 2 looks for its window before the binding gives up.
    const auto looks = [&] {
        binding.StartRun();
        int count = 1;
        if (binding.Reach(2, false))
            return 0;
        LineWindowBinding::PollResult result;
        while ((result = binding.Poll(false)) == LineWindowBinding::kStillWaiting)
            ++count;
        return count;
    };

    EXPECT_TRUE(binding.Reach(1, false)) << "line 1 is bound to no window";
    EXPECT_EQ(looks(), 3);
    binding.NoteProgramLaunched();
    EXPECT_EQ(looks(), 5) << "the first bound line after a program was started";
    EXPECT_EQ(looks(), 3) << "and only that one";
    EXPECT_EQ(settled, 0);
    ASSERT_TRUE(answerer.WaitFor(3));
    for (const testing_support::DialogAnswerer::Seen& box : answerer.Dialogs())
        EXPECT_EQ(box.text.rfind("Cannot find window or application titled 'Nowhere Window' that was open", 0), 0u)
            << box.text;
}

}  // namespace
