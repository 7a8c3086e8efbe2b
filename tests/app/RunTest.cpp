// Running macros as a user does: by a start hot key, by a second start with
// "-a <name>", by Run; stopping them with the end key; repeats, the macro to
// run next, the faster speed. The visible effects are lines a macro appends
// to a file, and text it types into Wine's notepad.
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

const DWORD kExitTimeout = 20000;
const DWORD kRunTimeout = 10000;
const DWORD kQuitExitCode = 18;

// The keys of the macros below.
const char kStartText[] = "Ctrl + Shift + <F5>";
const UINT kStartModifiers = MOD_CONTROL | MOD_SHIFT;
const UINT kStartKey = VK_F5;
const char kEndText[] = "Ctrl + Shift + <F6>";
const UINT kEndModifiers = MOD_CONTROL | MOD_SHIFT;
const UINT kEndKey = VK_F6;
const char kMarkerText[] = "Ctrl + Shift + <F8>";
const UINT kMarkerModifiers = MOD_CONTROL | MOD_SHIFT;
const UINT kMarkerKey = VK_F8;

class Runs : public testing::Test
{
protected:
    // A ticked macro that appends `text` to the output file.
    MacroSpec Writer(const std::string& name, const std::string& text, const std::string& startKey = kStartText)
    {
        MacroSpec macro = { name, startKey, kEndText, "", 1 };
        macro.script = AppendLineScript(m_outputFile, text);
        return macro;
    }

    // A ticked macro that appends a line every 100 ms until its end key.
    MacroSpec Ticker(const std::string& name)
    {
        MacroSpec macro = Writer(name, "tick");
        macro.repeatOption = 1;
        macro.script.push_back("DELAY(100)");
        return macro;
    }

    // A macro that writes the end marker "end", started by Ctrl+Shift+F8
    // once the run under test is over (a request during a run is refused).
    MacroSpec Marker() { return Writer("Marker", "end", kMarkerText); }
    void RunMarker() const
    {
        ASSERT_TRUE(WaitUntil([] { return IsHotKeyHeld(kMarkerModifiers, kMarkerKey); }, kRunTimeout));
        PressHotKey(kMarkerModifiers, kMarkerKey);
    }

    std::vector<std::string> Output() const { return ReadLines(m_outputFile); }

    // The output ends with the marker: whatever ran before it is over.
    bool WaitForOutputEnd() const
    {
        return WaitUntil([&] {
            std::vector<std::string> lines = Output();
            return !lines.empty() && lines.back() == "end";
        }, kRunTimeout);
    }

    bool WaitForOutput(const std::vector<std::string>& lines, DWORD timeoutMs = kRunTimeout) const
    {
        return WaitUntil([&] { return Output() == lines; }, timeoutMs);
    }

    ScriptFolder m_scripts;
    testing_support::TempFolder m_output;
    const std::string m_outputFile = m_output / "out.txt";
};

TEST_F(Runs, AStartKeyRunsTheMacro)
{
    m_scripts.Write(Writer("Writer", "ran"));
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    EXPECT_TRUE(WaitForOutput({ "ran" }));
    // Afterwards the start key is Kestrune's again, and runs it again.
    ASSERT_TRUE(WaitUntil([] { return IsHotKeyHeld(kStartModifiers, kStartKey); }, 5000));
    PressHotKey(kStartModifiers, kStartKey);
    EXPECT_TRUE(WaitForOutput({ "ran", "ran" }));
}

TEST_F(Runs, RepeatTimesRunsTheScriptThatOften)
{
    // The macro to run next starts once the repeats are over: its line ends
    // the output.
    MacroSpec macro = Writer("Thrice", "run");
    macro.repeatTimes = 3;
    macro.triggerRobot = "Marker";
    m_scripts.Write(macro);
    m_scripts.Write(Marker());
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    ASSERT_TRUE(WaitForOutputEnd());
    EXPECT_EQ(Output(), std::vector<std::string>({ "run", "run", "run", "end" }));
}

TEST_F(Runs, TheEndKeyDuringARepeatEndsTheRepeats)
{
    MacroSpec macro = Writer("Thrice", "run");
    macro.repeatTimes = 3;
    macro.script.push_back("DELAY(1500)");
    m_scripts.Write(macro);
    m_scripts.Write(Marker());
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    ASSERT_TRUE(WaitForOutput({ "run", "run" }));   // in the second run's wait
    PressHotKey(kEndModifiers, kEndKey);
    RunMarker();
    ASSERT_TRUE(WaitForOutputEnd()) << "the run ends";
    EXPECT_EQ(Output(), std::vector<std::string>({ "run", "run", "end" })) << "no third run";
}

TEST_F(Runs, TheEndKeyStopsAMacroThatRunsUntilIt)
{
    m_scripts.Write(Ticker("Ticker"));
    m_scripts.Write(Writer("Other", "other", "Ctrl + Shift + <F7>"));
    m_scripts.Write(Marker());
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    ASSERT_TRUE(WaitUntil([&] { return Output().size() >= 3; }, kRunTimeout));
    // During the run the start keys are let go and the end keys stay.
    EXPECT_FALSE(IsHotKeyHeld(kStartModifiers, kStartKey));
    EXPECT_FALSE(IsHotKeyHeld(MOD_CONTROL | MOD_SHIFT, VK_F7));
    EXPECT_TRUE(IsHotKeyHeld(kEndModifiers, kEndKey));

    PressHotKey(kEndModifiers, kEndKey);
    RunMarker();
    ASSERT_TRUE(WaitForOutputEnd()) << "stopped";
    std::vector<std::string> lines = Output();
    lines.pop_back();
    for (const std::string& line : lines)
        EXPECT_EQ(line, "tick");
    EXPECT_TRUE(WaitUntil([] { return IsHotKeyHeld(kStartModifiers, kStartKey); }, 5000));
    EXPECT_TRUE(IsHotKeyHeld(MOD_CONTROL | MOD_SHIFT, VK_F7));
    EXPECT_TRUE(kestrune.IsRunning());
}

TEST_F(Runs, RequestsToRunDuringARunAreRefused)
{
    m_scripts.Write(Ticker("Ticker"));
    m_scripts.Write(Writer("Other", "other", "Ctrl + Shift + <F7>"));
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    HWND list = MacroListOf(window);
    BringToFront(window);
    ASSERT_TRUE(ClickRow(list, "Other"));

    PressHotKey(kStartModifiers, kStartKey);
    ASSERT_TRUE(WaitUntil([&] { return !Output().empty(); }, kRunTimeout));
    ClickButton(window, 1002);   // Run, with Other selected
    KestruneProcess second("-a Other");
    EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u);
    PressHotKey(kEndModifiers, kEndKey);

    // Once the run is over, the same requests run.
    ASSERT_TRUE(WaitUntil([] { return IsHotKeyHeld(kStartModifiers, kStartKey); }, kRunTimeout)) << "the run ends";
    ClickButton(window, 1002);
    ASSERT_TRUE(WaitUntil([&] { return Output().back() == "other"; }, kRunTimeout));
    std::vector<std::string> lines = Output();
    lines.pop_back();
    for (const std::string& line : lines)
        EXPECT_EQ(line, "tick");
}

// A scheduled job (a second start with "-a") may come while the user has
// an editor open, when the macros hold no key: its end key stops the run
// all the same, and afterwards the keys wait for the editor to close.
TEST_F(Runs, ARunThatComesWhileAnEditorIsOpenStopsAtItsEndKey)
{
    m_scripts.Write(Ticker("Ticker"));
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    ClickButton(window, 1005);   // Add
    HWND editor = WaitForCaptioned(kestrune.Id(), "Add Macro");
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(IsHotKeyHeld(kEndModifiers, kEndKey)) << "an open editor holds no macro key";

    KestruneProcess second("-a Ticker");
    ASSERT_TRUE(WaitUntil([&] { return !Output().empty(); }, kRunTimeout));
    EXPECT_TRUE(WaitUntil([] { return IsHotKeyHeld(kEndModifiers, kEndKey); }, 5000));
    PressHotKey(kEndModifiers, kEndKey);
    EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u) << "the run ends";

    EXPECT_FALSE(IsHotKeyHeld(kStartModifiers, kStartKey)) << "the editor is still open";
    EXPECT_FALSE(IsHotKeyHeld(kEndModifiers, kEndKey));
    testing_support::PressDialogButton(editor, IDCANCEL);
    EXPECT_TRUE(WaitUntil([] { return IsHotKeyHeld(kStartModifiers, kStartKey); }, 5000));
    EXPECT_TRUE(IsHotKeyHeld(kEndModifiers, kEndKey));
}

TEST_F(Runs, AMissingNextMacroIsReportedAndNothingRuns)
{
    MacroSpec macro = Writer("Leader", "leader");
    macro.triggerRobot = "Ghost";
    m_scripts.Write(macro);
    m_scripts.Write(Marker());
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    HWND message = WaitForDialog(kestrune.Id(), "Can not find the macro", kRunTimeout);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(DialogText(message), "Can not find the macro: \"Ghost\" which will run after current macro");
    PressDialogButton(message, IDOK);
    RunMarker();
    ASSERT_TRUE(WaitForOutputEnd());
    EXPECT_EQ(Output(), std::vector<std::string>({ "end" }));
}

// A listed macro whose file has gone since, or that another program holds
// open, is reported when it is asked to run, and nothing runs.
TEST_F(Runs, AMacroWhoseFileCannotBeReadIsReportedAndNothingRuns)
{
    m_scripts.Write(Writer("Writer", "ran"));
    m_scripts.Write(Marker());
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    const std::string path = m_scripts.FileOf("Writer");
    const std::string bytes = testing_support::ReadFileBytes(path);

    const struct
    {
        const char* how;
        bool gone;   // else held open by another program
        std::function<void()> run;
    } cases[] = {
        { "Run", true, [&] {
              ASSERT_TRUE(ClickRow(MacroListOf(window), "Writer"));
              ClickButton(window, 1002);
          } },
        { "start key", false, [] { PressHotKey(kStartModifiers, kStartKey); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        HANDLE user = INVALID_HANDLE_VALUE;
        if (c.gone)
            DeleteFileA(path.c_str());
        else
            user = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        c.run();
        HWND message = WaitForDialog(kestrune.Id(), "Can not read the macro file", kRunTimeout);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(DialogText(message), "Can not read the macro file \"" + path +
                                           "\".\n\nThe file may be missing or in use by another program.");
        PressDialogButton(message, IDOK);
        if (c.gone)
            testing_support::WriteFileBytes(path, bytes);
        else
            CloseHandle(user);
    }
    RunMarker();
    ASSERT_TRUE(WaitForOutputEnd());
    EXPECT_EQ(Output(), std::vector<std::string>({ "end" }));
    EXPECT_TRUE(IsHotKeyHeld(kStartModifiers, kStartKey));
}

TEST_F(Runs, AScriptThatDoesNotPrepareRunsNothingAndKeepsItsKeys)
{
    MacroSpec macro = Writer("Broken", "ran");
    macro.script.push_back("NoSuchFunction(1)");
    m_scripts.Write(macro);
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    for (int attempt = 0; attempt < 2; ++attempt) {
        PressHotKey(kStartModifiers, kStartKey);
        HWND error = WaitForDialog(kestrune.Id(), "Unknown function name.", kRunTimeout);
        ASSERT_NE(error, nullptr) << attempt;
        PressDialogButton(error, IDOK);
        EXPECT_TRUE(WaitUntil([] { return IsHotKeyHeld(kStartModifiers, kStartKey); }, 5000)) << attempt;
    }
    EXPECT_TRUE(Output().empty());
    EXPECT_TRUE(kestrune.IsRunning());
}

TEST_F(Runs, TheProgramsStackHoldsTheDeepestNestingOfCalls)
{
    // 384 levels of user-function calls fit, each inside the deepest nesting
    // a line may hold, 31 builtin calls (a smaller stack overflows); the next
    // level is refused with the message, and the program goes on.
    std::string call = "Down($n + 1)";
    for (int i = 0; i < 31; ++i)
        call = "Abs(" + call + ")";
    MacroSpec macro = { "Deep", kStartText, kEndText, "", 1 };
    macro.script = { "Func Down($n)", "    Return " + call, "EndFunc", "Down(1)" };
    m_scripts.Write(macro);
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    HWND error = WaitForDialog(kestrune.Id(), "Recursion level has been exceeded", kRunTimeout);
    ASSERT_NE(error, nullptr);
    PressDialogButton(error, IDOK);
    EXPECT_TRUE(WaitUntil([] { return IsHotKeyHeld(kStartModifiers, kStartKey); }, 5000));
    EXPECT_TRUE(kestrune.IsRunning());
}

TEST_F(Runs, TheNextMacroRunsAfterAndAChainEndsWhereItWouldGoRound)
{
    MacroSpec first = Writer("First", "first");
    first.triggerRobot = "Second";
    MacroSpec second = Writer("Second", "second", "Ctrl + Shift + <F7>");
    second.triggerRobot = "First";   // and back: each runs once
    m_scripts.Write(first);
    m_scripts.Write(second);
    m_scripts.Write(Marker());
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    ASSERT_TRUE(WaitForOutput({ "first", "second" }));
    RunMarker();
    ASSERT_TRUE(WaitForOutputEnd());
    EXPECT_EQ(Output(), std::vector<std::string>({ "first", "second", "end" }));
    EXPECT_TRUE(kestrune.IsRunning());
}

TEST_F(Runs, AtTheFasterSpeedTheMarkedLinesAreLeftOut)
{
    for (bool faster : { false, true }) {
        MacroSpec macro = Writer(faster ? "Faster" : "Original", "kept", faster ? "Ctrl + Shift + <F7>" : kStartText);
        std::vector<std::string> dropped = AppendLineScript(m_outputFile, "dropped");
        for (std::string& line : dropped)
            macro.script.push_back(line + " => [remove on faster speed]");
        for (const std::string& line : AppendLineScript(m_outputFile, "end"))
            macro.script.push_back(line);
        macro.faster = faster;
        m_scripts.Write(macro);
    }
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(MOD_CONTROL | MOD_SHIFT, VK_F7);
    ASSERT_TRUE(WaitForOutputEnd());
    EXPECT_EQ(Output(), std::vector<std::string>({ "kept", "end" }));
    PressHotKey(kStartModifiers, kStartKey);
    ASSERT_TRUE(WaitForOutput({ "kept", "end", "kept", "dropped", "end" }));
}

TEST_F(Runs, ASecondStartRunsTheMacroInTheFirstBeforeItEnds)
{
    m_scripts.Write(Writer("Writer", "ran"));
    KestruneProcess first;
    ASSERT_NE(first.WaitUntilReady(), nullptr);

    // The name is found without regard to case.
    KestruneProcess second("-A WRITER");
    EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u);
    EXPECT_EQ(Output(), std::vector<std::string>({ "ran" })) << "it has run when the second start ends";
    EXPECT_TRUE(first.IsRunning());
}

TEST_F(Runs, SecondStartsTogetherHandOverTheirRequestsOneAfterTheOther)
{
    // Each run lasts long enough for the other request to arrive during it,
    // where it would be refused if it were not held back until the run ends.
    MacroSpec macro = Writer("Writer", "ran");
    macro.script.push_back("DELAY(700)");
    m_scripts.Write(macro);
    KestruneProcess first;
    ASSERT_NE(first.WaitUntilReady(), nullptr);

    KestruneProcess second("-a Writer");
    KestruneProcess third("-a Writer");
    EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u);
    EXPECT_EQ(third.WaitForExit(kExitTimeout), 0u);
    EXPECT_EQ(Output(), std::vector<std::string>({ "ran", "ran" }));
}

TEST_F(Runs, AFirstStartWithTheSwitchRunsTheMacroHiddenAndEndsWith18)
{
    MacroSpec macro = Writer("Writer", "ran");
    macro.script.push_back("DELAY(1500)");
    m_scripts.Write(macro);
    KestruneProcess kestrune("-a Writer");
    ASSERT_TRUE(WaitForOutput({ "ran" }));
    HWND window = FindMainWindow(kestrune.Id());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window)) << "the macro runs with the main window hidden";
    EXPECT_EQ(kestrune.WaitForExit(kExitTimeout), kQuitExitCode);
    EXPECT_EQ(Output(), std::vector<std::string>({ "ran" }));
}

// A name quoted as the command line's habit is: the quotes are not the
// name's, in a first start as in a second.
TEST_F(Runs, AQuotedNameRunsTheMacro)
{
    m_scripts.Write(Writer("Daily writer", "ran"));
    KestruneProcess alone("-a \"Daily writer\"");
    EXPECT_EQ(alone.WaitForExit(kExitTimeout), kQuitExitCode);
    EXPECT_EQ(Output(), std::vector<std::string>({ "ran" }));

    KestruneProcess first;
    ASSERT_NE(first.WaitUntilReady(), nullptr);
    KestruneProcess second("-a \"DAILY WRITER\" ");
    EXPECT_EQ(second.WaitForExit(kExitTimeout), 0u);
    EXPECT_EQ(Output(), std::vector<std::string>({ "ran", "ran" }));
    EXPECT_EQ(FindDialog(first.Id(), ""), nullptr) << "no report of a missing macro";
}

// A macro that fills the memory ends with a script error, never the
// program: its box is answered, and the next macro runs by its key.
TEST_F(Runs, AMacroThatRunsOutOfMemoryEndsWithAScriptErrorAndTheProgramGoesOn)
{
    MacroSpec greedy = { "Greedy", kStartText, kEndText, "", 1 };
    greedy.script = { "$s = \"0123456789abcdef\"", "While 1", "    $s = $s & $s", "WEnd" };
    m_scripts.Write(greedy);
    m_scripts.Write(Marker());
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    HWND report = WaitForDialog(kestrune.Id(), "Not enough memory", 30000);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(DialogText(report), "Line 3:\n\n    $s = $s & $s\n\nError: Not enough memory to run the script.");
    RECT rect;
    GetWindowRect(report, &rect);
    testing_support::WindowCapture::OfScreen(rect).SavePng("out-of-memory-report");
    BringToFront(report);
    testing_support::ClickAt(testing_support::CentreOf(GetDlgItem(report, IDOK)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(report); }, 5000));

    EXPECT_TRUE(kestrune.IsRunning());
    RunMarker();
    EXPECT_TRUE(WaitForOutput({ "end" }));
}

// A run that an error ended ends its repeats: every further run would end
// the same way, each with its box. The runs are asked for as Task Scheduler
// asks, by a second start, which ends once the macro's run is over; the
// user answers the one box.
class RepeatsAfterAnError : public Runs
{
protected:
    struct Case
    {
        MacroSpec macro;       // writes "run", then meets its error
        const char* report;    // a text of the box
    };

    void ExpectOneRunAndOneBox(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
            m_scripts.Write(c.macro);
        KestruneProcess kestrune;
        ASSERT_NE(kestrune.WaitUntilReady(), nullptr);
        for (const Case& c : cases) {
            const std::string& name = c.macro.name;
            DeleteFileA(m_outputFile.c_str());
            KestruneProcess job("-a " + name);
            HWND report = WaitForDialog(kestrune.Id(), c.report, 30000);
            ASSERT_NE(report, nullptr) << name;
            ClickButton(report, IDOK);
            EXPECT_EQ(job.WaitForExit(kExitTimeout), 0u) << name << ": no further run, no further box";
            EXPECT_EQ(FindDialog(kestrune.Id(), ""), nullptr) << name;
            EXPECT_EQ(Output(), std::vector<std::string>({ "run" })) << name;
        }
        EXPECT_TRUE(kestrune.IsRunning());
    }

    // A macro that writes "run" and then runs `lines`, repeated `repeatTimes`
    // times or (0) until its end key.
    MacroSpec Failing(const std::string& name, int repeatTimes, const std::vector<std::string>& lines)
    {
        MacroSpec macro = Writer(name, "run");
        macro.repeatOption = repeatTimes == 0 ? 1 : 0;
        macro.repeatTimes = repeatTimes;
        macro.script.insert(macro.script.end(), lines.begin(), lines.end());
        return macro;
    }
};

TEST_F(RepeatsAfterAnError, AScriptErrorEndsThem)
{
    const std::vector<std::string> error = { "$x = $nope" };
    ExpectOneRunAndOneBox({
        { Failing("Thrice", 3, error), "Variable used without being declared." },
        { Failing("Until end key", 0, error), "Variable used without being declared." },
    });
}

TEST_F(RepeatsAfterAnError, RunningOutOfMemoryEndsThem)
{
    const std::vector<std::string> greedy = { "$s = \"0123456789abcdef\"", "While 1", "    $s = $s & $s", "WEnd" };
    ExpectOneRunAndOneBox({ { Failing("Greedy thrice", 3, greedy), "Not enough memory to run the script." } });
}

TEST_F(Runs, QuittingDuringARunEndsItAndTheProgram)
{
    m_scripts.Write(Ticker("Ticker"));
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);

    PressHotKey(kStartModifiers, kStartKey);
    ASSERT_TRUE(WaitUntil([&] { return Output().size() >= 2; }, kRunTimeout));
    testing_support::CloseByKeys(window);   // the close box's Alt+F4
    HWND question = WaitForDialog(kestrune.Id(), "Are you sure you want to quit Kestrune?", 5000);
    ASSERT_NE(question, nullptr);
    PressDialogButton(question, IDYES);
    EXPECT_EQ(kestrune.WaitForExit(kExitTimeout), kQuitExitCode);
}

TEST_F(Runs, AMacroTypesIntoNotepad)
{
    // A start key without Shift: the test's own Shift, released late on a
    // busy machine, could otherwise fall between a capital's Shift and its key.
    MacroSpec macro = { "Typist", "Ctrl + <F7>", kEndText, "", 1 };
    macro.script = { "Send(\"Typed by Kestrune\")" };
    m_scripts.Write(macro);
    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);

    STARTUPINFOA startup = { sizeof startup };
    PROCESS_INFORMATION notepad = {};
    char commandLine[] = "notepad.exe";
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &notepad));
    HWND editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = FindWindowA(nullptr, "Untitled - Notepad")) != nullptr; }, 20000));
    HWND edit = FindWindowExA(editor, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(BringToFront(editor));

    PressHotKey(MOD_CONTROL, VK_F7);
    char text[256] = {};
    EXPECT_TRUE(WaitUntil([&] {
        SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return std::string(text) == "Typed by Kestrune";
    }, kRunTimeout)) << text;

    TerminateProcess(notepad.hProcess, 0);
    WaitForSingleObject(notepad.hProcess, 5000);
    CloseHandle(notepad.hThread);
    CloseHandle(notepad.hProcess);
}

}  // namespace
