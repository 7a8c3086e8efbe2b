// What a turn of the run loop does before it may run a line: a script hot
// key or the Adlib function may run, and a pending wait is polled. While a
// wait goes on, each turn sleeps in its poll and runs no line; the wait's
// completion sets the return flag, which ends the wait loop.
#include "engine/RunLoop.h"

#include "engine/ScriptEngine.h"
#include "engine/automation/ProcessList.h"
#include "engine/builtins/BuiltinContext.h"

#include <mmsystem.h>

bool RunLoop::PollWaitState()
{
    if (m_engine.StopFlag)
        return false;   // the loop ends the run
    if (PollHotKeyRing())
        return true;
    if (g_LongWaitActive) {
        Sleep(10);
        return true;
    }
    if (m_longWaitEvent)
        EndLongWaitTimer();   // the timer has fired
    if (PollAdlib())
        return true;
    switch (m_engine.m_runState) {
    case kRunStateRunning:
        return false;
    case kRunStateWindowBound:
        return PollRecordedWindowWait();
    case kRunStateRunWait:
        return PollRunWait();
    default:
        return PollProcessWait() || PollWindowWait();
    }
}

bool RunLoop::RunCallback(const char* functionName)
{
    int firstLine, parameterCount, lastLine;
    if (!m_engine.LookupUserFunction(functionName, firstLine, parameterCount, lastLine))
        return false;
    // The function interrupts the script anywhere and must leave it as it
    // was: in the wait for a bound line's window, its own lines bind their
    // windows in a wait of their own; between the script's window search
    // and the line (or wait) that names its window "last", its own searches
    // leave "last" to the script.
    WindowBindingWait functionBinding;
    WindowBindingWait* const interrupted = m_binding.Interrupt(functionBinding);
    CWindowSearch& search = m_engine.Context().WindowSearch();
    const HWND lastWindow = search.FoundWindow;
    m_engine.CallFunction(firstLine + 1, true, true);
    search.FoundWindow = lastWindow;
    m_binding.Resume(interrupted);
    return true;
}

bool RunLoop::PollHotKeyRing()
{
    if (m_hotKeyReadPosition == g_HotKeyRingWritePosition)
        return false;
    const int id = g_HotKeyRing[m_hotKeyReadPosition];
    m_hotKeyReadPosition = (m_hotKeyReadPosition + 1) % kHotKeyRingSize;
    const ScriptHotKeySlot* hotKeys = m_callbacks.HotKeys;
    if (id < 0 || id >= kScriptHotKeySlots || !hotKeys[id].InUse)
        return false;
    const int state = m_engine.m_runState;
    m_engine.m_runState = kRunStateRunning;
    // A copy: the function may set the key again, which rewrites the slot.
    const CEngineString function(hotKeys[id].FunctionName);
    if (!RunCallback(function)) {
        m_engine.m_runState = state;
        return false;
    }
    if (m_engine.m_runState != kRunStateStop)
        m_engine.m_runState = state;
    return true;
}

bool RunLoop::PollAdlib()
{
    AdlibSettings& adlib = m_callbacks.Adlib;
    if (!adlib.Enabled || adlib.Running)
        return false;
    const DWORD now = timeGetTime();
    const DWORD elapsed = now >= adlib.LastTick ? now - adlib.LastTick : now - adlib.LastTick - 1;
    if (elapsed < static_cast<DWORD>(adlib.Interval))
        return false;
    adlib.LastTick = now;
    const int state = m_engine.m_runState;
    m_engine.m_runState = kRunStateRunning;
    adlib.Running = 1;
    const CEngineString function(adlib.Function);
    RunCallback(function);
    adlib.Running = 0;
    if (m_engine.m_runState == kRunStateStop)
        return true;
    m_engine.m_runState = state;
    return false;
}

bool RunLoop::PollRunWait()
{
    // The handle's own state says whether the program still runs: its exit
    // code may be 259 (STILL_ACTIVE) too.
    WaitState& runWait = *m_currentWait;
    HANDLE& process = runWait.RunWaitProcess;
    const DWORD wait = WaitForSingleObject(process, 0);
    if (wait == WAIT_TIMEOUT) {
        Sleep(10);
        return true;
    }
    DWORD exitCode = 0;
    if (wait == WAIT_OBJECT_0 && GetExitCodeProcess(process, &exitCode)) {
        runWait.Result.SetInt(static_cast<int>(exitCode));
    } else {
        runWait.Result.SetInt(0);
        m_engine.SetError(1);
    }
    if (wait == WAIT_OBJECT_0)
        CloseHandle(process);
    process = nullptr;
    m_engine.m_returnFlag = 1;
    m_engine.m_runState = kRunStateRunning;
    return true;
}

bool RunLoop::PollWindowWait()
{
    if (m_engine.m_runState < kRunStateDelay || m_engine.m_runState > kRunStateWinWaitNotActive)
        return false;
    Sleep(10);
    // Unsigned, so the time survives the counter's wrap; the time is tested
    // first, so a window that turns up in the last turn is too late.
    WaitState& wait = *m_currentWait;
    if (wait.Timeout != 0 && timeGetTime() - wait.Start >= wait.Timeout) {
        if (m_engine.m_runState != kRunStateDelay)
            wait.Result.SetInt(0);
        m_engine.m_runState = kRunStateRunning;
        m_engine.m_returnFlag = 1;
        return true;
    }
    CWindowSearch& search = m_engine.Context().WindowSearch();
    if (m_engine.m_runState != kRunStateDelay) {
        // A hot key or Adlib function that ran meanwhile may have searched
        // for another window.
        search.Title = wait.WindowTitle;
        search.Text = wait.WindowText;
    }
    bool done = false;
    switch (m_engine.m_runState) {
    case kRunStateWinWait: done = search.FindWindowByTitle(); break;
    case kRunStateWinWaitClose: done = !search.FindWindowByTitle(); break;
    case kRunStateWinWaitActive: done = search.IsMatchActive(); break;
    case kRunStateWinWaitNotActive: done = !search.IsMatchActive(); break;
    default: break;   // DELAY ends only by its time
    }
    if (done) {
        m_engine.m_runState = kRunStateRunning;
        m_engine.m_returnFlag = 1;
        m_engine.Context().PauseBetweenSteps(search.Options.WaitDelay);
    }
    return true;
}

bool RunLoop::PollProcessWait()
{
    if (m_engine.m_runState != kRunStateProcessWait && m_engine.m_runState != kRunStateProcessWaitClose)
        return false;
    Sleep(10);
    WaitState& wait = *m_currentWait;
    if (wait.Timeout != 0 && timeGetTime() - wait.Start >= wait.Timeout) {
        wait.Result.SetInt(0);
        m_engine.m_runState = kRunStateRunning;
        m_engine.m_returnFlag = 1;
        return true;
    }
    DWORD id = 0;
    bool found = false;
    if (!FindProcess(wait.ProcessName, id, found)) {
        m_engine.ShowScriptError(kNoProcessListMessage, -1);
        return true;
    }
    if (found == (m_engine.m_runState == kRunStateProcessWait)) {
        m_engine.m_runState = kRunStateRunning;
        m_engine.m_returnFlag = 1;
        m_engine.Context().PauseBetweenSteps(m_engine.Context().WindowSearch().Options.WaitDelay);
    }
    return true;
}

bool RunLoop::PollRecordedWindowWait()
{
    CPandrel_Script& e = m_engine;
    switch (m_binding.Poll(e.UseSimilarWin != 0)) {
    case LineWindowBinding::kStillWaiting:
        return true;
    case LineWindowBinding::kFound:
        e.m_runState = kRunStateRunning;
        return false;   // the line runs
    case LineWindowBinding::kGaveUp:
        break;
    }
    e.m_runState = kRunStateRunning;
    e.StopFlag = 1;
    e.m_runEndedByError = 1;
    return false;
}
