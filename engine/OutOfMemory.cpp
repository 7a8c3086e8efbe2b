// Running out of memory: a script that needs more than the process can have
// (a macro of millions of lines, a text doubled until it fills the address
// space) ends with a script error, and the program goes on. The outermost
// call of preparation and of a run catches the exhaustion wherever in the
// engine it happens, lets go of what the script built, and reports it.
#include "engine/ScriptEngine.h"

#include <new>

int CPandrel_Script::PrepareScript(const char* fileName)
{
    try {
        return PrepareLoadedScript(fileName);
    } catch (const std::bad_alloc&) {
        m_code.Reset(0);   // what preparation read and compiled goes
        m_codeLines = 0;
        m_userFunctions.Clear();
        m_tags.Clear();
        Report(kErrorOutOfMemory, -1);
        return 1;
    }
}

int CPandrel_Script::Execute(int startLine, int topLevel)
{
    // Levels within the run, wait loops among them, are the outermost
    // level's to guard.
    if (!topLevel || startLine == 0 || m_nestingDepth != 0)
        return m_runLoop.Execute(startLine, topLevel);
    int result = 0;
    try {
        result = m_runLoop.Execute(startLine, topLevel);
    } catch (const std::bad_alloc&) {
        AbandonRun();
        Report(kErrorOutOfMemory, -1);
        StopFlag = 1;   // a run repeated until its end key ends too
    }
    // What the run's levels left in the operand stack (the blocks of a deep
    // recursion, the texts its slots kept for reuse) is not kept until the
    // next run.
    m_machine.ShrinkStack();
    return result;
}

void CPandrel_Script::AbandonRun()
{
    // The levels the unwinding skipped the ends of.
    m_nestingDepth = 0;
    m_returnValue = &m_topReturnValue;
    m_returnFlag = 0;
    m_machine.Abandon();   // its stack held the unwound levels' operands
    // The variables hold what filled the memory: they go, locals and globals
    // (the lines are compiled again for the next run, their names with them).
    m_variables.Clear();
    m_runLoop.Abandon();
}
