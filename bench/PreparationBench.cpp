// Preparing a script of many user functions: before a run every Func is
// entered in the function table and every call of every line is checked
// against it, then the lines are compiled. The bench loads scripts of
// 1,000 to 40,000 small functions, each called once from the main lines,
// prepares each and prints the time it took and the time a function.
//
// Run under Wine after a build:
//   tools/wine-session.sh --temp-prefix --virtual-display -- wine build/bench/preparation_bench.exe
#include "bench/BenchClock.h"
#include "engine/ScriptEngine.h"
#include "engine/ScriptFile.h"

#include <windows.h>

#include <stdio.h>

#include <string>

namespace {

void LoadFunctions(int functions)
{
    g_ScriptFile.Clear();
    int number = 0;
    char line[128];
    for (int i = 0; i < functions; ++i) {
        snprintf(line, sizeof line, "Func Step%d($value)", i);
        g_ScriptFile.AddLine(++number, line, 0);
        snprintf(line, sizeof line, "    Return $value + %d", i);
        g_ScriptFile.AddLine(++number, line, 0);
        g_ScriptFile.AddLine(++number, "EndFunc", 0);
    }
    g_ScriptFile.AddLine(++number, "$total = 0", 0);
    for (int i = 0; i < functions; ++i) {
        snprintf(line, sizeof line, "$total = $total + step%d(1)", i);
        g_ScriptFile.AddLine(++number, line, 0);
    }
    g_ScriptFile.BuildIndex();
}

}  // namespace

int main()
{
    printf("%10s %12s %16s\n", "functions", "prepare s", "us a function");
    for (int functions : {1000, 5000, 20000, 40000}) {
        LoadFunctions(functions);
        const double start = BenchSeconds();
        const int failed = g_ScriptEngine.PrepareScript("preparation_bench.txt");
        const double seconds = BenchSeconds() - start;
        if (failed) {
            printf("%d functions: the preparation failed\n", functions);
            return 1;
        }
        printf("%10d %12.3f %16.2f\n", functions, seconds, seconds * 1e6 / functions);
    }
    g_ScriptFile.Clear();
    return 0;
}
