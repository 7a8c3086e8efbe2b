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
    // or the run was stopped within it).
    int Run(const uint32_t* code, int& nextLine);
    // What the last branch test that ran found.
    bool BranchTruth() const { return m_branchTruth; }

    // Checks, while it is on, every variable found by its slot against the
    // look-up by name (the tests turn it on).
    void VerifyResolution(bool on) { m_verifyResolution = on; }

    // The blocks open: a run starts with none; a level that ends lets go of
    // those that deeper levels left open.
    void ClearBlocks();
    // A run that memory ran out in: the unwinding left the windows of its
    // levels and the argument lists of their calls taken.
    void Abandon();
    int OpenBlockCount() const;
    void DropBlocksAbove(int level);

private:
    // The run of one unit of code: where it reads, its stack window.
    struct Line
    {
        const uint32_t* Code;        // the unit's first word; jump targets count from it
        const uint32_t* Pc;
        CEngineVariant* Base;        // the window: the literals read afresh, then the operands
        CEngineVariant* Sp;          // the next free operand slot
        const FrameLayout* Home;     // the layout of the line's function
        int& NextLine;
        void Jump(uint32_t target) { Pc = Code + target; }
        CEngineVariant& Top() { return Sp[-1]; }
        // The top value's truth, the value dropped.
        bool PopTruth()
        {
            const bool truth = Sp[-1].IsTrue();
            Drop(*--Sp);
            return truth;
        }
        void Pop() { Drop(*--Sp); }
        void Pop(int count)
        {
            for (int i = 0; i < count; ++i)
                Drop(*--Sp);
        }
    };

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
    static void Drop(CEngineVariant& slot);

    // Statements (MachineStatements.cpp): false after an error.
    bool RunStatement(Line& line, uint32_t word);
    // A variable that an assignment finds not declared.
    bool DeclareForAssign(Line& line, uint32_t word);
    bool MakeArray(Line& line, int count);
    bool AppendInPlace(Line& line);

    // Blocks (MachineBlocks.cpp): false after an error.
    bool RunBlockStatement(Line& line, uint32_t word);
    bool BlockIf(const BlockWalk& walk, bool truth, int& nextLine);
    bool Select(const BlockWalk& walk, int& nextLine);
    bool While(const BlockWalk& walk, bool truth, int& nextLine);
    bool For(Line& line);
    bool Next(int& nextLine);
    bool ExitLoop(int levels, int& nextLine);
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
    ArgumentListPool m_argumentLists;
    BlockStack m_ifStack;
    BlockStack m_selectStack;
    BlockStack m_loopStack;
    bool m_branchTruth = false;
    bool m_verifyResolution = false;
};
