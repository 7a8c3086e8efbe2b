// ScriptCompiler: the loaded lines into their run form (ScriptCode.h).
//
// It reads each line's tokens once and writes what running the line does,
// in the order the language does it: the operands up to a fault and then
// the fault's report, jumps for the short circuits of AND and OR and for the
// branches of a statement (patched as the compiling reaches their targets),
// the blocks a line opens as the scan from it finds them. Nothing of a line
// is read again while it runs.
//
// Where an expression can end at more than one token (only a malformed
// right side of AND or OR does that: the skipped tokens then are not the
// ones the evaluation reads), the rest of the statement is compiled once for
// each end.
#pragma once

#include "engine/Lexer.h"
#include "engine/ScriptCode.h"
#include "engine/Tokens.h"

#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <memory>
#include <vector>

class CPandrel_ScriptFile;
class UserFunctionList;
struct BuiltinEntry;

// What the compiler reads besides the lines.
struct CompilerInput
{
    const CPandrel_ScriptFile& Lines;
    const UserFunctionList& Functions;
    NameTable& Names;
    const BuiltinEntry* Builtins;
    int BuiltinCount;
    // Off: only the general instructions are written (EngineOptions::FastPaths).
    bool FastPaths;
    // The engine's current line, which names the line in its reports: the
    // line being compiled, where memory that runs out while compiling does.
    int& CurrentLine;
};

class ScriptCompiler
{
public:
    ScriptCompiler(ScriptCode& code, const CompilerInput& input);
    ScriptCompiler(const ScriptCompiler&) = delete;
    ScriptCompiler& operator=(const ScriptCompiler&) = delete;
    ~ScriptCompiler();

    // Compiles every line of the store into `code`. A line that does not
    // tokenise is left without code: reaching it reads it again, which
    // reports the error.
    void CompileScript();

private:
    // The jumps to one point of the code, patched when it is reached.
    struct Join
    {
        std::vector<int> Jumps;   // the target words of the jumps
    };
    // The points of one construct whose code is written already (Reuse).
    struct Memo
    {
        std::map<std::pair<int, int>, int> Entries;
    };
    struct ParseState;
    struct ExpressionState;
    struct GeneralCode;
    struct NumberStep;
    using Then = std::function<void(int end)>;

    // The script's passes.
    void NoteLines();
    void AddFunctionLayouts();
    bool ReadLine(int position, TokenList& tokens);
    int HomeOf(int position) const;

    // Units: a line's code, a branch's test. Reads the line; null when it
    // does not tokenise.
    const uint32_t* CompileLine(int position);
    const uint32_t* CompileBranchTest(int position, int nesting);
    bool BeginUnit(int position);
    const uint32_t* EndUnit();
    // The tests of the branches that the walks of the line just compiled
    // found, compiled once it is done.
    void CompilePendingTests();

    // Statements (StatementCompiler.cpp).
    void CompileStatement(int index, int nesting);
    void CompileKeyword(int index, int nesting);
    void CompileCallStatement(int index, int nesting);
    void CompileAssignment(int index, int nesting);
    void CompileRightSide(int at, int nesting, int variable, bool element, int subscripts);
    void CompileAppendInPlace(int at, int nesting, int variable);
    void CompileDim(int index, int nesting, int scope, bool reDim);
    void CompileDimItem(int at, int nesting, int scope, bool reDim);
    void CompileDimSizes(int at, int nesting, int count, int variable, int scope, bool reDim);
    void CompileDimAfter(int at, int nesting, int scope, bool reDim);
    void CompileIf(int index, int nesting);
    void CompileCondition(int index, int nesting, Opcode op, int walk);
    void CompileFor(int index, int nesting);
    void CompileExitLoop(int index, int nesting);
    void CompileReturnOrExit(int index, int nesting, bool exit);
    void CompileLabel(int index, bool jump);
    void CompileElseIfTest(int nesting);
    void CompileCaseTest(int nesting);
    // Whether the line ends at `at`; when it does not, writes the error.
    bool EndsLine(int at);
    // The statement is done: the line's code ends.
    void EndStatement();

    // Blocks: the scan from an opening line (Blocks in ScriptCode.h).
    int WalkBlock(int openLine, LineKind open, LineKind close, LineKind branch, LineKind otherBranch, int nesting);

    // Expressions (ExpressionCompiler.cpp).
    // What a statement does with an expression's value, which its number
    // path may do itself (Fusion).
    struct Fusion
    {
        // kTruth: a condition whose statement reads its truth (kBranchTruth
        // then the statement's instruction), when it ends where TruthAt says.
        enum Kind { kNone, kStore, kIfThen, kReturn, kTruth } What = kNone;
        enum Ending { kAtEndOfLine, kAtThen } TruthAt = kAtEndOfLine;
        int Variable = 0;   // kStore: the variable's token
    };
    void CompileExpression(int start, int limit, int depth, int errorColumn, const Then& then);
    void CompileExpression(int start, int limit, int depth, int errorColumn, const Then& then, const Fusion& fusion);
    // The general code: the walk of the tokens from a parse state, with the
    // precedence table; each of its steps reads one operand or takes one
    // operator and is false when the walk ends there (accepted or failed).
    void Walk(ExpressionState& expression, ParseState state, bool tail);
    bool WalkOperand(ExpressionState& expression, ParseState& state);
    bool WalkOperator(ExpressionState& expression, ParseState& state, int code);
    bool Reduce(ExpressionState& expression, ParseState& state);
    bool Shift(ExpressionState& expression, ParseState& state, int code);
    bool CompileShortCircuit(ExpressionState& expression, ParseState& state, int code);
    bool MatchBrackets(ExpressionState& expression, ParseState& state);
    void Accept(ExpressionState& expression, const ParseState& state);
    // The walk and its tails, then the words the expression wrote.
    void WalkAll(ExpressionState& expression);
    // The number path of the expression at `start` (ScriptCode.h, kNumeric)
    // when its operands are numeric literals and plain variables and its
    // operators take numbers: true, with the words of its jump to what
    // follows and of its jump to the general code.
    bool CompileNumberPath(int start, int limit, int depth, int column, const Fusion& fusion, int& done, int& general);
    // The number path's stages, in order: whether the tokens can be one,
    // the general code to read, its steps on numbers (false: one is not),
    // then the path written, as one kNumPair or step by step.
    bool HasOnlyNumberTokens(int start, int limit);
    bool ReadGeneralCode(int start, int limit, int depth, int column, GeneralCode& code);
    bool ReadNumberSteps(const std::vector<uint32_t>& words, std::vector<NumberStep>& steps) const;
    bool SkipNumberElement(const std::vector<uint32_t>& words, size_t& at) const;
    static bool IsNumberPair(const std::vector<uint32_t>& words, const std::vector<NumberStep>& steps);
    void CompileNumberPair(const GeneralCode& code, const std::vector<NumberStep>& steps, const Fusion& fusion,
                           int& done, int& general);
    void CompileNumberSteps(const GeneralCode& code, const std::vector<NumberStep>& steps, const Fusion& fusion,
                            int& done, int& general);
    void CompileNumberElement(const std::vector<uint32_t>& words, size_t checkArray);
    // The words after a number path's ending, by the fusion: the value onto
    // the stack (kEndValue, its jump's word in `done`), into the variable,
    // or deciding a single-line If.
    NumberEnding CompileNumberEnding(const Fusion& fusion, int end, int& done);
    void CompileOperand(int index, int limit, int depth);
    void CompileVariableOperand(int index, int limit, int depth);
    void CompileSubscripts(int at, int limit, int depth, int count, Memo& memo,
                           const std::function<void(int count, int end)>& done);
    void CompileBuiltinCall(int index, int limit, int depth, Join& join);
    void CompileBuiltinArguments(int at, int close, int depth, int count, int builtin, int nameColumn, Join& join,
                                 Memo& memo);
    void CompileUserCall(int index, int limit, int depth, Join& join);
    void CompileUserArguments(int parameter, int at, int close, int depth, int function, int nameColumn, Join& join,
                              Memo& memo);
    void CompileMacro(int index, int limit);
    // The operand that starts at `index` ends before the token it gives;
    // -1 when its brackets do not close within the limit, or no operand.
    int OperandEnd(int index, int limit);
    int FindClosingBracket(int open, int limit);
    bool SkipOperand(int& index, int limit);

    // Tokens.
    ScriptToken& TokenAt(int index, int limit);
    ScriptToken& Token(int index) { return m_tokens.GetToken(index); }

    // Writing code.
    int Here() const { return static_cast<int>(m_code.size()); }
    void Emit(Opcode op, uint32_t immediate = 0) { m_code.push_back(Instruction(op, immediate)); }
    void Word(uint32_t word) { m_code.push_back(word); }
    // A jump whose target is not known yet: the place of its target word.
    int EmitJump(Opcode op = kJump);
    void Patch(int targetWord, int target) { m_code[static_cast<size_t>(targetWord)] = static_cast<uint32_t>(target); }
    void JumpTo(Join& join);
    void Bind(Join& join);
    // Within one construct, the code for a point of it (a place in its
    // tokens, a count of what it has read) is written once: met again (an
    // expression before it that can end in more than one place), it is a
    // jump there. True when it was.
    bool Reuse(Memo& memo, int at, int count);
    void EmitError(ScriptError error, int column);
    // Each item of a list in a line (arguments, Dim items) and each nested
    // part is compiled a level deeper on the program's stack: a line of tens
    // of thousands of items would overflow it. When too little of it is
    // left, the line's code goes no further and reports that the script
    // needs more memory than there is; true then.
    bool OutOfStack();
    void EmitConstant(const CEngineVariant& value);
    void EmitLiteral(int index);
    // A variable's operand words: its slot in the line's function (+1) and its name.
    void EmitVariable(ScriptToken& token);
    int NameOf(ScriptToken& token);

    ScriptCode& m_script;
    const CompilerInput m_input;
    const uintptr_t m_stackFloor;            // of the compiling thread's stack
    std::unique_ptr<ScriptLexer> m_lexer;   // reads without reporting (errors are reported when run)
    TokenList m_tokens;                      // the line being compiled
    ScriptToken m_endToken;                  // what TokenAt gives at and beyond the limit
    std::vector<uint32_t> m_code;            // the unit being compiled
    int m_line = 0;
    int m_home = 0;                          // the layout of the line's function, 0: none
    bool m_expands = false;                  // the line's text holds "%"
    std::vector<int> m_literalOrdinal;       // by token: the string literal's place among the line's, -1
    std::vector<uint32_t> m_literals;        // the constants of the line's string literals
    std::unique_ptr<Join> m_statementEnd;
    std::vector<int> m_functionOfLine;       // by line - 1: the function whose body holds it, -1
    std::unordered_map<const UserFunctionEntry*, int> m_functionIndex;   // in ScriptCode::Functions
    std::map<std::tuple<int, int, int>, int> m_walks;   // (opening line, its kind, nesting) -> walk
    std::unordered_map<std::string, uint32_t> m_labels;  // in ScriptCode::Labels
    Memo* m_dimMemo = nullptr;               // the Dim statement being compiled
    std::map<std::pair<int, int>, const uint32_t*> m_tests;   // (branch line, nesting) -> test code
    struct PendingTest
    {
        int Branch;      // in ScriptCode::Branches
        int Line;
        int Nesting;
    };
    std::vector<PendingTest> m_pendingTests;
    std::map<int, int> m_textAfterElse;      // Else lines with text after the keyword: its column
};
