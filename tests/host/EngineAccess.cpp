#include "tests/host/EngineAccess.h"

#include "engine/builtins/BuiltinContext.h"

void CPandrel_ScriptTestAccess::ResetEngine()
{
    CPandrel_Script& engine = g_ScriptEngine;
    engine.m_variables.Clear();
    engine.m_runErrorsFatal = 1;
    engine.m_expandEnvStrings = 0;
    engine.m_mustDeclareVars = 0;
    engine.Context().MouseAndPixel() = MouseAndPixelOptions();
    engine.Context().WindowSearch().Options = WindowSearchOptions();
    engine.Context().KeySender().Reset();
    engine.m_runLoop.Callbacks().Adlib.Enabled = 0;
    engine.m_error = 0;
    engine.StopFlag = 0;
    engine.UseHalvane = 0;
    engine.UseSimilarWin = 0;
    engine.m_runLoop.WindowBinding().SetRetries(WindowBindingRetries());
    g_ScriptExitCode = 0;
}

void CPandrel_ScriptTestAccess::SetWindowBindingRetries(const WindowBindingRetries& retries)
{
    g_ScriptEngine.m_runLoop.WindowBinding().SetRetries(retries);
}

void CPandrel_ScriptTestAccess::SetHotKey(int id, const char* function)
{
    ScriptHotKeySlot& slot = g_ScriptEngine.m_runLoop.Callbacks().HotKeys[id];
    slot.InUse = true;
    slot.FunctionName.Assign(function);
}

bool CPandrel_ScriptTestAccess::HotKeyInUse(int id)
{
    return g_ScriptEngine.m_runLoop.Callbacks().HotKeys[id].InUse;
}

void CPandrel_ScriptTestAccess::EnableAdlib(const char* function, int intervalMs)
{
    CPandrel_Script& engine = g_ScriptEngine;
    AdlibSettings& adlib = engine.m_runLoop.Callbacks().Adlib;
    adlib.Function.Assign(function);
    adlib.Interval = intervalMs;
    adlib.LastTick = timeGetTime();
    adlib.Enabled = 1;
}

int CPandrel_ScriptTestAccess::WaitForProcess(HANDLE process, int& error)
{
    ResetEngine();
    CPandrel_Script& engine = g_ScriptEngine;
    WaitState wait;
    wait.Result.SetInt(1);
    wait.RunWaitProcess = process;
    engine.m_runLoop.EnterWait(wait, kRunStateRunWait);
    error = engine.m_error;
    return wait.Result.GetInt();
}

int CPandrel_ScriptTestAccess::OpenBlockCount()
{
    const CPandrel_Script& engine = g_ScriptEngine;
    return engine.m_machine.OpenBlockCount();
}

bool CPandrel_ScriptTestAccess::WaitInProgress()
{
    const RunLoop& loop = g_ScriptEngine.m_runLoop;
    return loop.m_currentWait != &loop.m_noWait;
}

void CPandrel_ScriptTestAccess::SetFastPaths(bool on)
{
    g_ScriptEngine.m_fastPaths = on;
}

void CPandrel_ScriptTestAccess::VerifyResolution(bool on)
{
    g_ScriptEngine.m_machine.VerifyResolution(on);
}

int CPandrel_ScriptTestAccess::ResolutionFaults()
{
    return g_ScriptEngine.m_resolutionFaults;
}

void CPandrel_ScriptTestAccess::UseBuiltinTable(const BuiltinEntry* table)
{
    g_ScriptEngine.m_builtins = table;
}

void CPandrel_ScriptTestAccess::RestoreBuiltinTable()
{
    g_ScriptEngine.m_builtins = GetBuiltinTable();
}
