// The run loop: runs script lines one turn at a time, keeps the UI thread's
// messages flowing between them, and serves as the wait loop of the
// blocking builtins (Execute(0, 0)).
#include "engine/RunLoop.h"

#include "engine/RunLoopLevels.h"
#include "engine/ScriptEngine.h"
#include "engine/ScriptFile.h"
#include "engine/builtins/BuiltinContext.h"

#include <mmsystem.h>

namespace {

// While lines run, the queue is emptied every few milliseconds: often
// enough that a waiting message is handled at once as the user sees it,
// rarely enough that the pump costs little (one PeekMessageA under Wine is
// a round trip to the server, as long as hundreds of lines). The clock is
// read once per batch of turns, since even the performance counter costs as
// much as several lines: a batch is kTurnsPerClockRead turns, doubled (up to
// kMostTurnsPerClockRead) while batches take less than a sixteenth of the
// interval and halved again when one takes more than an eighth, so that the
// pump is never late by more than a fraction of the interval. The tick
// count, which is nearly free, catches lines that take long themselves.
const double kPumpIntervalSeconds = 0.005;
const int kTurnsPerClockRead = 32;
const int kMostTurnsPerClockRead = 256;

LONGLONG CounterFrequency()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        return QueryPerformanceFrequency(&f) && f.QuadPart ? f.QuadPart : 1000;
    }();
    return frequency;
}

LONGLONG CounterNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// On the multimedia timer's thread: only the flag is touched; the turns
// see it clear and end the timer on the engine's thread.
void CALLBACK LongWaitElapsed(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    g_LongWaitActive = 0;
}

}  // namespace

int g_HotKeyRing[kHotKeyRingSize];
int g_HotKeyRingWritePosition = 0;
volatile BYTE g_LongWaitActive = 0;


RunLoop::RunLoop(CPandrel_Script& engine)
    : m_engine(engine),
      m_binding(engine.m_lines, [this] {
          BuiltinContext& context = m_engine.Context();
          context.PauseBetweenSteps(context.WindowSearch().Options.WaitDelay);
      })
{
}

int RunLoop::Execute(int startLine, int topLevel)
{
    CPandrel_Script& e = m_engine;
    const bool waitLoop = startLine == 0;
    UnsettlePolls();   // the application may have changed the run's options
    if (!topLevel && !waitLoop)
        return RunNestedLevel(startLine);
    if (!waitLoop)
        e.m_runState = kRunStateRunning;   // a wait keeps the state its builtin set
    if (!topLevel) {
        if (!EnterNestedLevel())
            return 1;
    } else if (e.m_nestingDepth == 0) {
        // Lines or names changed since the lines were compiled (the tests
        // change them without preparing, a run out of memory lets go of the
        // names) are compiled again.
        if (!e.CodeIsCurrent())
            e.CompileScript();
        StartTopLevelRun();
    }
    e.m_returnFlag = 0;
    if (!e.m_tags.Holds(e.m_lines.GetGeneration(), startLine > 1 ? startLine : 1))
        e.m_tags.Register(e.m_lines, startLine);
    if (!RunTurns(startLine, waitLoop))
        e.m_returnFlag = 0;
    if (!topLevel)
        --e.m_nestingDepth;
    else if (e.m_nestingDepth == 0)
        EndTopLevelRun();
    if (m_quitPending)
        PassQuitOn();
    return 0;
}

inline bool RunLoop::NothingToPoll() const
{
    const CPandrel_Script& e = m_engine;
    return e.m_runState == kRunStateRunning && !e.StopFlag && !m_callbacks.Adlib.Enabled && !g_LongWaitActive &&
           !m_longWaitEvent && m_hotKeyReadPosition == g_HotKeyRingWritePosition;
}

bool RunLoop::SettlePolls()
{
    m_pollsSettled = NothingToPoll() && !m_engine.UseHalvane;
    return m_pollsSettled;
}

void RunLoop::StartTopLevelRun()
{
    // A run starts with no block open and no window check pending, even
    // when the run before it ended inside a loop.
    m_engine.m_machine.ClearBlocks();
    m_binding.StartRun();
    m_engine.m_runEndedByError = 0;
    // The queue was emptied just before the run began (the run starts
    // from a message): the first pump is due a pump interval from now.
    m_lastPumpTick = GetTickCount();
    m_lastPumpCounter = CounterNow();
    m_turnsBeforeClockRead = m_turnsPerClockRead;
}

void RunLoop::PassQuitOn()
{
    // Each level that ends passes the quit on: the level above takes it
    // again at its next turn and ends too, and the last one leaves it in
    // the queue for the application's own message loop.
    m_quitPending = 0;
    PostQuitMessage(m_quitCode);
}

bool RunLoop::Turn(int& line, bool waitLoop, bool pumpChecked)
{
    CPandrel_Script& e = m_engine;
    // A stopped run ends without emptying the queue once more: the
    // application's own loop takes the messages from here.
    if (e.m_runState != kRunStateStop && !pumpChecked) {
        const bool waiting = waitLoop || e.m_runState != kRunStateRunning;
        if (waiting || !TurnIsQuiet())
            PumpUnlessEarly(waiting);
    }
    if (e.m_runState == kRunStateStop)
        return false;
    if (!NothingToPoll() && PollWaitState())
        return true;
    if (e.UseHalvane && !e.StopFlag && !m_binding.Reach(line, e.UseSimilarWin != 0)) {
        e.m_runState = kRunStateWindowBound;
        return true;
    }

    e.m_currentLine = line;
    const bool exists = line >= 1 && line <= e.m_lines.GetLineCount();
    ++line;
    if (!exists || e.StopFlag) {
        CancelLongWait();
        e.m_runState = kRunStateStop;
        return true;
    }
    RunLine(e.m_currentLine, line);
    return true;
}

void RunLoop::RunLine(int position, int& nextLine)
{
    CPandrel_Script& e = m_engine;
    const uint32_t* code = e.m_code.EntryOf(position);
    if (!code) {
        // A line that does not tokenise: read again, it reports its error.
        TokenList tokens;
        e.m_lexer.Tokenise(e.m_lines.GetLine(position), tokens, false);
        return;
    }
    NoteLineRun();
    e.m_machine.Run(code, nextLine);
}

int RunLoop::EnterWait(WaitState& wait, int runState)
{
    WaitState* const interrupted = m_currentWait;
    m_currentWait = &wait;
    m_engine.m_runState = runState;
    const int status = Execute(0, 0);
    m_currentWait = interrupted;
    return status;
}

void RunLoop::PumpIfDue(bool waiting)
{
    if (waiting || !TurnIsQuiet())
        PumpUnlessEarly(waiting);
}

void RunLoop::PumpUnlessEarly(bool waiting)
{
    if (!waiting && GetTickCount() - m_lastPumpTick < kPumpIntervalTicks) {
        // The batch of turns is over: the clock decides.
        static const LONGLONG interval =
            static_cast<LONGLONG>(kPumpIntervalSeconds * static_cast<double>(CounterFrequency()));
        const LONGLONG now = CounterNow();
        const LONGLONG batch = now - m_lastClockRead;
        m_lastClockRead = now;
        if (batch < interval / 16 && m_turnsPerClockRead < kMostTurnsPerClockRead)
            m_turnsPerClockRead *= 2;
        else if (batch > interval / 8 && m_turnsPerClockRead > kTurnsPerClockRead)
            m_turnsPerClockRead /= 2;
        m_turnsBeforeClockRead = m_turnsPerClockRead;
        if (now - m_lastPumpCounter < interval)
            return;
    }
    const LONGLONG start = CounterNow();
    PumpMessages();
    m_lastPumpCounter = CounterNow();
    m_lastClockRead = m_lastPumpCounter;
    m_lastPumpTick = GetTickCount();
    m_turnsBeforeClockRead = m_turnsPerClockRead;
    ++m_statistics.Pumps;
    m_statistics.PumpSeconds += static_cast<double>(m_lastPumpCounter - start) / static_cast<double>(CounterFrequency());
}

void RunLoop::PumpMessages()
{
    UnsettlePolls();   // what the messages do may start something to poll
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The application is quitting: this run ends, and so do the runs
            // it would repeat, which test the stop flag. The quit goes back
            // to the queue as the levels end (Execute).
            m_quitPending = 1;
            m_quitCode = static_cast<int>(message.wParam);
            m_engine.StopFlag = 1;
            m_engine.m_runState = kRunStateStop;
            return;
        }
        if (RouteScriptHotKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool RunLoop::RouteScriptHotKey(const MSG& message)
{
    // Script hot keys are registered for the thread, with no window, under
    // their slot number; a press waits in the ring for the run loop.
    if (message.message != WM_HOTKEY || message.hwnd || message.wParam >= kScriptHotKeySlots)
        return false;
    const int next = (g_HotKeyRingWritePosition + 1) % kHotKeyRingSize;
    if (next != m_hotKeyReadPosition) {   // a full ring drops the press rather than all of them
        g_HotKeyRing[g_HotKeyRingWritePosition] = static_cast<int>(message.wParam);
        g_HotKeyRingWritePosition = next;
    }
    return true;
}

void RunLoop::EndTopLevelRun()
{
    ScriptHotKeySlot* hotKeys = m_callbacks.HotKeys;
    for (int id = 0; id < kScriptHotKeySlots; ++id) {
        if (hotKeys[id].InUse) {
            UnregisterHotKey(nullptr, id);
            hotKeys[id].InUse = false;
            hotKeys[id].KeyWord = 0;
            hotKeys[id].FunctionName.Truncate(0);
        }
    }
    // Presses of the keys just freed must not reach a later run's keys.
    m_hotKeyReadPosition = g_HotKeyRingWritePosition;
    // However it ended (its last line, Exit, a script error, the end key),
    // a run leaves nothing down that it pressed and did not let go of: a
    // {CTRLDOWN} without its {CTRLUP}, a MouseDown without its MouseUp.
    m_engine.Context().ReleaseHeldInput();
}

void RunLoop::ForgetScript()
{
    m_callbacks.Adlib.Enabled = 0;
    m_callbacks.Adlib.Running = 0;
    m_binding.Clear();
    m_statistics = RunStatistics();
}

void RunLoop::Abandon()
{
    // The levels and waits the unwinding skipped the ends of.
    m_currentWait = &m_noWait;
    m_binding.Abandon();   // a hot-key or Adlib function's own bound-window wait ended with it
    m_callbacks.Adlib.Running = 0;
    StartTopLevelRun();   // no block open
    EndTopLevelRun();     // the script's hot keys and held keys let go
    if (m_quitPending)
        PassQuitOn();
}

void RunLoop::CancelLongWait()
{
    g_LongWaitActive = 0;
    EndLongWaitTimer();
}

void RunLoop::EndLongWaitTimer()
{
    // Only the engine's thread ends the timer and its period, once: the
    // timer's callback only clears the long-wait flag.
    const LONG event = InterlockedExchange(&m_longWaitEvent, 0);
    if (event) {
        timeKillEvent(static_cast<UINT>(event));
        timeEndPeriod(m_longWaitPeriod);
    }
}

bool RunLoop::StartLongWait(DWORD ms)
{
    CancelLongWait();   // one long wait at a time
    TIMECAPS caps;
    if (timeGetDevCaps(&caps, sizeof caps) != TIMERR_NOERROR)
        return false;
    UINT period = caps.wPeriodMin;
    if (period > caps.wPeriodMax)
        period = caps.wPeriodMax;
    // Everything the run loop needs is in place before the timer can fire.
    m_longWaitPeriod = period;
    g_LongWaitActive = 1;
    timeBeginPeriod(period);
    const MMRESULT event = timeSetEvent(ms ? ms : 1, period, LongWaitElapsed, 0, TIME_ONESHOT);
    if (!event) {
        g_LongWaitActive = 0;
        timeEndPeriod(period);
        return false;
    }
    InterlockedExchange(&m_longWaitEvent, static_cast<LONG>(event));
    UnsettlePolls();
    return true;
}
