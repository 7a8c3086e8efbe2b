// The run loop's levels and its test of a quiet turn, inline: every call of
// a user function opens a level from the machine (ScriptMachine::CallUser),
// and recursion pays for each frame; the machine asks each line's turn
// whether it is quiet. They read and write the run's state that the engine
// keeps, so they need both types whole.
#pragma once

#include "engine/RunLoop.h"
#include "engine/ScriptEngine.h"

inline bool RunLoop::TurnPollsNothing()
{
    static_assert(kRunStateRunning == 0, "one test reads the run state and the stop flag");
    return !(m_engine.m_runState | m_engine.StopFlag) && (m_pollsSettled || SettlePolls());
}

inline bool RunLoop::RunTurns(int line, bool waitLoop)
{
    CPandrel_Script& e = m_engine;
    while (!e.m_returnFlag) {
        // Most turns run a compiled line, with nothing to poll and the pump
        // not due.
        bool pumpChecked = false;
        if (!waitLoop && TurnPollsNothing()) {
            pumpChecked = true;
            if (TurnIsQuiet()) {
                if (e.m_code.EntryOf(line)) {
                    const int end = e.m_machine.RunLines(line);
                    if (end == ScriptMachine::kLookAgain)
                        continue;
                    if (end == ScriptMachine::kPumpDue)
                        PumpUnlessEarly(false);
                }
            } else {
                PumpUnlessEarly(false);
            }
        }
        if (!Turn(line, waitLoop, pumpChecked))
            return true;
    }
    return false;
}

inline bool RunLoop::EnterNestedLevel()
{
    if (m_engine.m_nestingDepth >= kMaxNestingDepth) {
        m_engine.Report(kErrorRecursionTooDeep, -1);
        return false;
    }
    ++m_engine.m_nestingDepth;
    return true;
}

inline int RunLoop::RunNestedLevel(int line)
{
    CPandrel_Script& e = m_engine;
    e.m_runState = kRunStateRunning;
    if (!EnterNestedLevel())
        return 1;
    e.m_returnFlag = 0;
    if (!e.m_tags.Holds(e.m_lines.GetGeneration(), line))
        e.m_tags.Register(e.m_lines, line);
    if (!RunTurns(line, false))
        e.m_returnFlag = 0;
    --e.m_nestingDepth;
    if (m_quitPending)
        PassQuitOn();
    return 0;
}

inline int RunLoop::RunLevel(int line, bool restoreError, CEngineVariant& returned, int initialReturn)
{
    CPandrel_Script& e = m_engine;
    const int currentLine = e.m_currentLine;
    const int error = e.m_error;
    const unsigned blockPushes = BlockStack::GetPushes();
    // The caller's own return value is untouched by what the level does.
    CEngineVariant* const callerReturn = e.m_returnValue;
    e.m_returnValue = &returned;
    returned.SetInt(initialReturn);

    const int status = RunNestedLevel(line);

    e.m_returnValue = callerReturn;
    if (BlockStack::GetPushes() != blockPushes)
        e.m_machine.DropBlocksAbove(e.m_nestingDepth);
    e.m_currentLine = currentLine;
    if (restoreError)
        e.m_error = error;
    return status;
}
