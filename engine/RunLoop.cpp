// The run loop: runs script lines one turn at a time, keeps the UI thread's
// messages flowing between them, and serves as the wait loop of the
// blocking builtins (Execute(0, 0)).
#include "engine/ScriptEngine.h"
#include "engine/ScriptFile.h"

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

}  // namespace

int CPandrel_Script::ExecuteLevel(int startLine, int topLevel)
{
    const bool waitLoop = startLine == 0;
    UnsettlePolls();   // the application may have changed the run's options
    if (!topLevel && !waitLoop)
        return RunNestedLevel(startLine);
    if (!waitLoop)
        m_runState = kRunStateRunning;   // a wait keeps the state its builtin set
    if (!topLevel) {
        if (!EnterNestedLevel())
            return 1;
    } else if (m_nestingDepth == 0) {
        // Lines or names changed since the lines were compiled (the tests
        // change them without preparing, a run out of memory lets go of the
        // names) are compiled again.
        if (!CodeIsCurrent())
            CompileScript();
        StartTopLevelRun();
    }
    m_returnFlag = 0;
    if (!m_tags.Holds(m_lines.GetGeneration(), startLine > 1 ? startLine : 1))
        m_tags.Register(m_lines, startLine);
    if (!RunTurns(startLine, waitLoop))
        m_returnFlag = 0;
    if (!topLevel)
        --m_nestingDepth;
    else if (m_nestingDepth == 0)
        EndTopLevelRun();
    if (m_quitPending)
        PassQuitOn();
    return 0;
}

bool CPandrel_Script::RefuseNestedLevel()
{
    Report(kErrorRecursionTooDeep, -1);
    return false;
}

void CPandrel_Script::StartTopLevelRun()
{
    // A run starts with no block open and no window check pending, even
    // when the run before it ended inside a loop.
    m_machine.ClearBlocks();
    m_scriptBinding.InProgress = false;
    m_runEndedByError = 0;
    // The queue was emptied just before the run began (the run starts
    // from a message): the first pump is due a pump interval from now.
    m_lastPumpTick = GetTickCount();
    m_lastPumpCounter = CounterNow();
    m_turnsBeforeClockRead = m_turnsPerClockRead;
}

void CPandrel_Script::PassQuitOn()
{
    // Each level that ends passes the quit on: the level above takes it
    // again at its next turn and ends too, and the last one leaves it in
    // the queue for the application's own message loop.
    m_quitPending = 0;
    PostQuitMessage(m_quitCode);
}

bool CPandrel_Script::Turn(int& line, bool waitLoop, bool pumpChecked)
{
    // A stopped run ends without emptying the queue once more: the
    // application's own loop takes the messages from here.
    if (m_runState != kRunStateStop && !pumpChecked) {
        const bool waiting = waitLoop || m_runState != kRunStateRunning;
        if (waiting || !TurnIsQuiet())
            PumpUnlessEarly(waiting);
    }
    if (m_runState == kRunStateStop)
        return false;
    if (!NothingToPoll() && PollWaitState())
        return true;
    if (UseHalvane && !StopFlag) {
        if (!m_binding->InProgress) {
            m_binding->InProgress = true;
            if (!BindLineWindow(line))
                return true;
        }
        m_binding->InProgress = false;
    }

    m_currentLine = line;
    const bool exists = line >= 1 && line <= m_lines.GetLineCount();
    ++line;
    if (!exists || StopFlag) {
        CancelLongWait();
        m_runState = kRunStateStop;
        return true;
    }
    RunLine(m_currentLine, line);
    return true;
}

void CPandrel_Script::RunLine(int position, int& nextLine)
{
    const uint32_t* code = m_code.EntryOf(position);
    if (!code) {
        // A line that does not tokenise: read again, it reports its error.
        TokenList tokens;
        m_lexer.Tokenise(m_lines.GetLine(position), tokens, false);
        return;
    }
    ++m_statistics.LinesRun;
    m_machine.Run(code, nextLine);
}

int CPandrel_Script::CallFunction(int line, bool keepScope, bool restoreError, CEngineVariant* returned,
                                  int initialReturn)
{
    CEngineVariant unused;   // the level's Return value when the caller wants none
    if (keepScope)
        m_variables.PushFrame(LayoutOfLine(line));
    const int status = RunLevel(line, restoreError, returned ? *returned : unused, initialReturn);
    if (keepScope)
        m_variables.PopFrame();
    return status;
}

void CPandrel_Script::PumpIfDue(bool waiting)
{
    if (waiting || !TurnIsQuiet())
        PumpUnlessEarly(waiting);
}

void CPandrel_Script::PumpUnlessEarly(bool waiting)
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

void CPandrel_Script::PumpMessages()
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
            StopFlag = 1;
            m_runState = kRunStateStop;
            return;
        }
        if (RouteScriptHotKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool CPandrel_Script::RouteScriptHotKey(const MSG& message)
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

void CPandrel_Script::EndTopLevelRun()
{
    ScriptHotKeySlot* hotKeys = m_context.Callbacks().HotKeys;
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
    // A run stopped before its {CTRLUP} or MOUSEUP leaves nothing down.
    if (StopFlag)
        m_context.ReleaseHeldInput();
}

void CPandrel_Script::CancelLongWait()
{
    g_LongWaitActive = 0;
    EndLongWaitTimer();
}

void CPandrel_Script::EndLongWaitTimer()
{
    // Only the engine's thread ends the timer and its period, once: the
    // timer's callback only clears the long-wait flag.
    const LONG event = InterlockedExchange(&m_longWaitEvent, 0);
    if (event) {
        timeKillEvent(static_cast<UINT>(event));
        timeEndPeriod(m_longWaitPeriod);
    }
}
