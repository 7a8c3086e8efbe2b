// ScriptCode: the run form of a prepared script, made by the compiler
// (Compiler.h) and run by the machine (Machine.h).
//
// The code of a line is an array of 32-bit words, in blocks that never move
// once written. An instruction is a word of an opcode (the low 8 bits) and
// an immediate (the high 24), followed by the operand words its opcode takes
// (listed with each below). A line's code starts with its header (kLine);
// jump targets count words from there. Constants live once each in a pool;
// a variable is named by its slot in the layout of the line's own function
// (+1, 0 when it has none) and its name's id (Names.h).
#pragma once

#include "engine/EngineVariant.h"
#include "engine/VariableScopes.h"

#include <stdint.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct UserFunctionEntry;

enum Opcode : unsigned char
{
    // [kLine|flags] [home layout] [stack slots] ([literal count] [constant]... with kLineExpands):
    // a line's header. With the flag kLineExpands the line's text holds a
    // "%": its string literals are listed, in the order the lexer reads them.
    kLine,
    kEnd,              // the statement is done
    // Values
    kPushConst,        // [|constant]
    kPushConstFar,     // [] [constant]: a constant beyond the immediate's reach
    kPushText,         // [|literal ordinal] [constant]: a string literal of a kLineExpands line
    kPushVar,          // [] [slot+1] [name] [column]: a variable's value; undeclared: the error at column
    kPushMacro,        // [|macro]
    kCheckArray,       // [] [slot+1] [name] [column] [bracket column]: declared, and an array
    kSubscript,        // [] [bracket column]: the top value as a subscript (an integer, not negative)
    kPushElement,      // [|count] [slot+1] [name] [column]: the element at the count subscripts on top
    kCheckDeclared,    // [] [slot+1] [name] [column]: undeclared: the error at column
    kPop,              // []
    // Operators
    kOperator,         // [|operator]: two numbers first (the fast paths on)
    kOperatorGeneral,  // [|operator]: the variants' rule for every operand (the fast paths off)
    kShortCircuit,     // [|operator + flags << 8] [target] [column]: AND/OR whose left side decides
    kJump,             // [] [target]
    kJumpIfNotArray,   // [] [slot+1] [name] [target]
    // The number path of an expression on numbers (the fast paths on): its
    // operands read as plain numbers, the operators applied by their rule on
    // numbers; an operand that is not a number sends the expression to its
    // general code, which reads the same operands again.
    kNumeric,          // [|ending] [general code]
    kNumVar,           // [] [slot+1] [name]
    kNumConst,         // [|constant]
    kNumOp,            // [|operator]
    kNumShort,         // [|operator] [target]
    kNumElement,       // [|count] [slot+1] [name] ([kind] [word])...: an array's element; each
                       // subscript a constant (kind 0) or a plain variable (kind 1 + slot+1, name)
    kNumCall,          // [|builtin] [argument count] [resume]: the builtin on the numbers on top; a
                       // result that is not a number goes on at the general code's word `resume`
    kNumDone,          // [] [target]: the value onto the operand stack
    kNumStore,         // [] [slot+1] [name]: the value into the variable (`$v = e` ending the line)
    kNumIfThen,        // [] [target] [false target]: a single-line If's condition; true goes on two
                       // words after target (past the kIfThen there)
    kNumReturn,        // []: the value is the level's return value (`Return e` ending the line)
    kNumTruth,         // [] [target]: the value's truth is the branch truth; on one word after target
                       // (past the kBranchTruth there)
    // A number path of two operands and an operator, in one instruction:
    // [|operator + ending << 8] [general code] then each operand as
    // [kind] [word] [word] (kind 0: a constant, the words its number's
    // bytes; 1: a variable, slot+1 and name), then the ending's words:
    // kNumDone's, kNumStore's, kNumIfThen's, kNumReturn's or kNumTruth's.
    kNumPair,
    // Calls
    kCallBuiltin,      // [|builtin] [argument count]
    kCallUser,         // [|function] [argument count]
    kPushReference,    // [] [slot+1] [name] [column]: a ByRef argument
    kPushElementReference,   // [|count] [slot+1] [name] [column]
    // Errors
    kError,            // [|error] [column]
    kSetCatch,         // [] [target]: a failure of what follows goes on at target
    kClearCatch,       // []
    // Statements
    kDeclareForAssign, // [|subscripted] [slot+1] [name] [column]
    kCheckElement,     // [|count] [slot+1] [name] [column]
    kStore,            // [] [slot+1] [name] [column]
    kStoreElement,     // [|count] [slot+1] [name] [column]
    kAppendInPlace,    // [] [slot+1] [name] [read count] ([slot+1] [name])... [general code]: `$v = $v & ...`
    kAppendTail,       // [] [slot+1] [name]: the value on top appended to the variable
    kDeclareScoped,    // [|scope] [slot+1] [name]
    kDimSize,          // [] [bracket column]
    kMakeArray,        // [|count] [slot+1] [name] [scope + ReDim << 8] [column]
    kStoreScoped,      // [|scope] [slot+1] [name]
    kIfThen,           // [] [target]: a false condition goes on at target
    kIfBlock,          // [] [walk]: the branch truth (kBranchTruth) decides
    kElse,             // [|ElseIf]
    kEndIf,            // []
    kWhile,            // [] [walk]: the branch truth decides
    kWend,             // []
    kDo,               // [] [Until line]
    kUntil,            // []: the branch truth decides
    kForDeclare,       // [] [slot+1] [name] [column]
    kForStart,         // [] [slot+1] [name]
    kFor,              // [] [slot+1] [name] [Next line]
    kNext,             // []
    kDropAbandoned,    // []
    kExitLoop,         // []
    kContinueCheck,    // []
    kContinueLoop,     // []
    kSelect,           // [] [walk]
    kCase,             // []
    kEndSelect,        // []
    kSetNextLine,      // [] [line]
    kReturn,           // []
    kReturnNothing,    // []
    kExitCode,         // []
    kExit,             // []
    kGoto,             // [|label]
    kBranchTruth,      // []: the value on top is the branch truth (a branch test's, a block's)
    kOpcodeCount
};

// How a number path ends (the immediate of kNumeric, bits 8 on of kNumPair's).
enum NumberEnding : unsigned
{
    kEndValue,    // kNumDone
    kEndStore,    // kNumStore
    kEndIfThen,   // kNumIfThen
    kEndReturn,   // kNumReturn
    kEndTruth     // kNumTruth
};

enum LineFlags : unsigned
{
    kLineExpands = 1
};

// The most numbers the number path holds at a time.
enum { kNumberDepth = 32 };

enum ShortCircuitFlags : unsigned
{
    kSkipFails = 1   // the right side cannot be skipped (its brackets do not close)
};

// The words of an instruction.
inline uint32_t Instruction(Opcode op, uint32_t immediate = 0)
{
    return static_cast<uint32_t>(op) | immediate << 8;
}
inline Opcode OpOf(uint32_t word)
{
    return static_cast<Opcode>(word & 0xFF);
}
inline uint32_t ImmediateOf(uint32_t word)
{
    return word >> 8;
}
enum : uint32_t { kMaxImmediate = 0xFFFFFF };

// The block a line opens, as the scan from it finds it: its closing line (0:
// the script ends first) and the lines of its branches.
struct BlockBranch
{
    int Line;
    bool IsElse;              // If: an Else (an ElseIf otherwise)
    int TextAfterElse;        // Else: the column of text that follows it, -1 when none
    const uint32_t* Test;     // ElseIf and Case: the line's test code
};
struct BlockWalk
{
    int End = 0;
    int FirstBranch = 0;      // in ScriptCode::Branches
    int BranchCount = 0;
    // If: the branch that comes after an Else (reported, ending the walk),
    // or -1.
    int ElseBefore = -1;
    // A line on the way that does not tokenise (reported, ending the
    // walk), or 0.
    int Broken = 0;
};

// A user function as its calls need it.
struct CompiledFunction
{
    const UserFunctionEntry* Entry = nullptr;
    int FirstLine = 0;
    int Layout = 0;                  // in ScriptCode::Layouts
    std::vector<int> ParameterSlots; // by parameter
    std::vector<bool> ByRef;
    bool DistinctParameters = true;  // no name twice
    bool AnyByRef = false;
};

// What kind of block word starts a line, for the scans that find where
// blocks end.
enum LineKind : unsigned char
{
    kKindOther, kKindIfBlock, kKindEndIf, kKindElse, kKindElseIf, kKindWhile, kKindWend, kKindDo, kKindUntil,
    kKindFor, kKindNext, kKindSelect, kKindCase, kKindEndSelect,
    kKindBroken   // the line does not tokenise
};

class ScriptCode
{
public:
    ScriptCode() = default;
    ScriptCode(const ScriptCode&) = delete;
    ScriptCode& operator=(const ScriptCode&) = delete;

    // Forgets everything and makes room for `lineCount` lines.
    void Reset(int lineCount);
    int GetLineCount() const { return static_cast<int>(m_lineEntries.size()); }
    // A line's code, null when it is not compiled.
    const uint32_t* EntryOf(int position) const
    {
        return static_cast<unsigned>(position - 1) < m_lineEntries.size() ? m_lineEntries[static_cast<size_t>(position - 1)]
                                                                          : nullptr;
    }
    void SetEntry(int position, const uint32_t* entry) { m_lineEntries[static_cast<size_t>(position - 1)] = entry; }
    LineKind KindOf(int position) const { return static_cast<LineKind>(m_lineKinds[static_cast<size_t>(position - 1)]); }
    void SetKind(int position, LineKind kind) { m_lineKinds[static_cast<size_t>(position - 1)] = kind; }

    // Keeps a unit of code (a line's, or a branch's test) where it never
    // moves, and gives where.
    const uint32_t* Store(const std::vector<uint32_t>& code);
    // A constant's index, the same for the same value while the pool's index
    // is kept (ForgetConstantIndex frees it once the script is compiled).
    uint32_t AddConstant(const CEngineVariant& value);
    const CEngineVariant& Constant(uint32_t index) const { return m_constants[index]; }
    void ForgetConstantIndex();
    // The bytes the code, the constants and the line entries take, for the
    // bench's count of memory a line.
    size_t GetBytes() const;

    std::vector<std::unique_ptr<FrameLayout>> Layouts;   // [0]: none (the lines outside functions)
    std::vector<CompiledFunction> Functions;
    std::vector<BlockWalk> Walks;
    std::vector<BlockBranch> Branches;
    std::vector<std::string> Labels;                     // Goto's labels
    const FrameLayout* LayoutAt(uint32_t index) const { return m_layoutsAt[index]; }
    // Once every layout is made: LayoutAt reads them at hand.
    void NoteLayouts();

private:
    enum { kBlockWords = 1 << 16 };
    std::vector<std::unique_ptr<uint32_t[]>> m_blocks;
    size_t m_blockUsed = kBlockWords;   // words used of the last block
    size_t m_blockSize = kBlockWords;
    std::vector<CEngineVariant> m_constants;
    std::unordered_map<std::string, uint32_t> m_constantIndex;   // by kind and value
    std::vector<const uint32_t*> m_lineEntries;
    std::vector<const FrameLayout*> m_layoutsAt;   // Layouts' pointers
    std::vector<unsigned char> m_lineKinds;
};
