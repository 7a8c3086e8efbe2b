// The block statements at run time. A statement that opens a block has its
// scan compiled (BlockWalk: the closing line and the branch lines the scan
// from it finds); the conditions met on the way (ElseIf, Case) still run in
// order, every time. The records of the open blocks are kept on three
// stacks; a Goto may leave blocks before their end, whose records are
// dropped as soon as a block statement finds them behind.
#include "engine/Machine.h"

#include "engine/Operators.h"
#include "engine/ScriptEngine.h"
#include "engine/ScriptFile.h"

#include <limits.h>

void ScriptMachine::ClearBlocks()
{
    m_ifStack.Clear();
    m_selectStack.Clear();
    m_loopStack.Clear();
}

int ScriptMachine::OpenBlockCount() const
{
    return m_ifStack.GetCount() + m_selectStack.GetCount() + m_loopStack.GetCount();
}

BlockRecord* ScriptMachine::InnermostOfThisLevel(BlockStack& stack)
{
    return !stack.IsEmpty() && stack.Top().CallLevel == m_engine.m_nestingDepth ? &stack.Top() : nullptr;
}

void ScriptMachine::DropBlocksAbove(int level)
{
    // A level pops only records of its own, so the records of the levels
    // deeper than `level` are all above those of `level` and below.
    for (BlockStack* stack : {&m_ifStack, &m_selectStack, &m_loopStack})
        while (!stack->IsEmpty() && stack->Top().CallLevel > level)
            stack->Pop();
}

void ScriptMachine::DropAbandonedBlocks(int line)
{
    // Every block of this level that still runs holds the line being run: a
    // record that does not is one a Goto left, and is dropped before it can
    // decide where an Else, a Next or an ExitLoop goes (and before a loop by
    // Goto piles up records without end).
    const int level = m_engine.m_nestingDepth;
    while (m_ifStack.TopLeftBehind(line, level))
        m_ifStack.Pop();
    while (m_selectStack.TopLeftBehind(line, level))
        m_selectStack.Pop();
    while (m_loopStack.TopLeftBehind(line, level))
        m_loopStack.Pop();
}

bool ScriptMachine::Wend(int& nextLine)
{
    BlockRecord* loop = CurrentLoop(kBlockWhile);
    if (!loop)
        return Fail(kErrorWendWithoutWhile, -1);
    nextLine = loop->StartLine;   // the While tests its condition again
    m_loopStack.Pop();
    return true;
}

bool ScriptMachine::Do(const BlockWalk& walk)
{
    if (walk.Broken)
        return ReportBrokenLine(walk.Broken);
    if (!walk.End)
        return Fail(kErrorDoWithoutUntil, -1);
    PushLoop(kBlockDo, m_engine.m_currentLine, walk.End);
    return true;
}

bool ScriptMachine::Until(bool truth, int& nextLine)
{
    BlockRecord* loop = CurrentLoop(kBlockDo);   // after the condition, which may have run functions
    if (!loop)
        return Fail(kErrorUntilWithoutDo, -1);
    if (truth)
        m_loopStack.Pop();
    else
        nextLine = loop->StartLine + 1;
    return true;
}

bool ScriptMachine::ForDeclare(const uint32_t* at, const FrameLayout* home)
{
    // The counter is declared (automatic scope, the integer 0) unless
    // declarations are a must.
    if (Find(at + 1, home))
        return true;
    if (m_engine.m_mustDeclareVars == 1)
        return Fail(kErrorUndeclared, static_cast<int>(at[3]));
    CEngineVariant zero;
    zero.SetInt(0);
    m_variables.DeclareIn(static_cast<int>(at[2]), kScopeAuto, zero);
    return true;
}

void ScriptMachine::ContinueLoop(int& nextLine)
{
    BlockRecord& loop = m_loopStack.Top();
    m_ifStack.PopTo(loop.IfDepth);
    m_selectStack.PopTo(loop.SelectDepth);
    nextLine = loop.EndLine;   // its Wend, Until or Next decides whether it goes on
}

bool ScriptMachine::ReportBrokenLine(int line)
{
    // As the scan that met it: the line is read, which reports its error.
    m_engine.m_currentLine = line;
    TokenList tokens;
    m_engine.m_lexer.Tokenise(m_engine.m_lines.GetLine(line), tokens, false);
    return false;
}

bool ScriptMachine::LeaveBranch(BlockStack& stack, ScriptError outside, int& nextLine)
{
    // The branch that ran is over: on at the line that closes the block.
    // One outside any running block (reached by a Goto into it) has nowhere
    // to go.
    DropAbandonedBlocks(m_engine.m_currentLine);
    const BlockRecord* block = InnermostOfThisLevel(stack);
    if (!block)
        return Fail(outside, -1);
    nextLine = block->EndLine;
    return true;
}

void ScriptMachine::CloseBlock(BlockStack& stack)
{
    // Only the record of this line's own block closes; a stray EndIf or
    // EndSelect closes nothing.
    DropAbandonedBlocks(m_engine.m_currentLine);
    const BlockRecord* block = InnermostOfThisLevel(stack);
    if (block && block->EndLine == m_engine.m_currentLine)
        stack.Pop();
}

void ScriptMachine::PushBlock(BlockStack& stack, int kind, int openLine, int endLine)
{
    DropAbandonedBlocks(openLine);
    BlockRecord& record = stack.PushNew();
    record.Kind = kind;
    record.StartLine = openLine;
    record.EndLine = endLine;
    record.CallLevel = m_engine.m_nestingDepth;
}

bool ScriptMachine::BlockIf(const BlockWalk& walk, bool truth, int& nextLine)
{
    const int ifLine = m_engine.m_currentLine;
    int chosen = truth ? ifLine + 1 : 0;   // the first line of the branch that runs
    const BlockBranch* branches = m_engine.m_code.Branches.data() + walk.FirstBranch;
    for (int i = 0; i < walk.BranchCount; ++i) {
        const BlockBranch& branch = branches[i];
        if (i == walk.ElseBefore) {
            m_engine.m_currentLine = branch.Line;
            return Fail(kErrorTooManyElse, -1);
        }
        if (branch.IsElse && branch.TextAfterElse >= 0) {
            m_engine.m_currentLine = branch.Line;
            return Fail(kErrorIllegalText, branch.TextAfterElse);
        }
        if (chosen)
            continue;
        if (branch.IsElse) {
            chosen = branch.Line + 1;
            continue;
        }
        // An ElseIf whose turn has come: its condition decides.
        m_engine.m_currentLine = branch.Line;
        if (RunTest(branch.Test))
            return false;
        if (m_branchTruth)
            chosen = branch.Line + 1;
    }
    if (walk.Broken)
        return ReportBrokenLine(walk.Broken);
    m_engine.m_currentLine = ifLine;
    if (!walk.End)
        return Fail(kErrorIfWithoutEndIf, -1);
    PushBlock(m_ifStack, kBlockIf, ifLine, walk.End);
    nextLine = chosen ? chosen : walk.End;
    return true;
}

bool ScriptMachine::Select(const BlockWalk& walk, int& nextLine)
{
    const int selectLine = m_engine.m_currentLine;
    int chosen = 0;
    const BlockBranch* branches = m_engine.m_code.Branches.data() + walk.FirstBranch;
    for (int i = 0; i < walk.BranchCount && !chosen; ++i) {
        // A Case whose turn has come: "Case Else", or its condition, decides.
        const BlockBranch& branch = branches[i];
        m_engine.m_currentLine = branch.Line;
        if (RunTest(branch.Test))
            return false;
        if (m_branchTruth)
            chosen = branch.Line + 1;
    }
    if (walk.Broken)
        return ReportBrokenLine(walk.Broken);
    m_engine.m_currentLine = selectLine;
    if (!walk.End || walk.BranchCount == 0)
        return Fail(kErrorSelectIncomplete, -1);
    PushBlock(m_selectStack, kBlockSelect, selectLine, walk.End);
    nextLine = chosen ? chosen : walk.End;
    return true;
}

bool ScriptMachine::While(const BlockWalk& walk, bool truth, int& nextLine)
{
    const int whileLine = m_engine.m_currentLine;
    if (walk.Broken)
        return ReportBrokenLine(walk.Broken);
    if (!walk.End)
        return Fail(kErrorWhileWithoutWend, -1);
    if (truth) {
        PushLoop(kBlockWhile, whileLine, walk.End);
        nextLine = whileLine + 1;
    } else {
        nextLine = walk.End + 1;
    }
    return true;
}

bool ScriptMachine::For(const uint32_t* at, const FrameLayout* home, CEngineVariant& limit, CEngineVariant& step,
                        int& nextLine)
{
    // The start is assigned already; the limit and the step are given.
    const BlockWalk& walk = m_engine.m_code.Walks[at[3]];
    if (walk.Broken)
        return ReportBrokenLine(walk.Broken);
    if (!walk.End)
        return Fail(kErrorForWithoutNext, -1);
    const int forLine = m_engine.m_currentLine;
    PushLoop(kBlockFor, forLine, walk.End);
    BlockRecord& loop = m_loopStack.Top();
    loop.CounterSlot = at[1];
    loop.CounterName = at[2];
    loop.CounterHome = home;
    loop.Step.Swap(step);
    loop.Limit.Swap(limit);
    if (ForLoopGoesOn(*Find(at + 1, home), loop)) {
        nextLine = forLine + 1;
    } else {
        m_loopStack.Pop();
        nextLine = walk.End + 1;
    }
    return true;
}

BlockRecord* ScriptMachine::CurrentLoop(int kind)
{
    // The top loop record, once those of blocks a Goto left are dropped,
    // when it is of `kind` and belongs to this level.
    DropAbandonedBlocks(m_engine.m_currentLine);
    BlockRecord* loop = InnermostOfThisLevel(m_loopStack);
    return loop && loop->Kind == kind ? loop : nullptr;
}

void ScriptMachine::PushLoop(int kind, int startLine, int endLine)
{
    DropAbandonedBlocks(startLine);
    const int ifDepth = m_ifStack.GetCount();
    const int selectDepth = m_selectStack.GetCount();
    BlockRecord& record = m_loopStack.PushNew();
    record.Kind = kind;
    record.StartLine = startLine;
    record.EndLine = endLine;
    record.IfDepth = ifDepth;
    record.SelectDepth = selectDepth;
    record.CallLevel = m_engine.m_nestingDepth;
}

bool ScriptMachine::ForLoopGoesOn(CEngineVariant& variable, BlockRecord& loop)
{
    // With a negative step while the variable is at least the limit,
    // otherwise while it is at most the limit (the orders of "<" and ">").
    const int order = variable.OrderTo(loop.Limit);
    if (loop.Step.IsNegative())
        return order == 1 || order == 0;
    return order == -1 || order == 0;
}

bool ScriptMachine::ExitLoop(int levels, int& nextLine)
{
    if (levels < 0)
        return true;
    // ExitLoop 0 leaves every loop of this level.
    int left = 0;
    while (levels == 0 || left < levels) {
        if (!InnermostOfThisLevel(m_loopStack))
            break;
        BlockRecord& loop = m_loopStack.Top();
        nextLine = loop.EndLine + 1;
        m_ifStack.PopTo(loop.IfDepth);
        m_selectStack.PopTo(loop.SelectDepth);
        m_loopStack.Pop();
        ++left;
    }
    if (levels != 0 && left < levels)
        return Fail(kErrorNotInLoop, -1);
    return true;
}

bool ScriptMachine::Next(int& nextLine)
{
    BlockRecord* loop = CurrentLoop(kBlockFor);
    if (!loop)
        return Fail(kErrorNextWithoutFor, -1);
    // The counter is the variable the For line names.
    CEngineVariant* variable = FindVariable(loop->CounterSlot, loop->CounterName, loop->CounterHome);
    if (!variable)
        return Fail(kErrorUndeclared, -1);
    if (m_engine.m_fastPaths && variable->IsNumber() && loop->Step.IsNumber() && loop->Limit.IsNumber()) {
        // On numbers: the sum, then ForLoopGoesOn's orders as the
        // comparisons of two numbers give them.
        const double step = loop->Step.NumberValue();
        const double value = variable->NumberValue() + step;
        const double limit = loop->Limit.NumberValue();
        // A counter and a step that are ints keep the sum's int form at
        // hand for the subscripts that read it.
        int counter = 0, stride = 0;
        const long long whole = variable->IsWholeInt(counter) && loop->Step.IsWholeInt(stride)
                                    ? static_cast<long long>(counter) + stride
                                    : 1LL << 32;
        if (whole >= INT_MIN && whole <= INT_MAX)
            variable->SetNumber(value, static_cast<int>(whole));
        else
            variable->SetNumber(value);
        if (step < 0.0 ? value >= limit : value <= limit)
            nextLine = loop->StartLine + 1;
        else
            m_loopStack.Pop();
        return true;
    }
    if (m_engine.m_fastPaths)
        ApplyOperator<true>(kOpAdd, *variable, loop->Step);
    else
        ApplyOperator<false>(kOpAdd, *variable, loop->Step);
    if (ForLoopGoesOn(*variable, *loop))
        nextLine = loop->StartLine + 1;
    else
        m_loopStack.Pop();
    return true;
}
