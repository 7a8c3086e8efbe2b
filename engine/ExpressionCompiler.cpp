// Compiling expressions: the precedence algorithm with two stacks, run
// once over the token types. Operands are compiled where they stand;
// operators are written as the stack reduces them. The evaluator's own
// errors are written where reading the tokens meets them, so that the
// operands before a fault run (and report their own errors) as ever.
#include "engine/Compiler.h"

#include "engine/AtMacros.h"
#include "engine/BuiltinTable.h"
#include "engine/EngineLimits.h"
#include "engine/Operators.h"
#include "engine/UserFunctionList.h"

#include <algorithm>
#include <string.h>

namespace {

// The classes of operators that share a row or a column of the table.
enum OperatorClass
{
    kClassComparison, kClassAndOr, kClassConcatenate, kClassNot, kClassAdditive, kClassMultiplicative,
    kClassPower, kClassNegate, kClassOpen, kClassClose, kClassEnd
};

enum Action { R, S, M, A, E1, E2 };   // reduce, shift, match brackets, accept, the two bracket errors

// Rows: the operator on top of the stack (the end marker last); columns: the
// incoming symbol.
const unsigned char kActions[10][11] = {
    //  cmp AO  &  NOT +-  */  ^  neg  (   )  end
    {R, R, S, S, S, S, S, S, S, M, R},        // comparisons
    {S, R, S, S, S, S, S, S, S, M, R},        // AND OR
    {R, R, R, S, S, S, S, S, S, M, R},        // &
    {R, R, R, S, R, R, R, S, S, M, R},        // NOT
    {R, R, R, S, R, S, S, S, S, M, R},        // + -
    {R, R, R, S, R, R, S, S, S, M, R},        // * /
    {R, R, R, S, R, R, R, S, S, M, R},        // ^
    {R, R, R, S, R, R, R, S, S, M, R},        // negate
    {S, S, S, S, S, S, S, S, S, M, E1},       // (
    {S, S, S, S, S, S, S, S, S, E2, A},       // end marker
};

int ClassOf(int code)
{
    switch (code) {
    case kOpAnd: case kOpOr: return kClassAndOr;
    case kOpConcatenate: return kClassConcatenate;
    case kOpNot: return kClassNot;
    case kOpAdd: case kOpSubtract: return kClassAdditive;
    case kOpMultiply: case kOpDivide: return kClassMultiplicative;
    case kOpPower: return kClassPower;
    case kOpNegate: return kClassNegate;
    case kOpOpenBracket: return kClassOpen;
    case kOpCloseBracket: return kClassClose;
    case kOpEnd: return kClassEnd;
    default: return kClassComparison;
    }
}

Action ActionFor(int top, int incoming)
{
    const int row = top == kOpEnd ? 9 : ClassOf(top);
    return static_cast<Action>(kActions[row][ClassOf(incoming)]);
}

// The operator a token stands for; "-" subtracts after an operand or ")"
// and negates anywhere else. Tokens that are no operator end the expression.
int OperatorOf(ScriptToken& token, bool afterOperand)
{
    switch (token.Type) {
    case kTokenLess: return kOpLess;
    case kTokenGreater: return kOpGreater;
    case kTokenLessEqual: return kOpLessEqual;
    case kTokenGreaterEqual: return kOpGreaterEqual;
    case kTokenNotEqual: return kOpNotEqual;
    case kTokenEqual: return kOpEqual;
    case kTokenEqualExact: return kOpEqualExact;
    case kTokenConcatenate: return kOpConcatenate;
    case kTokenPlus: return kOpAdd;
    case kTokenMinus: return afterOperand ? kOpSubtract : kOpNegate;
    case kTokenMultiply: return kOpMultiply;
    case kTokenDivide: return kOpDivide;
    case kTokenPower: return kOpPower;
    case kTokenLeftParen: return kOpOpenBracket;
    case kTokenRightParen: return kOpCloseBracket;
    case kTokenKeyword:
        switch (token.Value.GetInt()) {
        case kKeywordAnd: return kOpAnd;
        case kKeywordOr: return kOpOr;
        case kKeywordNot: return kOpNot;
        default: return kOpEnd;
        }
    default:
        return kOpEnd;
    }
}

}  // namespace

// The parser's state: where it reads, whether an operand was just read, how
// many values the code has pushed, and the operators waiting; an AND or OR
// knows its short circuit (its place among the expression's skips, -1 none).
struct ScriptCompiler::ParseState
{
    struct Pending
    {
        int Code;
        int Skip;
    };
    int Index;
    bool AfterOperand;
    int Values;
    std::vector<Pending> Operators;

    // The state as far as the code from it goes: the operators' skips are
    // their own walks' to patch.
    std::vector<int> Key() const
    {
        std::vector<int> key{Index, AfterOperand ? 1 : 0, Values};
        for (const Pending& pending : Operators)
            key.push_back(pending.Code);
        return key;
    }
};

// An expression's general code, written to be read by its number path:
// its words, the unit's word they were written at (the targets of its jumps
// count from the unit's start), and the token the expression ends at.
struct ScriptCompiler::GeneralCode
{
    std::vector<uint32_t> Words;
    size_t Origin = 0;
    int End = -1;
};

// An instruction of the general code the number path takes on numbers.
struct ScriptCompiler::NumberStep
{
    size_t At;   // in GeneralCode::Words
    Opcode Op;
};

struct ScriptCompiler::ExpressionState
{
    int Start;
    int Limit;
    int Depth;
    int Column;                                  // of the evaluator's own errors
    std::vector<std::pair<int, int>> Accepts;    // (the token after the expression, its jump's target word)
    // A short circuit whose target is not known yet: where the parse goes
    // on when it skips the right side, as the skip leaves it.
    struct Skip
    {
        int TargetWord;
        ParseState Skipped;
        bool Patched;
    };
    std::vector<Skip> Skips;
    // Where a skip lands when the AND or OR does not apply there (a
    // malformed right side), the parse goes on from the state it leaves: a
    // tail. The code of each state that a tail meets is written once and
    // found here by the state's key, so that the tails that later skips
    // bring join those met before instead of compiling the rest of the line
    // again, once for each.
    std::map<std::vector<int>, int> TailStates;
};

void ScriptCompiler::CompileExpression(int start, int limit, int depth, int errorColumn, const Then& then)
{
    CompileExpression(start, limit, depth, errorColumn, then, Fusion());
}

void ScriptCompiler::CompileExpression(int start, int limit, int depth, int errorColumn, const Then& then,
                                       const Fusion& fusion)
{
    if (OutOfStack())
        return;
    // Each expression within a line is a level deeper than the one it is in.
    const int firstColumn = TokenAt(start, limit).Column;
    if (depth > kMaxLineNesting + 1) {
        EmitError(kErrorLineNestedTooDeep, firstColumn);
        return;
    }
    const int column = errorColumn >= 0 ? errorColumn : firstColumn;
    int numberDone = -1, general = -1;
    const bool numbers =
        m_input.FastPaths && CompileNumberPath(start, limit, depth, column, fusion, numberDone, general);
    if (numbers)
        Patch(general, Here());
    ExpressionState expression{start, limit, depth, column, {}, {}, {}};
    WalkAll(expression);
    if (numberDone >= 0)
        expression.Accepts.emplace_back(expression.Accepts.front().first, numberDone);
    // What follows the expression, once for each token it may end at.
    std::vector<int> ends;
    for (const auto& accept : expression.Accepts)
        if (std::find(ends.begin(), ends.end(), accept.first) == ends.end())
            ends.push_back(accept.first);
    for (int end : ends) {
        Join join;
        for (const auto& accept : expression.Accepts)
            if (accept.first == end)
                join.Jumps.push_back(accept.second);
        Bind(join);
        then(end);
    }
}

void ScriptCompiler::WalkAll(ExpressionState& expression)
{
    Walk(expression, ParseState{expression.Start, false, 0, {{kOpEnd, -1}}}, false);
    // The skips that did not land where their AND or OR applies go on from
    // the state they leave; a tail may bring skips of its own.
    for (size_t i = 0; i < expression.Skips.size(); ++i) {
        if (expression.Skips[i].Patched)
            continue;
        const ParseState skipped = expression.Skips[i].Skipped;
        const auto written = expression.TailStates.find(skipped.Key());
        if (written != expression.TailStates.end()) {
            Patch(expression.Skips[i].TargetWord, written->second);
        } else {
            Patch(expression.Skips[i].TargetWord, Here());
            Walk(expression, skipped, true);
        }
    }
}

bool ScriptCompiler::CompileNumberPath(int start, int limit, int depth, int column, const Fusion& fusion, int& done,
                                       int& general)
{
    // Its stages: a look at the tokens, the expression's general code written
    // once to be read, a check of each of its instructions, then the path.
    // The look comes first: only an expression that compiles nothing within
    // it is cheap to write twice.
    if (!HasOnlyNumberTokens(start, limit))
        return false;
    GeneralCode code;
    std::vector<NumberStep> steps;
    if (!ReadGeneralCode(start, limit, depth, column, code) || !ReadNumberSteps(code.Words, steps))
        return false;
    if (IsNumberPair(code.Words, steps)) {
        CompileNumberPair(code, steps, fusion, done, general);
        return true;
    }
    const size_t at = m_code.size();
    CompileNumberSteps(code, steps, fusion, done, general);
    // A path with a builtin call ends a statement or a condition: a value
    // left for more of the line (kEndValue) may be taken by a quick store
    // that has no room for what a builtin's result that is not a number
    // hands over.
    const bool calls = std::any_of(steps.begin(), steps.end(), [](const NumberStep& step) {
        return step.Op == kCallBuiltin;
    });
    if (calls && ImmediateOf(m_code[at]) == kEndValue) {
        m_code.resize(at);
        done = general = -1;
        return false;
    }
    return true;
}

bool ScriptCompiler::HasOnlyNumberTokens(int start, int limit)
{
    // Numeric literals, plain variables, operators and brackets, elements
    // whose subscripts are each a numeric literal or plain variable, and
    // builtin calls whose arguments are: such an expression compiles
    // nothing within it, so writing it twice costs little.
    for (int i = start;; ++i) {
        ScriptToken& token = TokenAt(i, limit);
        if ((token.Is(kTokenLiteral) && token.Value.IsNumber()) || token.Is(kTokenVariable))
            continue;
        if (token.Is(kTokenLeftBracket) && i > start && (TokenAt(i - 1, limit).Is(kTokenVariable) ||
                                                         TokenAt(i - 1, limit).Is(kTokenRightBracket))) {
            ScriptToken& inside = TokenAt(i + 1, limit);
            if (((inside.Is(kTokenLiteral) && inside.Value.IsNumber()) || inside.Is(kTokenVariable)) &&
                TokenAt(i + 2, limit).Is(kTokenRightBracket)) {
                i += 2;
                continue;
            }
            return false;
        }
        // A builtin whose arguments are each a numeric literal or plain variable.
        if (token.Is(kTokenBuiltin) && TokenAt(i + 1, limit).Is(kTokenLeftParen)) {
            int at = i + 2;
            while (!TokenAt(at, limit).Is(kTokenRightParen)) {
                ScriptToken& argument = TokenAt(at, limit);
                ScriptToken& after = TokenAt(at + 1, limit);
                if (!((argument.Is(kTokenLiteral) && argument.Value.IsNumber()) || argument.Is(kTokenVariable)) ||
                    !(after.Is(kTokenComma) || after.Is(kTokenRightParen)))
                    return false;
                at += after.Is(kTokenComma) ? 2 : 1;
            }
            i = at;
            continue;
        }
        if (token.Is(kTokenLiteral) || token.Is(kTokenVariable) || token.Is(kTokenBuiltin) ||
            token.Is(kTokenUserFunction) || token.Is(kTokenMacro) || token.Is(kTokenConcatenate) ||
            token.Is(kTokenEqualExact) || token.Is(kTokenLeftBracket))
            return false;
        if (OperatorOf(token, true) == kOpEnd)
            return true;   // where the expression ends
    }
}

bool ScriptCompiler::ReadGeneralCode(int start, int limit, int depth, int column, GeneralCode& code)
{
    // Written, copied and taken back out of the unit: the number path takes
    // the general code's steps as they are, on numbers.
    code.Origin = m_code.size();
    ExpressionState dry{start, limit, depth, column, {}, {}, {}};
    WalkAll(dry);
    code.Words.assign(m_code.begin() + static_cast<std::ptrdiff_t>(code.Origin), m_code.end());
    m_code.resize(code.Origin);
    // An expression that can end at more than one token keeps to the
    // general code.
    if (dry.Accepts.size() != 1 || !dry.TailStates.empty())
        return false;
    code.End = dry.Accepts.front().first;
    return true;
}

bool ScriptCompiler::ReadNumberSteps(const std::vector<uint32_t>& words, std::vector<NumberStep>& steps) const
{
    // Each instruction in turn: numeric literals, plain variables and
    // elements, operators that take numbers to numbers, short circuits that
    // can skip, builtin calls. A lone operand is one instruction already,
    // and the path holds at most kNumberDepth values. A builtin may have
    // effects, so that after the first call the path reads no variable
    // (what falls back to the general code from there goes on after the
    // call, not from the start).
    int values = 0, deepest = 0, operators = 0;
    bool called = false;
    for (size_t at = 0; at < words.size();) {
        const Opcode op = OpOf(words[at]);
        const uint32_t immediate = ImmediateOf(words[at]);
        steps.push_back({at, op});
        switch (op) {
        case kPushConst:
            if (!m_script.Constant(immediate).IsNumber())
                return false;
            deepest = ++values > deepest ? values : deepest;
            at += 1;
            break;
        case kPushVar:
            if (called)
                return false;
            deepest = ++values > deepest ? values : deepest;
            at += 4;
            break;
        case kCheckArray:
            if (called || !SkipNumberElement(words, at))
                return false;
            deepest = ++values > deepest ? values : deepest;
            break;
        case kOperator:
            if (immediate == kOpConcatenate || immediate == kOpEqualExact)
                return false;
            if (!IsUnary(static_cast<int>(immediate)))
                --values;
            ++operators;
            at += 1;
            break;
        case kShortCircuit:
            if ((immediate >> 8) & kSkipFails)
                return false;
            at += 3;
            break;
        case kJump:
            at += 2;
            break;
        case kCallBuiltin:
            values -= static_cast<int>(words[at + 1]);
            deepest = ++values > deepest ? values : deepest;
            ++operators;
            called = true;
            at += 2;
            break;
        default:
            return false;
        }
    }
    return operators > 0 && deepest <= kNumberDepth;
}

bool ScriptCompiler::SkipNumberElement(const std::vector<uint32_t>& words, size_t& at) const
{
    // kCheckArray, then (a numeric constant or a variable, kSubscript) for
    // each subscript, then kPushElement: one element operand, past which
    // `at` goes.
    at += 5;
    for (;;) {
        const Opcode next = OpOf(words[at]);
        if (next == kPushElement)
            break;
        if (next == kPushConst && m_script.Constant(ImmediateOf(words[at])).IsNumber())
            at += 1;
        else if (next == kPushVar)
            at += 4;
        else
            return false;
        if (OpOf(words[at]) != kSubscript)
            return false;
        at += 2;
    }
    if (ImmediateOf(words[at]) > kMaxArrayDimensions)
        return false;
    at += 4;
    return true;
}

bool ScriptCompiler::IsNumberPair(const std::vector<uint32_t>& words, const std::vector<NumberStep>& steps)
{
    // Two plain operands, a binary operator and the accept (`$i + 1`,
    // `$n = 0`): the commonest shape, which takes one instruction.
    auto plain = [](Opcode op) { return op == kPushVar || op == kPushConst; };
    return steps.size() == 4 && steps[2].Op == kOperator &&
           !IsUnary(static_cast<int>(ImmediateOf(words[steps[2].At]))) && plain(steps[0].Op) && plain(steps[1].Op);
}

void ScriptCompiler::CompileNumberPair(const GeneralCode& code, const std::vector<NumberStep>& steps,
                                       const Fusion& fusion, int& done, int& general)
{
    // kNumPair, its jump to the general code, each operand inline (a
    // variable's words, or the constant's double), then the ending's words;
    // the ending's kind goes into the instruction.
    const std::vector<uint32_t>& words = code.Words;
    const size_t at = m_code.size();
    Emit(kNumPair, ImmediateOf(words[steps[2].At]));
    general = Here();
    Word(0);
    for (size_t operand = 0; operand < 2; ++operand) {
        const uint32_t* word = &words[steps[operand].At];
        if (steps[operand].Op == kPushVar) {
            Word(1);
            Word(word[1]);
            Word(word[2]);
        } else {
            const double number = m_script.Constant(ImmediateOf(word[0])).NumberValue();
            uint32_t bytes[2];
            memcpy(bytes, &number, sizeof bytes);
            Word(0);
            Word(bytes[0]);
            Word(bytes[1]);
        }
    }
    const NumberEnding ending = CompileNumberEnding(fusion, code.End, done);
    m_code[at] |= static_cast<uint32_t>(ending) << 16;
}

void ScriptCompiler::CompileNumberSteps(const GeneralCode& code, const std::vector<NumberStep>& steps,
                                        const Fusion& fusion, int& done, int& general)
{
    // kNumeric, its jump to the general code, then each step on numbers.
    // A short circuit's target is a step of the general code: its word is
    // patched once every step has its place in the path.
    const std::vector<uint32_t>& words = code.Words;
    const size_t numericAt = m_code.size();
    Emit(kNumeric);
    general = Here();
    Word(0);
    std::vector<int> placeOf(words.size() + 1, -1);   // the number path's word of a general word
    std::vector<std::pair<int, size_t>> targets;      // (target word, general word it names)
    for (const NumberStep& step : steps) {
        placeOf[step.At] = Here();
        const uint32_t* word = &words[step.At];
        switch (step.Op) {
        case kPushConst: Emit(kNumConst, ImmediateOf(word[0])); break;
        case kPushVar:
            Emit(kNumVar);
            Word(word[1]);
            Word(word[2]);
            break;
        case kOperator: Emit(kNumOp, ImmediateOf(word[0])); break;
        case kCheckArray: CompileNumberElement(words, step.At); break;
        case kCallBuiltin:
            // Where the general code goes on after the call (the number
            // path's general code is the same words as `words`).
            Emit(kNumCall, ImmediateOf(word[0]));
            Word(word[1]);
            Word(static_cast<uint32_t>(step.At + 2));
            break;
        case kShortCircuit:
            Emit(kNumShort, ImmediateOf(word[0]) & 0xFF);
            targets.emplace_back(Here(), word[1] - code.Origin);   // its target counts from the unit's start
            Word(0);
            break;
        default: {   // the accept
            static const Opcode kEndings[] = {kNumDone, kNumStore, kNumIfThen, kNumReturn, kNumTruth};
            const size_t at = m_code.size();
            Emit(kNumDone);
            const NumberEnding ending = CompileNumberEnding(fusion, code.End, done);
            m_code[at] = Instruction(kEndings[ending]);
            m_code[numericAt] |= static_cast<uint32_t>(ending) << 8;
            break;
        }
        }
    }
    for (const auto& target : targets)
        Patch(target.first, placeOf[target.second]);
}

void ScriptCompiler::CompileNumberElement(const std::vector<uint32_t>& words, size_t checkArray)
{
    // kNumElement with the element's variable, then its subscripts as they
    // come: (0, a constant) or (1, a variable's words).
    size_t at = checkArray + 5;
    std::vector<uint32_t> subscripts;
    while (OpOf(words[at]) != kPushElement) {
        if (OpOf(words[at]) == kPushConst) {
            subscripts.push_back(0);
            subscripts.push_back(ImmediateOf(words[at]));
            at += 1;
        } else {
            subscripts.push_back(1);
            subscripts.push_back(words[at + 1]);
            subscripts.push_back(words[at + 2]);
            at += 4;
        }
        at += 2;   // kSubscript
    }
    Emit(kNumElement, ImmediateOf(words[at]));
    Word(words[at + 1]);
    Word(words[at + 2]);
    for (uint32_t subscript : subscripts)
        Word(subscript);
}

void ScriptCompiler::Walk(ExpressionState& expression, ParseState state, bool tail)
{
    // Token by token until the expression is accepted or an error ends it:
    // an operand is compiled where it stands, an operator goes through the
    // table. A tail that meets a state whose code is written jumps there.
    for (;;) {
        if (tail) {
            const auto written = expression.TailStates.emplace(state.Key(), Here());
            if (!written.second) {
                Patch(EmitJump(), written.first->second);
                return;
            }
        }
        ScriptToken& token = TokenAt(state.Index, expression.Limit);
        const bool operand = token.Is(kTokenLiteral) || token.Is(kTokenVariable) || token.Is(kTokenBuiltin) ||
                             token.Is(kTokenUserFunction) || token.Is(kTokenMacro);
        const bool goesOn = operand ? WalkOperand(expression, state)
                                    : WalkOperator(expression, state, OperatorOf(token, state.AfterOperand));
        if (!goesOn)
            return;
    }
}

bool ScriptCompiler::WalkOperand(ExpressionState& expression, ParseState& state)
{
    const int index = state.Index;
    const int end = TokenAt(index, expression.Limit).Is(kTokenLiteral) ? index + 1 : OperandEnd(index, expression.Limit);
    CompileOperand(index, expression.Limit, expression.Depth);
    if (end < 0) {
        // An operand whose end cannot be found can only fail: when it does
        // not report its own error, this is the error.
        EmitError(kErrorInExpression, expression.Column);
        return false;
    }
    ++state.Values;
    state.Index = end;
    state.AfterOperand = true;
    return true;
}

bool ScriptCompiler::WalkOperator(ExpressionState& expression, ParseState& state, int code)
{
    // The operators above it that the table says to reduce, then what the
    // table says to do with it.
    for (;;) {
        switch (ActionFor(state.Operators.back().Code, code)) {
        case R:
            if (!Reduce(expression, state))
                return false;
            break;
        case S:
            return Shift(expression, state, code);
        case M:
            return MatchBrackets(expression, state);
        case A:
            Accept(expression, state);
            return false;
        case E1:
            EmitError(kErrorMissingRightBracket, expression.Column);
            return false;
        case E2:
            EmitError(kErrorUnbalancedBrackets, expression.Column);
            return false;
        }
    }
}

bool ScriptCompiler::Reduce(ExpressionState& expression, ParseState& state)
{
    // Applies the operator on top: false, after writing the error, when the
    // values it needs are not there.
    const ParseState::Pending top = state.Operators.back();
    const int needed = IsUnary(top.Code) ? 1 : 2;
    if (state.Values < needed) {
        EmitError(kErrorInExpression, expression.Column);
        return false;
    }
    state.Values -= needed - 1;
    Emit(m_input.FastPaths ? kOperator : kOperatorGeneral, static_cast<uint32_t>(top.Code));
    state.Operators.pop_back();
    if (top.Skip >= 0) {
        // The skip lands here when the parse is where it would leave it.
        ExpressionState::Skip& skip = expression.Skips[static_cast<size_t>(top.Skip)];
        if (!skip.Patched && skip.Skipped.Index == state.Index && skip.Skipped.Values == state.Values &&
            state.AfterOperand) {
            Patch(skip.TargetWord, Here());
            skip.Patched = true;
        }
    }
    return true;
}

bool ScriptCompiler::Shift(ExpressionState& expression, ParseState& state, int code)
{
    state.Operators.push_back({code, -1});
    ++state.Index;
    state.AfterOperand = false;
    if (code == kOpAnd || code == kOpOr)
        return CompileShortCircuit(expression, state, code);
    return true;
}

bool ScriptCompiler::CompileShortCircuit(ExpressionState& expression, ParseState& state, int code)
{
    // When the left side decides, the right side is passed over up to where
    // SkipOperand stops. Where the skip lands is patched when the walk
    // reduces the AND or OR there (Reduce); else a tail of its own goes on
    // from there (WalkAll).
    const int values = state.Values;
    int skipEnd = state.Index;
    const bool skipFails = !SkipOperand(skipEnd, expression.Limit);
    if (values == 0) {
        // No left side: it counts as false, so AND always skips and OR never
        // does.
        if (code == kOpOr)
            return true;
        if (skipFails) {
            EmitError(kErrorInExpression, expression.Column);
            return false;
        }
        state.Operators.pop_back();
        state.Index = skipEnd;
        state.AfterOperand = true;
        return true;
    }
    Emit(kShortCircuit, static_cast<uint32_t>(code) | (skipFails ? kSkipFails : 0u) << 8);
    const int targetWord = Here();
    Word(0);
    Word(static_cast<uint32_t>(expression.Column));
    if (!skipFails) {
        std::vector<ParseState::Pending> below(state.Operators.begin(), state.Operators.end() - 1);
        for (ParseState::Pending& outer : below)
            outer.Skip = -1;   // their own walk decides their targets
        state.Operators.back().Skip = static_cast<int>(expression.Skips.size());
        expression.Skips.push_back({targetWord, ParseState{skipEnd, true, values, std::move(below)}, false});
    }
    return true;
}

bool ScriptCompiler::MatchBrackets(ExpressionState& expression, ParseState& state)
{
    // A ")": the operators back to its "(" are reduced, and the pair is
    // done, a value.
    while (state.Operators.back().Code != kOpOpenBracket) {
        if (state.Operators.back().Code == kOpEnd) {
            EmitError(kErrorUnbalancedBrackets, expression.Column);
            return false;
        }
        if (!Reduce(expression, state))
            return false;
    }
    state.Operators.pop_back();
    ++state.Index;
    state.AfterOperand = true;
    return true;
}

void ScriptCompiler::Accept(ExpressionState& expression, const ParseState& state)
{
    // The expression ends with one value: a jump to what follows it,
    // patched once that is compiled (CompileExpression).
    if (state.Values != 1) {
        EmitError(kErrorInExpression, expression.Column);
        return;
    }
    const int jump = EmitJump();
    expression.Accepts.emplace_back(state.Index, jump);
}

NumberEnding ScriptCompiler::CompileNumberEnding(const Fusion& fusion, int end, int& done)
{
    // The words of the ending (its opcode is the caller's to write).
    if (fusion.What == Fusion::kStore && Token(end).Is(kTokenEndOfLine)) {
        // The value goes into the variable, and the statement is done.
        EmitVariable(Token(fusion.Variable));
        EndStatement();
        return kEndStore;
    }
    if (fusion.What == Fusion::kReturn && Token(end).Is(kTokenEndOfLine)) {
        // The value is the level's return value, and the statement is done.
        EndStatement();
        return kEndReturn;
    }
    // A condition whose statement reads its truth: past the kBranchTruth
    // that the statement's code begins with where the condition ends.
    const bool blockIf = fusion.What == Fusion::kIfThen && Token(end).IsKeyword(kKeywordThen) &&
                         Token(end + 1).Is(kTokenEndOfLine);
    const bool truthEnds = fusion.What == Fusion::kTruth &&
                           (fusion.TruthAt == Fusion::kAtThen ? Token(end).IsKeyword(kKeywordThen)
                                                              : Token(end).Is(kTokenEndOfLine));
    if (blockIf || truthEnds) {
        done = Here();
        Word(0);
        return kEndTruth;
    }
    if (fusion.What == Fusion::kIfThen && Token(end).IsKeyword(kKeywordThen) && !Token(end + 1).Is(kTokenEndOfLine)) {
        done = Here();
        Word(0);
        m_statementEnd->Jumps.push_back(Here());
        Word(0);
        return kEndIfThen;
    }
    done = Here();
    Word(0);
    return kEndValue;
}

bool ScriptCompiler::SkipOperand(int& index, int limit)
{
    // Up to the next keyword other than NOT, or a "," or closing bracket
    // that belongs to an enclosing expression; brackets opened inside the
    // skipped operand are passed over with all they hold.
    int depth = 0;
    for (;; ++index) {
        ScriptToken& token = TokenAt(index, limit);
        switch (token.Type) {
        case kTokenEndOfLine:
            return depth == 0;
        case kTokenLeftParen:
        case kTokenLeftBracket:
            ++depth;
            break;
        case kTokenRightParen:
        case kTokenRightBracket:
            if (depth == 0)
                return true;
            --depth;
            break;
        case kTokenComma:
            if (depth == 0)
                return true;
            break;
        case kTokenKeyword:
            if (depth == 0 && !token.IsKeyword(kKeywordNot))
                return true;
            break;
        default:
            break;
        }
    }
}

int ScriptCompiler::FindClosingBracket(int open, int limit)
{
    int depth = 0;
    for (int i = open; i < limit; ++i) {
        ScriptToken& token = Token(i);
        if (token.Is(kTokenEndOfLine))
            return -1;
        if (token.Is(kTokenLeftParen))
            ++depth;
        else if (token.Is(kTokenRightParen) && --depth == 0)
            return i;
    }
    return -1;
}

int ScriptCompiler::OperandEnd(int index, int limit)
{
    ScriptToken& token = TokenAt(index, limit);
    switch (token.Type) {
    case kTokenLiteral:
    case kTokenMacro:
        return index + 1;
    case kTokenVariable: {
        // Each "[" closes at its matching "]".
        int at = index + 1;
        while (TokenAt(at, limit).Is(kTokenLeftBracket)) {
            int depth = 0;
            for (;; ++at) {
                ScriptToken& inner = TokenAt(at, limit);
                if (inner.Is(kTokenEndOfLine))
                    return -1;
                if (inner.Is(kTokenLeftBracket))
                    ++depth;
                else if (inner.Is(kTokenRightBracket) && --depth == 0)
                    break;
            }
            ++at;
        }
        return at;
    }
    case kTokenBuiltin:
    case kTokenUserFunction: {
        if (!TokenAt(index + 1, limit).Is(kTokenLeftParen))
            return -1;
        const int close = FindClosingBracket(index + 1, limit);
        return close < 0 ? -1 : close + 1;
    }
    default:
        return -1;
    }
}

void ScriptCompiler::CompileOperand(int index, int limit, int depth)
{
    // Each operand leaves one value; its parts that may end in more than one
    // place meet again after it.
    ScriptToken& token = TokenAt(index, limit);
    Join join;
    switch (token.Type) {
    case kTokenLiteral: EmitLiteral(index); break;
    case kTokenVariable: CompileVariableOperand(index, limit, depth); break;
    case kTokenBuiltin: CompileBuiltinCall(index, limit, depth, join); break;
    case kTokenUserFunction: CompileUserCall(index, limit, depth, join); break;
    default: CompileMacro(index, limit); break;
    }
    Bind(join);
}

void ScriptCompiler::CompileVariableOperand(int index, int limit, int depth)
{
    ScriptToken& token = TokenAt(index, limit);
    const int column = token.Column;
    const int bracketColumn = TokenAt(index + 1, limit).Column;
    if (!TokenAt(index + 1, limit).Is(kTokenLeftBracket)) {
        Emit(kPushVar);
        EmitVariable(token);
        Word(static_cast<uint32_t>(column));
        return;
    }
    // An element: the variable must be an array; the subscripts are read,
    // then the variable is looked up again (a subscript may have run a
    // function that changed it).
    Emit(kCheckArray);
    EmitVariable(token);
    Word(static_cast<uint32_t>(column));
    Word(static_cast<uint32_t>(bracketColumn));
    Join join;
    Memo memo;
    CompileSubscripts(index + 1, limit, depth, 0, memo, [&](int count, int) {
        Emit(kPushElement, static_cast<uint32_t>(count));
        EmitVariable(Token(index));
        Word(static_cast<uint32_t>(column));
        JumpTo(join);
    });
    Bind(join);
}

void ScriptCompiler::CompileSubscripts(int at, int limit, int depth, int count, Memo& memo,
                                       const std::function<void(int count, int end)>& done)
{
    if (Reuse(memo, at, count))
        return;
    // `[e]` after `[e]`: each subscript an expression a level deeper, which
    // must end at its "]"; the value must not be negative.
    if (!TokenAt(at, limit).Is(kTokenLeftBracket)) {
        done(count, at);
        return;
    }
    const int bracketColumn = TokenAt(at, limit).Column;
    CompileExpression(at + 1, limit, depth + 1, -1, [&, bracketColumn](int end) {
        if (!TokenAt(end, limit).Is(kTokenRightBracket)) {
            EmitError(kErrorBadSubscript, bracketColumn);
            return;
        }
        Emit(kSubscript);
        Word(static_cast<uint32_t>(bracketColumn));
        CompileSubscripts(end + 1, limit, depth, count + 1, memo, done);
    });
}

void ScriptCompiler::CompileBuiltinCall(int index, int limit, int depth, Join& join)
{
    // NAME(arguments): "(" and its ")" must be there; each argument is an
    // expression a level deeper, apart by commas; the count is checked
    // once every argument has been evaluated.
    ScriptToken& name = TokenAt(index, limit);
    const int builtin = name.Value.GetInt();
    const int nameColumn = name.Column;
    const int close = TokenAt(index + 1, limit).Is(kTokenLeftParen) ? FindClosingBracket(index + 1, limit) : -1;
    if (close < 0) {
        EmitError(kErrorBadCall, nameColumn);
        return;
    }
    Memo memo;
    CompileBuiltinArguments(index + 2, close, depth, 0, builtin, nameColumn, join, memo);
}

void ScriptCompiler::CompileBuiltinArguments(int at, int close, int depth, int count, int builtin, int nameColumn,
                                             Join& join, Memo& memo)
{
    if (Reuse(memo, at, count))
        return;
    if (at >= close) {
        if (builtin < 0 || builtin >= m_input.BuiltinCount ||
            !BuiltinAcceptsArgumentCount(m_input.Builtins[builtin], count)) {
            EmitError(kErrorWrongArgumentCount, nameColumn);
            return;
        }
        Emit(kCallBuiltin, static_cast<uint32_t>(builtin));
        Word(static_cast<uint32_t>(count));
        JumpTo(join);
        return;
    }
    CompileExpression(at, close, depth + 1, -1, [&, count](int end) {
        if (end >= close) {
            CompileBuiltinArguments(end, close, depth, count + 1, builtin, nameColumn, join, memo);
            return;
        }
        if (!Token(end).Is(kTokenComma)) {
            EmitError(kErrorBadCall, nameColumn);
            return;
        }
        if (end + 1 >= close) {
            // A "," with nothing after it: an empty expression, which fails.
            CompileExpression(end + 1, close, depth + 1, -1, [&, count](int) {
                CompileBuiltinArguments(close, close, depth, count + 2, builtin, nameColumn, join, memo);
            });
            return;
        }
        CompileBuiltinArguments(end + 1, close, depth, count + 1, builtin, nameColumn, join, memo);
    });
}

void ScriptCompiler::CompileUserCall(int index, int limit, int depth, Join& join)
{
    ScriptToken& name = TokenAt(index, limit);
    const int nameColumn = name.Column;
    const UserFunctionEntry* entry = m_input.Functions.Find(name.Value.GetString());
    if (!entry) {
        EmitError(kErrorUnknownFunction, nameColumn);
        return;
    }
    const int function = m_functionIndex.at(entry);
    const int close = TokenAt(index + 1, limit).Is(kTokenLeftParen) ? FindClosingBracket(index + 1, limit) : -1;
    if (close < 0) {
        EmitError(kErrorBadCall, nameColumn);
        return;
    }
    Memo memo;
    CompileUserArguments(0, index + 2, close, depth, function, nameColumn, join, memo);
}

void ScriptCompiler::CompileUserArguments(int parameter, int at, int close, int depth, int function, int nameColumn,
                                          Join& join, Memo& memo)
{
    // The arguments in the order of the parameters: a value, or for a ByRef
    // parameter a reference to the caller's variable or element.
    if (Reuse(memo, at, parameter) || OutOfStack())
        return;
    const CompiledFunction& callee = m_script.Functions[static_cast<size_t>(function)];
    const int parameters = static_cast<int>(callee.ByRef.size());
    if (parameter == parameters) {
        if (at < close) {
            EmitError(kErrorWrongArgumentCount, Token(at).Column);
            return;
        }
        Emit(kCallUser, static_cast<uint32_t>(function));
        Word(static_cast<uint32_t>(parameters));
        JumpTo(join);
        return;
    }
    if (at >= close) {
        EmitError(kErrorWrongArgumentCount, nameColumn);
        return;
    }
    // After an argument: past its "," when one follows.
    auto next = [&, parameter](int end) {
        const int following = TokenAt(end, close).Is(kTokenComma) ? end + 1 : end;
        CompileUserArguments(parameter + 1, following, close, depth, function, nameColumn, join, memo);
    };
    if (!callee.ByRef[static_cast<size_t>(parameter)]) {
        CompileExpression(at, close, depth + 1, -1, next);
        return;
    }
    ScriptToken& argument = Token(at);
    if (!argument.Is(kTokenVariable)) {
        EmitError(kErrorNotAVariable, argument.Column);
        return;
    }
    const int column = argument.Column;
    ScriptToken& after = TokenAt(at + 1, close);
    const bool subscripted = after.Is(kTokenLeftBracket);
    const int afterColumn = after.Column;
    const bool afterEnds = after.Is(kTokenComma) || after.Is(kTokenEndOfLine);
    if (!subscripted) {
        if (!afterEnds) {
            Emit(kCheckDeclared);
            EmitVariable(argument);
            Word(static_cast<uint32_t>(column));
            EmitError(kErrorNotAVariable, afterColumn);
            return;
        }
        Emit(kPushReference);
        EmitVariable(argument);
        Word(static_cast<uint32_t>(column));
        next(at + 1);
        return;
    }
    // An array's element by its subscripts; anything else followed by "["
    // is no variable as an argument.
    Emit(kCheckDeclared);
    EmitVariable(argument);
    Word(static_cast<uint32_t>(column));
    Emit(kJumpIfNotArray);
    EmitVariable(argument);
    const int notArray = Here();
    Word(0);
    Memo subscripts;
    CompileSubscripts(at + 1, close, depth, 0, subscripts, [&, at, column](int count, int end) {
        Emit(kPushElementReference, static_cast<uint32_t>(count));
        EmitVariable(Token(at));
        Word(static_cast<uint32_t>(column));
        ScriptToken& following = TokenAt(end, close);
        if (!following.Is(kTokenComma) && !following.Is(kTokenEndOfLine)) {
            EmitError(kErrorNotAVariable, following.Column);
            return;
        }
        next(end);
    });
    Patch(notArray, Here());
    EmitError(kErrorNotAVariable, afterColumn);
}

void ScriptCompiler::CompileMacro(int index, int limit)
{
    ScriptToken& token = TokenAt(index, limit);
    const int macro = AtMacroIndex(token.Value.GetString());
    if (macro < 0) {
        EmitError(kErrorUnknownMacro, token.Column);
        return;
    }
    Emit(kPushMacro, static_cast<uint32_t>(macro));
}
