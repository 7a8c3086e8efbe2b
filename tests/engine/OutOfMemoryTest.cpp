// Running out of memory ends the script with a script error, never the
// process, and leaves the engine ready for the next script: in preparation
// (a script of more lines than the memory holds), in a run (a text doubled
// in a loop in a function three calls deep, or in an Adlib function that
// interrupts a wait) and in loading a macro file. A run that ends, however
// it ends, leaves no memory of its own behind.
// A budget on this thread's memory stands for the full address space.
#include "engine/ScriptFile.h"
#include "tests/engine/MemoryBudget.h"
#include "tests/engine/ScriptTestSupport.h"
#include "tests/host/EngineAccess.h"
#include "tests/harness/TestFiles.h"
#include "tests/host/ScriptHost.h"

#include <gtest/gtest.h>

using namespace script_test;
using memory_budget::Budget;

namespace {

const char kNotEnoughMemory[] = "\nError: Not enough memory to run the script.";
const size_t kBudget = 4 << 20;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What the engine must still do after it ran out: functions with locals,
// loops, blocks and their return values.
void ExpectTheEngineRunsOn()
{
    const Lines lines = {
        "Func Twice($n)",
        "    Local $t = 0",
        "    For $i = 1 To 2",
        "        If $i > 0 Then $t = $t + $n",
        "    Next",
        "    Return $t",
        "EndFunc",
        "$r = Twice(Twice(10)) + 2",
    };
    RunClean(lines);
    EXPECT_EQ(script_host::Global("r"), "42");
    EXPECT_EQ(script_host::Global("t"), "<undeclared>") << "a local stayed behind";
    EXPECT_EQ(g_ScriptEngine.GetNestingDepth(), 0);
    EXPECT_EQ(CPandrel_ScriptTestAccess::OpenBlockCount(), 0);
}

TEST(OutOfMemory, AScriptLargerThanTheMemoryIsReportedAndNotRun)
{
    // Enough lines that their run form alone outgrows the budget.
    script_host::LoadLines(Lines(200000, "$x = $x + 1 + 2"));
    script_host::RunReport report;
    {
        Budget budget(kBudget);
        report = script_host::RunLoaded(script_host::RunSettings());
    }
    EXPECT_FALSE(report.Prepared);
    ASSERT_EQ(report.Boxes.size(), 1u);
    EXPECT_EQ(report.Boxes[0].caption, "Internal Error");
    EXPECT_TRUE(EndsWith(report.Boxes[0].text, kNotEnoughMemory)) << report.Boxes[0].text;
    EXPECT_EQ(script_host::Global("x"), "<undeclared>") << "nothing ran";
    ExpectTheEngineRunsOn();
}

// A line whose run form outgrows the memory though its text is short: each
// malformed right side of an OR, which the OR may skip or not, adds ways in
// which the rest of the line may be read, and each is compiled once. The
// report names that line, not the last line that preparation read before
// compiling.
TEST(OutOfMemory, ALineThatCompilesLargerThanTheMemoryIsNamed)
{
    const std::string line = "$x = 1" + Times(" OR 1 2", 400);
    script_host::LoadLines({"$a = 1", line, "$b = 2"});
    script_host::RunReport report;
    {
        Budget budget(kBudget);
        report = script_host::RunLoaded(script_host::RunSettings());
    }
    EXPECT_FALSE(report.Prepared);
    ASSERT_EQ(report.Boxes.size(), 1u);
    EXPECT_EQ(report.Boxes[0].text, ErrorText(2, line, -1, "Not enough memory to run the script."));
    ExpectTheEngineRunsOn();
}

// The same with fewer malformed right sides fits: each way of reading the
// rest of the line is compiled once (each was compiled again for every skip
// that led to it, and 60 of them outgrew this memory).
TEST(CompileMemory, ALineOfManyRightSidesThatAreSkippedAndNoExpressionsFits)
{
    script_host::LoadLines({"$x = 1" + Times(" OR 1 2", 60)});
    script_host::RunReport report;
    {
        Budget budget(kBudget);
        report = script_host::RunLoaded(script_host::RunSettings());
    }
    EXPECT_TRUE(report.Prepared);
    EXPECT_TRUE(report.Boxes.empty());
    EXPECT_EQ(script_host::Global("x"), "1");
}

TEST(OutOfMemory, ARunThatFillsTheMemoryEndsWithAScriptError)
{
    script_host::LoadLines({
        "$before = 1",
        "Func Grow($depth)",
        "    Local $s = \"0123456789abcdef\"",
        "    For $i = 1 To 64",
        "        If $depth > 0 Then Return Grow($depth - 1)",
        "        $s = $s & $s",
        "    Next",
        "EndFunc",
        "Grow(3)",
        "$after = 1",
    });
    script_host::RunReport report;
    {
        Budget budget(kBudget);
        report = script_host::RunLoaded(script_host::RunSettings());
    }
    EXPECT_TRUE(report.Prepared);
    ASSERT_EQ(report.Boxes.size(), 1u);
    EXPECT_EQ(report.Boxes[0].text, ErrorText(6, "        $s = $s & $s", -1, "Not enough memory to run the script."));
    EXPECT_EQ(script_host::Global("after"), "<undeclared>") << "the run ended there";
    EXPECT_EQ(script_host::Global("before"), "<undeclared>") << "what the run built is let go";
    EXPECT_EQ(g_ScriptEngine.StopFlag, 1) << "a run repeated until its end key ends too";
    EXPECT_TRUE(g_ScriptEngine.LastRunEndedByError()) << "and one repeated a number of times";
    ExpectTheEngineRunsOn();
}

TEST(OutOfMemory, ARunThatFillsTheMemoryInAFunctionThatInterruptsAWaitLeavesNoWaitBehind)
{
    script_host::LoadLines({
        "AdlibEnable(\"Grow\", 10)",
        "Delay(5000)",
        "$after = 1",
        "Func Grow()",
        "    Local $s = \"0123456789abcdef\"",
        "    For $i = 1 To 64",
        "        $s = $s & $s",
        "    Next",
        "EndFunc",
    });
    script_host::RunReport report;
    const DWORD start = GetTickCount();
    {
        Budget budget(kBudget);
        report = script_host::RunLoaded(script_host::RunSettings());
    }
    EXPECT_LT(GetTickCount() - start, 4000u) << "the Delay ended with the run";
    ASSERT_EQ(report.Boxes.size(), 1u);
    EXPECT_EQ(report.Boxes[0].text, ErrorText(7, "        $s = $s & $s", -1, "Not enough memory to run the script."));
    EXPECT_EQ(script_host::Global("after"), "<undeclared>");
    EXPECT_FALSE(CPandrel_ScriptTestAccess::WaitInProgress()) << "the Delay's wait, gone with its stack, is still read";
    ExpectTheEngineRunsOn();
}

TEST(OutOfMemory, AMacroFileLargerThanTheMemoryLoadsNothing)
{
    testing_support::TempFolder folder;
    std::string file = "[General]\r\nName=Big\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n[Script]\r\n";
    for (int i = 0; i < 20000; ++i)
        file += "MouseMove(10, 20, 0)\r\n";
    testing_support::WriteFileBytes(folder / "Big.txt", file);
    g_ScriptFile.Clear();
    {
        Budget budget(256 << 10);
        EXPECT_FALSE(g_ScriptFile.LoadMacroFile(CString((folder / "Big.txt").c_str()), 0));
    }
    EXPECT_EQ(g_ScriptFile.GetLineCount(), 0);
    EXPECT_TRUE(g_ScriptFile.LoadMacroFile(CString((folder / "Big.txt").c_str()), 0));
    EXPECT_EQ(g_ScriptFile.GetLineCount(), 20000);
    g_ScriptFile.Clear();
}

// Forty levels of a recursion each hold a text of a mebibyte in their
// operand slots; once the run is over, the program does not keep them.
TEST(RunMemory, ADeepRunLeavesNoTextsOfItsLevelsBehind)
{
    const Lines lines = {
        "Func Deep($n, $t)",
        "    If $n = 0 Then Return StringLen($t)",
        "    Return Deep($n - 1, $t & \"\")",
        "EndFunc",
        "$text = \"0123456789abcdef\"",
        "For $i = 1 To 16",
        "    $text = $text & $text",
        "Next",
        "$length = Deep(40, $text)",
    };
    const size_t before = script_host::MeasureMemory().PrivateBytes;
    RunClean(lines);
    const size_t after = script_host::MeasureMemory().PrivateBytes;
    EXPECT_EQ(script_host::Global("length"), "1048576");
    EXPECT_LT(after, before + (8u << 20)) << "grew by " << (after - before) / 1024 << " KiB";
}

}  // namespace
