// The waits in runs of scripts: the window waits with and without time-outs,
// WAIT and WAITLONG, and the end key stopping each kind of wait.
#include "tests/engine/builtins/ThreadWindows.h"

#include "engine/ScriptFile.h"
#include "engine/automation/ProcessList.h"
#include "tests/engine/builtins/BuiltinTestSupport.h"
#include "tests/engine/ScriptTestSupport.h"
#include "tests/harness/MacroFiles.h"
#include "tests/harness/TestFiles.h"

#include <gtest/gtest.h>
#include <mmsystem.h>

#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <thread>

using builtins_test::ThreadWindows;
using script_host::Global;
using script_test::RunClean;

namespace {

const char kLateTitle[] = "Kestrune Wait Target";

TEST(WindowWaits, EachWaitEndsWhenItsConditionHolds)
{
    ThreadWindows windows;
    // The window turns up while WinWait waits (no time-out, and a time-out
    // of 0 means none too), goes to the front, and closes.
    HWND window = nullptr;
    std::thread play([&] {
        Sleep(300);
        window = windows.MakeWindow(kLateTitle);
        Sleep(300);
        windows.Run([&] { SetForegroundWindow(window); });
        Sleep(300);
        windows.Destroy(window);
    });
    RunClean({
        "Opt(\"WinWaitDelay\", 0)",
        "$wait = WinWait(\"Kestrune Wait\")",
        "$waitZero = WinWait(\"Kestrune Wait\", \"\", 0)",
        "$active = WinWaitActive(\"Kestrune Wait Target\", \"\", 10)",
        "$closed = WinWaitClose(\"Kestrune Wait Target\", \"\", 10)",
        "$notActive = WinWaitNotActive(\"Kestrune Wait Target\", \"\", 10)",
    });
    play.join();
    EXPECT_EQ(Global("wait"), "1");
    EXPECT_EQ(Global("waitZero"), "1");
    EXPECT_EQ(Global("active"), "1");
    EXPECT_EQ(Global("closed"), "1");
    EXPECT_EQ(Global("notActive"), "1");
}

TEST(WindowWaits, ATimeOutGivesZeroAndNoPause)
{
    script_host::RunReport report = RunClean({
        "Opt(\"WinWaitDelay\", 5000)",
        "$wait = WinWait(\"Kestrune never shown\", \"\", 1)",
        "$active = WinWaitActive(\"Kestrune never shown\", \"\", 1)",
    });
    EXPECT_EQ(Global("wait"), "0");
    EXPECT_EQ(Global("active"), "0");
    EXPECT_GE(report.Seconds, 1.9);
    EXPECT_LT(report.Seconds, 5.0);   // no WinWaitDelay after a time-out
}

TEST(WindowWaits, TimeOutsHugeNegativeOrFractional)
{
    // A window and the end of a program come 1.2 s after their programs
    // start. A time-out too large for 32 bits of milliseconds (4,294,968 s
    // is 2^32 + 704 ms) and a negative one (-4,294,967 s wrapped to 296 ms)
    // wait for them; half a second is half a second (it was read as 0,
    // none).
    struct Case
    {
        const char* seconds;
        const char* result;
        double leastMs;
    };
    const Case cases[] = {
        {"4294968", "1", 1000},
        {"-4294967", "1", 1000},
        {"0.5", "0", 450},
    };
    const std::string windowHelper = "'" + script_host::HostProgramPath("window_helper.exe") + "'";
    const std::string exitHelper = "'" + script_host::HostProgramPath("exit_helper.exe") + "'";
    int n = 0;
    for (const Case& c : cases) {
        const std::string title = "Kestrune Late Time-out " + std::to_string(++n);
        RunClean({
            "Opt(\"WinWaitDelay\", 0)",
            "$helper = Run(\"" + windowHelper + " \"\"" + title + "\"\" 1200 8000\")",
            "$start = TimerInit()",
            "$window = WinWait(\"" + title + "\", \"\", " + c.seconds + ")",
            "$windowTook = TimerDiff($start)",
            "ProcessClose($helper)",
            "$ending = Run(\"" + exitHelper + " 0 1200\")",
            "$start = TimerInit()",
            "$process = ProcessWaitClose($ending, " + std::string(c.seconds) + ")",
            "$processTook = TimerDiff($start)",
        });
        EXPECT_EQ(Global("window"), c.result) << c.seconds;
        EXPECT_GE(atof(Global("windowTook").c_str()), c.leastMs) << c.seconds;
        EXPECT_EQ(Global("process"), c.result) << c.seconds;
        EXPECT_GE(atof(Global("processTook").c_str()), c.leastMs) << c.seconds;
    }
}

TEST(WindowWaits, AnAdlibFunctionLeavesTheWaitItInterruptedAsItWas)
{
    // Half a second into the main script's wait an Adlib function runs the
    // same kind of builtin for something that is there: the main wait
    // still looks for its own window or process, keeps its own program,
    // and gives its own result.
    builtins_test::Program notepad("'notepad.exe'", "Untitled - Notepad");
    ASSERT_TRUE(notepad.found);
    const std::string helper = "'" + script_host::HostProgramPath("exit_helper.exe") + "' ";
    struct Case
    {
        const char* name;
        std::string wait;
        std::string interruption;
        const char* result;
        double leastSeconds;   // the main wait's own time-out or program
    };
    const Case cases[] = {
        {"WinWait", "WinWait(\"Kestrune no such window\", \"\", 2)", "WinExists(\"Untitled - Notepad\")", "0", 1.95},
        {"ProcessWait", "ProcessWait(\"kestrune_no_such.exe\", 2)", "ProcessWait(\"notepad.exe\")", "0", 1.95},
        {"WinWaitClose", "WinWaitClose(\"Untitled - Notepad\", \"\", 2)",
         "WinWaitClose(\"Kestrune no such window\", \"\", 1)", "0", 1.95},
        {"RunWait", "RunWait(\"" + helper + "5 1500\")", "RunWait(\"" + helper + "3 10\")", "5", 1.45},
    };
    for (const Case& c : cases) {
        RunClean({
            "Opt(\"WinWaitDelay\", 0)",
            "$interrupted = 0",
            "AdlibEnable(\"Interrupt\", 500)",
            "$start = TimerInit()",
            "$r = " + c.wait,
            "$took = TimerDiff($start)",
            "Func Interrupt()",
            "    AdlibDisable()",
            "    $inner = " + c.interruption,
            "    $interrupted = 1",
            "EndFunc",
        });
        EXPECT_EQ(Global("interrupted"), "1") << c.name;
        EXPECT_EQ(Global("r"), c.result) << c.name;
        EXPECT_GE(atof(Global("took").c_str()), c.leastSeconds * 1000) << c.name;
        EXPECT_TRUE(IsWindow(FindWindowA(nullptr, "Untitled - Notepad"))) << c.name;
    }
}

TEST(WindowWaits, AnAdlibFunctionLeavesTheLastWindowToTheScript)
{
    // Under title match mode 4 "last" is the window of the script's own
    // last search. The Adlib function runs between that search and a line
    // that names "last", and during a wait for "last" to close, where it
    // closes it; each time it finds another window for itself, which is its
    // own "last" but not the script's.
    ThreadWindows windows;
    windows.MakeWindow("Kestrune Script Window");
    windows.MakeWindow("Kestrune Adlib Window");
    RunClean({
        "Opt(\"WinTitleMatchMode\", 4)",
        "Opt(\"WinWaitDelay\", 0)",
        "$runs = 0",
        "$waiting = 0",
        "$inner = \"\"",
        "WinExists(\"Kestrune Script Window\")",
        "AdlibEnable(\"Interrupt\", 200)",
        "DELAY(500)",
        "$runsBefore = $runs",
        "$after = WinGetTitle(\"last\")",
        "$waiting = 1",
        "$closed = WinWaitClose(\"last\", \"\", 5)",
        "Func Interrupt()",
        "    $runs = $runs + 1",
        "    If $waiting = 1 Then",
        "        WinClose(\"Kestrune Script Window\")",
        "        AdlibDisable()",
        "    EndIf",
        "    WinExists(\"Kestrune Adlib Window\")",
        "    $inner = WinGetTitle(\"last\")",
        "EndFunc",
    });
    EXPECT_GE(atoi(Global("runsBefore").c_str()), 1);
    EXPECT_EQ(Global("inner"), "Kestrune Adlib Window");
    EXPECT_EQ(Global("after"), "Kestrune Script Window");
    EXPECT_EQ(Global("closed"), "1");
    EXPECT_GT(atoi(Global("runs").c_str()), atoi(Global("runsBefore").c_str()));
    EXPECT_TRUE(IsWindow(FindWindowA(nullptr, "Kestrune Adlib Window")));
}

TEST(Pauses, WaitAndWaitLongPauseTheRun)
{
    script_host::RunReport report = RunClean({"WAIT(250)", "WAITLONG(250)", "$after = 1"});
    EXPECT_EQ(Global("after"), "1");
    EXPECT_GE(report.Seconds, 0.49);
    EXPECT_EQ(g_LongWaitActive, 0);
    // The faster speed drops pauses of 200 ms and less, and only those.
    script_host::RunSettings faster;
    faster.BeforeRun = [] { g_ScriptFile.SpeedMode = 1; };
    report = RunClean({"$i = 0", "While $i < 20", "WAIT(200)", "$i = $i + 1", "WEnd"}, faster);
    EXPECT_LT(report.Seconds, 2.0);
    report = RunClean({"WAIT(201)"}, faster);
    g_ScriptFile.SpeedMode = 0;
    EXPECT_GE(report.Seconds, 0.2);
}

// The end key: a window of the engine's thread whose WM_APP sets the stop
// flag, as the main window's end key does, and notes when.
std::atomic<DWORD> g_endKeyTime{0};

// A wait ends within 100 ms of the end key; the run's own end and the
// clock reads of the test add a little.
const DWORD kEndKeyBoundMs = 100 + 60;

LRESULT CALLBACK EndKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP) {
        g_ScriptEngine.StopFlag = 1;
        g_endKeyTime = timeGetTime();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeEndKeyWindow(const char* title)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = EndKeyWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KestruneEndKeyWindow";
    RegisterClassA(&windowClass);
    return CreateWindowA(windowClass.lpszClassName, title, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

TEST(EndKey, StopsEveryKindOfWaitAtOnce)
{
    HWND endKey = MakeEndKeyWindow("Kestrune End Key");
    ASSERT_NE(endKey, nullptr);
    ThreadWindows windows;
    HWND active = windows.MakeWindow("Kestrune Stays Active");
    windows.Run([active] { SetForegroundWindow(active); });
    const std::string helper = "'" + script_host::HostProgramPath("exit_helper.exe") + "' 3 30000";
    const std::string busy = "'" + script_host::HostProgramPath("busy_helper.exe") + "' 0 30000";
    const std::vector<std::pair<const char*, std::string>> waits = {
        {"WinWait", "WinWait(\"Kestrune never shown\")"},
        {"WinWaitClose", "WinWaitClose(\"Kestrune End Key\")"},
        {"WinWaitActive", "WinWaitActive(\"Kestrune never shown\")"},
        {"WinWaitNotActive", "WinWaitNotActive(\"Kestrune Stays Active\")"},
        {"WAIT", "WAIT(30000)"},
        {"WAITLONG", "WAITLONG(30000)"},
        {"ProcessWait", "ProcessWait(\"kestrune-none.exe\")"},
        {"ProcessWaitClose", "ProcessWaitClose(\"" + std::to_string(GetCurrentProcessId()) + "\")"},
        {"RunWait", "RunWait(\"" + helper + "\")"},
        {"RunReadyInput", "RunReadyInput(\"" + busy + "\")"},
    };
    for (const auto& wait : waits) {
        g_endKeyTime = 0;
        std::thread press([&] {
            Sleep(300);
            PostMessageA(endKey, WM_APP, 0, 0);
        });
        RunClean({"$before = 1", std::string("$r = ") + wait.second, "$after = 1"});
        const DWORD ended = timeGetTime();
        press.join();
        EXPECT_EQ(Global("before"), "1") << wait.first;
        EXPECT_EQ(Global("after"), "<undeclared>") << wait.first;
        ASSERT_NE(g_endKeyTime.load(), 0u) << wait.first;
        const DWORD latency = ended - g_endKeyTime.load();
        printf("end key -> end of run during %s: %lu ms\n", wait.first, static_cast<unsigned long>(latency));
        EXPECT_LT(latency, kEndKeyBoundMs) << wait.first;
    }
    DestroyWindow(endKey);
    // The programs that RunWait and RunReadyInput were waiting for run on: end them.
    for (const char* program : {"exit_helper.exe", "busy_helper.exe"}) {
        DWORD helperId = 0;
        bool found = false;
        while (FindProcess(program, helperId, found) && found) {
            HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, helperId);
            if (!process)
                break;
            TerminateProcess(process, 0);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
}

TEST(EndKey, StopsTheWaitForARecordedWindow)
{
    // A line bound to a window that never opens: the engine would try for
    // 20 seconds, 500 ms apart.
    testing_support::TempFolder folder;
    const std::string path = folder / "bound.txt";
    testing_support::MacroSpec macro;
    macro.name = "bound";
    macro.useHalvane = true;
    macro.script = {"$before = 1", "$bound = 1-> At Win [0]"};
    macro.windows = {{0, "Kestrune never opened", "C:\\kestrune\\none.exe", 0, 60, 70, 360, 270}};
    testing_support::WriteFileBytes(path, MacroFileText(macro));
    HWND endKey = MakeEndKeyWindow("");
    g_endKeyTime = 0;
    std::thread press([&] {
        Sleep(700);
        PostMessageA(endKey, WM_APP, 0, 0);
    });
    script_host::RunSettings settings;
    settings.UseHalvane = 1;
    script_host::RunReport report = script_host::RunFile(path, settings);
    const DWORD ended = timeGetTime();
    press.join();
    DestroyWindow(endKey);
    EXPECT_TRUE(report.Boxes.empty());   // stopped, not given up
    EXPECT_EQ(Global("before"), "1");
    EXPECT_EQ(Global("bound"), "<undeclared>");
    ASSERT_NE(g_endKeyTime.load(), 0u);
    printf("end key -> end of run during a recorded-window wait: %lu ms\n",
           static_cast<unsigned long>(ended - g_endKeyTime.load()));
    EXPECT_LT(ended - g_endKeyTime.load(), kEndKeyBoundMs);
}

}  // namespace
