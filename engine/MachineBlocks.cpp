// The block statements at run time. A statement that opens a block has its
// scan compiled (BlockWalk: the closing line and the branch lines the scan
// from it finds); the conditions met on the way (ElseIf, Case) still run in
// order, every time. The records of the open blocks are kept on three
// stacks; a Goto may leave blocks before their end, whose records are
// dropped as soon as a block statement finds them behind.
#include "engine/Machine.h"

#include "engine/ScriptEngine.h"
#include "engine/ScriptFile.h"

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

bool ScriptMachine::RunBlockStatement(Line& line, uint32_t word)
{
    const uint32_t* const at = line.Pc;
    const ScriptCode& script = m_engine.m_code;
    int& currentLine = m_engine.m_currentLine;
    switch (OpOf(word)) {
    case kIfBlock: {
        const bool truth = line.PopTruth();
        if (!BlockIf(script.Walks[at[1]], truth, line.NextLine))
            return false;
        line.Pc += 2;
        return true;
    }
    case kElse:
        if (!LeaveBranch(m_ifStack, ImmediateOf(word) ? kErrorElseIfWithoutIf : kErrorElseWithoutIf, line.NextLine))
            return false;
        ++line.Pc;
        return true;
    case kEndIf:
        CloseBlock(m_ifStack);
        ++line.Pc;
        return true;
    case kWhile: {
        const bool truth = line.PopTruth();
        if (!While(script.Walks[at[1]], truth, line.NextLine))
            return false;
        line.Pc += 2;
        return true;
    }
    case kWend: {
        BlockRecord* loop = CurrentLoop(kBlockWhile);
        if (!loop)
            return Fail(kErrorWendWithoutWhile, -1);
        line.NextLine = loop->StartLine;   // the While tests its condition again
        m_loopStack.Pop();
        ++line.Pc;
        return true;
    }
    case kDo: {
        const BlockWalk& walk = script.Walks[at[1]];
        if (walk.Broken)
            return ReportBrokenLine(walk.Broken);
        if (!walk.End)
            return Fail(kErrorDoWithoutUntil, -1);
        PushLoop(kBlockDo, currentLine, walk.End);
        line.Pc += 2;
        return true;
    }
    case kUntil: {
        const bool truth = line.PopTruth();
        BlockRecord* loop = CurrentLoop(kBlockDo);   // after the condition, which may have run functions
        if (!loop)
            return Fail(kErrorUntilWithoutDo, -1);
        if (truth)
            m_loopStack.Pop();
        else
            line.NextLine = loop->StartLine + 1;
        ++line.Pc;
        return true;
    }
    case kForDeclare:
        // The counter is declared (automatic scope, the integer 0) unless
        // declarations are a must.
        if (!Find(at + 1, line.Home)) {
            if (m_engine.m_mustDeclareVars == 1)
                return Fail(kErrorUndeclared, static_cast<int>(at[3]));
            CEngineVariant zero;
            zero.SetInt(0);
            m_engine.m_variables.DeclareIn(static_cast<int>(at[2]), kScopeAuto, zero);
        }
        line.Pc += 4;
        return true;
    case kForStart:
        Find(at + 1, line.Home)->Swap(line.Top());
        line.Pop();
        line.Pc += 3;
        return true;
    case kFor:
        if (!For(line))
            return false;
        line.Pc += 4;
        return true;
    case kNext:
        if (!Next(line.NextLine))
            return false;
        ++line.Pc;
        return true;
    case kDropAbandoned:
        DropAbandonedBlocks(currentLine);
        ++line.Pc;
        return true;
    case kExitLoop: {
        const int levels = line.Top().GetInt();
        line.Pop();
        if (!ExitLoop(levels, line.NextLine))
            return false;
        ++line.Pc;
        return true;
    }
    case kContinueCheck:
        DropAbandonedBlocks(currentLine);
        if (!InnermostOfThisLevel(m_loopStack))
            return Fail(kErrorNotInLoop, -1);
        ++line.Pc;
        return true;
    case kContinueLoop: {
        BlockRecord& loop = m_loopStack.Top();
        m_ifStack.PopTo(loop.IfDepth);
        m_selectStack.PopTo(loop.SelectDepth);
        line.NextLine = loop.EndLine;   // its Wend, Until or Next decides whether it goes on
        ++line.Pc;
        return true;
    }
    case kSelect:
        if (!Select(script.Walks[at[1]], line.NextLine))
            return false;
        line.Pc += 2;
        return true;
    case kCase:
        if (!LeaveBranch(m_selectStack, kErrorCaseWithoutSelect, line.NextLine))
            return false;
        ++line.Pc;
        return true;
    case kEndSelect:
        CloseBlock(m_selectStack);
        ++line.Pc;
        return true;
    default:
        ++line.Pc;
        return true;
    }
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
    nextLine = block->Kind == kBlockIf ? block->EndIfLine : block->EndSelectLine;
    return true;
}

void ScriptMachine::CloseBlock(BlockStack& stack)
{
    // Only the record of this line's own block closes; a stray EndIf or
    // EndSelect closes nothing.
    DropAbandonedBlocks(m_engine.m_currentLine);
    const BlockRecord* block = InnermostOfThisLevel(stack);
    if (block && (block->Kind == kBlockIf ? block->EndIfLine : block->EndSelectLine) == m_engine.m_currentLine)
        stack.Pop();
}

void ScriptMachine::PushBlock(BlockStack& stack, int kind, int openLine, int endLine)
{
    DropAbandonedBlocks(openLine);
    BlockRecord& record = stack.PushNew();
    record.Kind = kind;
    if (kind == kBlockIf) {
        record.StartLine = openLine;
        record.EndIfLine = endLine;
    } else {
        record.SelectLine = openLine;
        record.EndSelectLine = endLine;
    }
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
        int unused = 0;
        if (Run(branch.Test, unused))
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
        int unused = 0;
        if (Run(branch.Test, unused))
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

bool ScriptMachine::For(Line& line)
{
    // The start is assigned already; the limit and the step are on top.
    const uint32_t* const at = line.Pc;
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
    loop.CounterHome = line.Home;
    loop.Step.Swap(line.Sp[-1]);
    loop.Limit.Swap(line.Sp[-2]);
    line.Pop(2);
    if (ForLoopGoesOn(*Find(at + 1, line.Home), loop)) {
        line.NextLine = forLine + 1;
    } else {
        m_loopStack.Pop();
        line.NextLine = walk.End + 1;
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
    CEngineVariant zero;
    zero.SetInt(0);
    const int order = variable.OrderTo(loop.Limit);
    if (loop.Step.OrderTo(zero) == -1)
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
    variable->Add(loop->Step);
    if (ForLoopGoesOn(*variable, *loop))
        nextLine = loop->StartLine + 1;
    else
        m_loopStack.Pop();
    return true;
}
