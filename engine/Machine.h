// ScriptMachine: runs the code of one line (ScriptCode.h) on an operand
// stack of variants: its expressions, its calls and its statement, and the
// records of the blocks that statements open (BlockStack.h).
#pragma once

#include "engine/BlockStack.h"
#include "engine/ScriptErrorTexts.h"
#include "engine/ScriptCode.h"
#include "engine/ValueStack.h"

#include <stdint.h>

class CPandrel_Script;

class ScriptMachine
{
public:
    explicit ScriptMachine(CPandrel_Script& engine);
    ScriptMachine(const ScriptMachine&) = delete;
    ScriptMachine& operator=(const ScriptMachine&) = delete;

    // Runs a line's code (or a branch's test), which may set the line to run
    // next: 0, or 1 when the statement ended early (an error was reported,
    // or the run was stopped within it). With `start`, the run begins there
    // (a line without literals whose first steps ran already).
    int Run(const uint32_t* code, int& nextLine, const uint32_t* start = nullptr);
    // Runs the line at `line` (which has code) as the run loop's quiet turn
    // does, then the lines after it while their turns are as quiet; `line`
    // becomes the next line to run. What the run loop does next:
    enum LinesEnd
    {
        kLookAgain,   // its next turn, from the start (a return, a stop, something to poll)
        kPumpDue,     // the pump, then a full turn
        kFullTurn     // a full turn, the pump checked (the line has no code)
    };
    int RunLines(int& line);
    // What the last branch test that ran found.
    bool BranchTruth() const { return m_branchTruth; }
    // Runs a branch test (an ElseIf's or a Case's condition), which sets the
    // branch truth: 0, or 1 after an error.
    int RunTest(const uint32_t* test);

    // Checks, while it is on, every variable found by its slot against the
    // look-up by name (the tests turn it on).
    void VerifyResolution(bool on) { m_verifyResolution = on; }

    // The blocks open: a run starts with none; a level that ends lets go of
    // those that deeper levels left open.
    void ClearBlocks();
    // A run that memory ran out in: the unwinding left the windows of its
    // levels taken.
    void Abandon();
    // After a top-level run: the operand stack gives its storage back.
    void ShrinkStack() { m_stack.Shrink(); }
    int OpenBlockCount() const;
    void DropBlocksAbove(int level);

private:
    // Runs the number path at `pc` (kNumeric): where the code goes on, or
    // null when a builtin of it failed; for a kNumDone its value goes into
    // `top` (`pushed` 1). A builtin's result that is not a number goes on
    // in the general code, just after the call, with the values so far:
    // they go into `top` on (`pushed` of them) or, without a top, into the
    // carried values that Run starts with.
    const uint32_t* RunNumbers(const uint32_t* code, const uint32_t* pc, const FrameLayout* home, CEngineVariant* top,
                               int& pushed);
    // The same for a kNumPair: two operands and an operator.
    const uint32_t* RunNumberPair(const uint32_t* code, const uint32_t* pc, const FrameLayout* home,
                                  CEngineVariant* top, int& pushed);
    // A kNumPair's operand ([kind] [word] [word]) as a number: false when
    // it is not one.
    bool PairOperand(const uint32_t* words, const FrameLayout* home, double& value);
    // `$v = e` at `at` (its kDeclareForAssign) whose variable is declared
    // and e a number path that ends in the store: run, true; else false,
    // nothing done.
    bool StoreQuickly(const uint32_t* code, const uint32_t* at, int& line);
    // The same for `$a[i]... = e` (at: its kDeclareForAssign), each
    // subscript a number constant or variable.
    bool StoreElementQuickly(const uint32_t* code, const uint32_t* at, const FrameLayout* home);
    // A line without literals (RunLines).
    void RunQuickly(const uint32_t* code, int& line);

    // The variable `name` (at slot + 1 `slotWord`) as a line of `home`
    // names it, or null; and the same from operand words (slot + 1, name).
    CEngineVariant* FindVariable(uint32_t slotWord, uint32_t name, const FrameLayout* home)
    {
        CEngineVariant* found = m_variables.Find(static_cast<int>(slotWord) - 1, static_cast<int>(name), home);
        if (m_verifyResolution)
            NoteResolution(found, name);
        return found;
    }
    CEngineVariant* Find(const uint32_t* words, const FrameLayout* home);
    CEngineVariant* FindIn(const uint32_t* words, const FrameLayout* home, int scope);
    // VerifyResolution's check of a variable found by its slot.
    void NoteResolution(CEngineVariant* found, uint32_t name);
    // The element of the variable at the `count` subscripts from
    // `subscripts` on (an array takes the first 64); null when there is none.
    static CEngineVariant* ElementOf(CEngineVariant* variable, const CEngineVariant* subscripts, int count);
    bool Fail(ScriptError error, int column);
    int CallBuiltin(int builtin, CEngineVariant* arguments, int count);
    int CallUser(int function, CEngineVariant* arguments, int count);
    // Each line's stack slots are freed of arrays and references when they
    // are dropped.
    static void Drop(CEngineVariant& slot)
    {
        if (slot.IsArray() || slot.IsReference())
            DropStorage(slot);
    }
    static void DropStorage(CEngineVariant& slot);
    // Applies an operator to the values on top of the stack (`sp` just past
    // them), by the rule on numbers first or by the general rule alone:
    // the stack's new top.
    CEngineVariant* ApplyOnStack(int op, CEngineVariant* sp, bool numbersFirst);
    // An instruction of those that run once or twice in a line: where the
    // code goes on, or null after an error.
    const uint32_t* Step(const uint32_t* code, const uint32_t* pc, CEngineVariant*& sp, const FrameLayout* home,
                         int& nextLine);

    // Statements (MachineStatements.cpp): false after an error.
    // An assignment to a variable not declared yet (at: the instruction).
    bool DeclareForAssign(const uint32_t* at, bool subscripted);
    void DeclareScoped(int scope, const uint32_t* at, const FrameLayout* home);
    bool MakeArray(const uint32_t* at, const FrameLayout* home, CEngineVariant* sizes, int count);
    // Where the append goes on: its tail, or the general code.
    const uint32_t* AppendInPlace(const uint32_t* code, const uint32_t* at, const FrameLayout* home);

    // Blocks (MachineBlocks.cpp): false after an error.
    bool BlockIf(const BlockWalk& walk, bool truth, int& nextLine);
    bool Select(const BlockWalk& walk, int& nextLine);
    bool While(const BlockWalk& walk, bool truth, int& nextLine);
    bool Wend(int& nextLine);
    bool Do(const BlockWalk& walk);
    bool Until(bool truth, int& nextLine);
    bool ForDeclare(const uint32_t* at, const FrameLayout* home);
    bool For(const uint32_t* at, const FrameLayout* home, CEngineVariant& limit, CEngineVariant& step,
             int& nextLine);
    bool Next(int& nextLine);
    bool ExitLoop(int levels, int& nextLine);
    void ContinueLoop(int& nextLine);
    // An Else, ElseIf or Case that a branch reaches: on at the line that
    // closes the innermost block of `stack`; an EndIf or EndSelect closes it.
    bool LeaveBranch(BlockStack& stack, ScriptError outside, int& nextLine);
    void CloseBlock(BlockStack& stack);
    // The blocks' walks meet a line that does not tokenise: its error.
    bool ReportBrokenLine(int line);
    BlockRecord* InnermostOfThisLevel(BlockStack& stack);
    void DropAbandonedBlocks(int line);
    BlockRecord* CurrentLoop(int kind);
    void PushBlock(BlockStack& stack, int kind, int openLine, int endLine);
    void PushLoop(int kind, int startLine, int endLine);
    static bool ForLoopGoesOn(CEngineVariant& variable, BlockRecord& loop);

    CPandrel_Script& m_engine;
    VariableScopes& m_variables;
    OperandStack m_stack;
    BlockStack m_ifStack;
    BlockStack m_selectStack;
    BlockStack m_loopStack;
    // Values a number path hands over to the general code (RunNumbers),
    // which Run takes as its first.
    CEngineVariant m_carried[kNumberDepth + 1];
    int m_carriedCount = 0;
    bool m_branchTruth = false;
    bool m_verifyResolution = false;
};
