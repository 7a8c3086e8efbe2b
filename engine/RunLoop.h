// RunLoop: runs the script's lines a turn at a time in levels (the top-level
// run, each call of a user function, each wait of a blocking builtin), keeps
// the UI thread's messages flowing between them, and polls before each line
// what may come first: a script hot key, the Adlib function, a wait in
// progress, the window a line is bound to. The engine (ScriptEngine.h) owns
// it; the run's state that the machine shares (the run state, the return
// flag and value, the current line, the nesting depth) stays the engine's.
#pragma once

#include "engine/ScriptCallbacks.h"
#include "engine/WaitState.h"
#include "engine/automation/WindowBinding.h"

#include <windows.h>

class CPandrel_Script;
class CEngineVariant;

enum
{
    // The message queue is emptied at least this many ticks apart while lines run.
    kPumpIntervalTicks = 5,
    kHotKeyRingSize = 64
};

// Beside the engine: script hot-key ids on their way to the run loop, and
// the flag of a WAITLONG in progress (cleared by its timer thread).
extern int g_HotKeyRing[kHotKeyRingSize];
extern int g_HotKeyRingWritePosition;
extern volatile BYTE g_LongWaitActive;

// Counters of the run loop since the last PrepareScript, for benchmarks.
struct RunStatistics
{
    long long LinesRun = 0;       // statements executed
    long long Pumps = 0;          // times the message queue was emptied
    double PumpSeconds = 0.0;     // time spent doing that
};

class RunLoop
{
public:
    explicit RunLoop(CPandrel_Script& engine);
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Execute(startLine, topLevel) without the guard against running out of
    // memory, which the engine puts around the outermost call.
    int Execute(int startLine, int topLevel);
    // A nested level from `line` with the caller's context (current line,
    // @error unless `restoreError` is false, the blocks, the Return value)
    // saved and restored, its Return writing into `returned`, which starts
    // as `initialReturn`: what every kind of call shares. Execute's result.
    // Inline, with the levels' other parts, in RunLoopLevels.h.
    int RunLevel(int line, bool restoreError, CEngineVariant& returned, int initialReturn);

    // Enters the wait loop in `runState` with `wait` as the wait the polls
    // read, until the wait's poll ends it or the run stops; the wait it
    // interrupted is current again afterwards. Execute's result.
    int EnterWait(WaitState& wait, int runState);
    // WAITLONG: no line runs until a one-shot timer of `ms` fires. False
    // when no timer could be set (nothing is left waiting then).
    bool StartLongWait(DWORD ms);
    // The pump, when it is due, for a builtin that runs long.
    void PumpIfDue(bool waiting);
    // Something the turns poll may have begun (a builtin set an Adlib
    // function): the next turn looks again.
    void UnsettlePolls() { m_pollsSettled = 0; }

    // For the machine, which takes the quiet turns of the lines that follow
    // a quiet line itself (ScriptMachine::RunLines): whether the turn has
    // nothing to poll (TurnPollsNothing), then whether the pump is not due
    // (TurnIsQuiet), and the count of lines run.
    bool TurnPollsNothing();   // RunLoopLevels.h
    bool TurnIsQuiet()
    {
        return GetTickCount() - m_lastPumpTick < kPumpIntervalTicks && --m_turnsBeforeClockRead > 0;
    }
    void NoteLineRun() { ++m_statistics.LinesRun; }

    // The script hot keys and the Adlib function that the turns call.
    ScriptCallbacks& Callbacks() { return m_callbacks; }
    LineWindowBinding& WindowBinding() { return m_binding; }
    const RunStatistics& Statistics() const { return m_statistics; }

    // A new script is prepared: no Adlib function, no window wait, the counters at 0.
    void ForgetScript();
    // After a run that memory ran out in: what the unwinding left of the
    // levels and waits goes, and the run ends as runs end.
    void Abandon();

private:
    // The test host's window into the run loop (tests/host/EngineAccess.h).
    friend class CPandrel_ScriptTestAccess;

    // Turns: the lines of a level from `line` on until it returns (false)
    // or the run stops (true). RunLoopLevels.h.
    bool RunTurns(int line, bool waitLoop);
    // A turn in full: the pump unless `pumpChecked`, the polls, the window
    // binding, then the line at `line`. False when the run stops.
    bool Turn(int& line, bool waitLoop, bool pumpChecked);
    // Runs the line at `position`; one that has no run form is read again,
    // which reports its error.
    void RunLine(int position, int& nextLine);

    // Levels (the first two in RunLoopLevels.h).
    // Execute(line, 0): a level that a call opens.
    int RunNestedLevel(int line);
    // Opens a nested level: false, after the report, past the nesting limit.
    bool EnterNestedLevel();
    void StartTopLevelRun();
    // The end of a top-level run: the script's hot keys are unregistered
    // and their pending presses dropped, and what it holds down let go.
    void EndTopLevelRun();

    // The pump, unless the clock says it is early.
    void PumpUnlessEarly(bool waiting);
    void PumpMessages();
    // A WM_HOTKEY with no window whose id is a script hot-key slot goes into
    // the hot-key ring; true when `message` was one.
    bool RouteScriptHotKey(const MSG& message);
    // A WM_QUIT the pump took goes back to the queue as a level ends.
    void PassQuitOn();

    // Polls (WaitPolls.cpp, the first two in RunLoop.cpp).
    // A turn has nothing to poll: the run goes on, with no wait, script hot
    // key, Adlib function or stop pending.
    bool NothingToPoll() const;
    // NothingToPoll for a turn that runs a compiled line, no window bound to
    // it (TurnPollsNothing): the run state and the stop flag are read each
    // time, the rest (long waits, script hot keys, Adlib, bound windows) only
    // after the message pump or a builtin that starts an Adlib or a long
    // wait (UnsettlePolls), the only ways they change while lines run.
    bool SettlePolls();
    // True while the turn must not run a line.
    bool PollWaitState();
    bool PollHotKeyRing();
    bool PollAdlib();
    bool PollRunWait();
    bool PollRecordedWindowWait();
    bool PollWindowWait();
    bool PollProcessWait();
    // Runs a user function by name for the hot keys and Adlib, its bound
    // lines with a window wait of their own, and the window that "last"
    // names as it was afterwards: false when there is no such function.
    bool RunCallback(const char* functionName);
    // Ends a WAITLONG still in progress.
    void CancelLongWait();
    // Kills WAITLONG's timer event and ends its timer period, once: when the
    // turns see the wait over, or when the run ends first.
    void EndLongWaitTimer();

    CPandrel_Script& m_engine;
    ScriptCallbacks m_callbacks;
    WaitState m_noWait;              // what the polls read while no builtin waits
    WaitState* m_currentWait = &m_noWait;   // the innermost wait in progress
    LineWindowBinding m_binding;
    int m_hotKeyReadPosition = 0;    // next hot-key ring entry to take
    volatile LONG m_longWaitEvent = 0;   // WAITLONG's timer event and period
    UINT m_longWaitPeriod = 0;
    BYTE m_pollsSettled = 0;         // TurnPollsNothing: nothing was there to poll when last looked

    DWORD m_lastPumpTick = 0;        // when the queue was last emptied
    LONGLONG m_lastPumpCounter = 0;
    int m_turnsPerClockRead = 32;    // the batch of turns between clock reads; it adapts
    int m_turnsBeforeClockRead = 32; // what is left of the batch
    LONGLONG m_lastClockRead = 0;
    BYTE m_quitPending = 0;          // the pump took a WM_QUIT from the queue
    int m_quitCode = 0;
    RunStatistics m_statistics;
};
