// Compiling statements: one per line, each read as the language reads it,
// its parts in their order and its errors where it meets them.
#include "engine/Compiler.h"

#include "engine/EngineLimits.h"
#include "engine/ScriptFile.h"
#include "engine/Tags.h"
#include "engine/UserFunctionList.h"

#include <string.h>


bool ScriptCompiler::EndsLine(int at)
{
    ScriptToken& token = Token(at);
    if (token.Is(kTokenEndOfLine))
        return true;
    EmitError(kErrorIllegalText, token.Column);
    return false;
}

void ScriptCompiler::EndStatement()
{
    Emit(kEnd);
}

void ScriptCompiler::CompileStatement(int index, int nesting)
{
    ScriptToken& first = Token(index);
    switch (first.Type) {
    case kTokenKeyword: CompileKeyword(index, nesting); break;
    case kTokenBuiltin:
    case kTokenUserFunction: CompileCallStatement(index, nesting); break;
    case kTokenVariable: CompileAssignment(index, nesting); break;
    case kTokenEndOfLine: EndStatement(); break;   // an empty or comment-only line
    default: EmitError(kErrorUnparsableLine, first.Column); break;
    }
}

void ScriptCompiler::CompileCallStatement(int index, int nesting)
{
    // A call as a statement: its result is dropped; the line must end after
    // its ")".
    const int limit = m_tokens.GetCount();
    Join done;
    if (Token(index).Is(kTokenBuiltin))
        CompileBuiltinCall(index, limit, nesting, done);
    else
        CompileUserCall(index, limit, nesting, done);
    if (done.Jumps.empty())
        return;   // the call always fails
    Bind(done);
    if (!EndsLine(FindClosingBracket(index + 1, limit) + 1))
        return;
    Emit(kPop);
    EndStatement();
}

void ScriptCompiler::CompileKeyword(int index, int nesting)
{
    const int count = m_tokens.GetCount();
    switch (Token(index).Value.GetInt()) {
    case kKeywordIf: CompileIf(index, nesting); return;
    case kKeywordElse:
    case kKeywordElseIf:
        Emit(kElse, Token(index).IsKeyword(kKeywordElseIf) ? 1u : 0u);
        EndStatement();
        return;
    case kKeywordEndIf:
        if (EndsLine(index + 1)) {
            Emit(kEndIf);
            EndStatement();
        }
        return;
    case kKeywordWhile:
        CompileCondition(index, nesting, kWhile, WalkBlock(m_line, kKindWhile, kKindWend, kKindOther, kKindOther, nesting));
        return;
    case kKeywordUntil: CompileCondition(index, nesting, kUntil, -1); return;
    case kKeywordWend:
    case kKeywordNext:
    case kKeywordEndSelect:
        if (EndsLine(index + 1)) {
            const int keyword = Token(index).Value.GetInt();
            Emit(keyword == kKeywordWend ? kWend : keyword == kKeywordNext ? kNext : kEndSelect);
            EndStatement();
        }
        return;
    case kKeywordDo:
        if (EndsLine(index + 1)) {
            Emit(kDo);
            Word(static_cast<uint32_t>(WalkBlock(m_line, kKindDo, kKindUntil, kKindOther, kKindOther, nesting)));
            EndStatement();
        }
        return;
    case kKeywordSelect:
        if (EndsLine(index + 1)) {
            Emit(kSelect);
            Word(static_cast<uint32_t>(WalkBlock(m_line, kKindSelect, kKindEndSelect, kKindCase, kKindCase, nesting)));
            EndStatement();
        }
        return;
    case kKeywordFor: CompileFor(index, nesting); return;
    case kKeywordExitLoop: CompileExitLoop(index, nesting); return;
    case kKeywordContinueLoop:
        Emit(kContinueCheck);
        if (EndsLine(index + 1)) {
            Emit(kContinueLoop);
            EndStatement();
        }
        return;
    case kKeywordCase:
        Emit(kCase);
        EndStatement();
        return;
    case kKeywordDim: CompileDim(index + 1, nesting, kScopeAuto, false); return;
    case kKeywordReDim: CompileDim(index + 1, nesting, kScopeAuto, true); return;
    case kKeywordLocal: CompileDim(index + 1, nesting, kScopeLocal, false); return;
    case kKeywordGlobal: CompileDim(index + 1, nesting, kScopeGlobal, false); return;
    case kKeywordFunc: {
        // A Func met while running: its body runs only when called.
        if (const UserFunctionEntry* function = m_input.Functions.Find(Token(index + 1).Value.GetString())) {
            Emit(kSetNextLine);
            Word(static_cast<uint32_t>(function->LastLine + 1));
        }
        EndStatement();
        return;
    }
    case kKeywordReturn: CompileReturnOrExit(index, nesting, false); return;
    case kKeywordEndFunc:
        Emit(kReturnNothing);
        EndStatement();
        return;
    case kKeywordExit: CompileReturnOrExit(index, nesting, true); return;
    case kKeywordTag: CompileLabel(index, false); return;
    case kKeywordGoto: CompileLabel(index, true); return;
    default:   // AND, OR, NOT, THEN, TO, STEP, BYREF
        (void)count;
        EmitError(kErrorInvalidKeyword, -1);
        return;
    }
}

void ScriptCompiler::CompileCondition(int index, int nesting, Opcode op, int walk)
{
    // While and Until: the condition, the end of the line, then the loop.
    Fusion fusion;
    fusion.What = Fusion::kTruth;
    CompileExpression(index + 1, m_tokens.GetCount(), nesting + 1, -1, [&, op, walk](int end) {
        if (!EndsLine(end))
            return;
        Emit(kBranchTruth);
        Emit(op);
        if (walk >= 0)
            Word(static_cast<uint32_t>(walk));
        EndStatement();
    }, fusion);
}

void ScriptCompiler::CompileIf(int index, int nesting)
{
    Fusion fusion;
    fusion.What = Fusion::kIfThen;
    CompileExpression(index + 1, m_tokens.GetCount(), nesting + 1, -1, [&](int end) {
        ScriptToken& then = Token(end);
        if (!then.IsKeyword(kKeywordThen)) {
            EmitError(kErrorThenMissing, then.Column);
            return;
        }
        const int at = end + 1;
        if (Token(at).Is(kTokenEndOfLine)) {
            Emit(kBranchTruth);
            Emit(kIfBlock);
            Word(static_cast<uint32_t>(WalkBlock(m_line, kKindIfBlock, kKindEndIf, kKindElse, kKindElseIf, nesting)));
            EndStatement();
            return;
        }
        // A single-line If: a false condition ends the statement; the
        // statement after Then is a level deeper in the line.
        m_statementEnd->Jumps.push_back(EmitJump(kIfThen));
        if (nesting + 1 > kMaxLineNesting + 1) {
            EmitError(kErrorLineNestedTooDeep, Token(at).Column);
            return;
        }
        CompileStatement(at, nesting + 1);
    }, fusion);
}

void ScriptCompiler::CompileElseIfTest(int nesting)
{
    // As the If's walk meets it: the condition, which Then must follow.
    Fusion fusion;
    fusion.What = Fusion::kTruth;
    fusion.TruthAt = Fusion::kAtThen;
    CompileExpression(1, m_tokens.GetCount(), nesting + 1, -1, [&](int end) {
        ScriptToken& then = Token(end);
        if (!then.IsKeyword(kKeywordThen)) {
            EmitError(kErrorThenMissing, then.Column);
            return;
        }
        Emit(kBranchTruth);
        EndStatement();
    }, fusion);
}

void ScriptCompiler::CompileCaseTest(int nesting)
{
    // "Case Else" always holds; any other Case holds when its condition does.
    if (Token(1).IsKeyword(kKeywordElse)) {
        if (!EndsLine(2))
            return;
        CEngineVariant truth;
        truth.SetInt(1);
        EmitConstant(truth);
        Emit(kBranchTruth);
        EndStatement();
        return;
    }
    Fusion fusion;
    fusion.What = Fusion::kTruth;
    CompileExpression(1, m_tokens.GetCount(), nesting + 1, -1, [&](int end) {
        if (!EndsLine(end))
            return;
        Emit(kBranchTruth);
        EndStatement();
    }, fusion);
}

void ScriptCompiler::CompileFor(int index, int nesting)
{
    // For $v = start To end [Step step]: the start is assigned before the
    // rest is read; the block's Next is found once the line is read.
    ScriptToken& variable = Token(index + 1);
    if (!variable.Is(kTokenVariable)) {
        EmitError(kErrorForBadlyFormatted, variable.Column);
        return;
    }
    if (!Token(index + 2).Is(kTokenEqual)) {
        EmitError(kErrorForBadlyFormatted, Token(index + 2).Column);
        return;
    }
    const int variableIndex = index + 1;
    Emit(kForDeclare);
    EmitVariable(variable);
    Word(static_cast<uint32_t>(variable.Column));
    const int count = m_tokens.GetCount();
    Memo memo;
    auto finish = [&, variableIndex](int at) {
        if (Reuse(memo, at, 3) || !EndsLine(at))
            return;
        Emit(kFor);
        EmitVariable(Token(variableIndex));
        Word(static_cast<uint32_t>(WalkBlock(m_line, kKindFor, kKindNext, kKindOther, kKindOther, nesting)));
        EndStatement();
    };
    CompileExpression(index + 3, count, nesting + 1, -1, [&, variableIndex](int afterStart) {
        if (Reuse(memo, afterStart, 1))
            return;
        Emit(kForStart);
        EmitVariable(Token(variableIndex));
        ScriptToken& to = Token(afterStart);
        if (!to.IsKeyword(kKeywordTo)) {
            EmitError(kErrorForBadlyFormatted, to.Column);
            return;
        }
        CompileExpression(afterStart + 1, count, nesting + 1, -1, [&](int afterLimit) {
            if (Reuse(memo, afterLimit, 2))
                return;
            if (Token(afterLimit).IsKeyword(kKeywordStep)) {
                CompileExpression(afterLimit + 1, count, nesting + 1, -1, finish);
                return;
            }
            CEngineVariant one;
            one.SetInt(1);
            EmitConstant(one);
            finish(afterLimit);
        });
    });
}

void ScriptCompiler::CompileExitLoop(int index, int nesting)
{
    // Blocks a Goto left go first; then the count (1 without one).
    Emit(kDropAbandoned);
    const int at = index + 1;
    if (Token(at).Is(kTokenEndOfLine)) {
        CEngineVariant one;
        one.SetInt(1);
        EmitConstant(one);
        Emit(kExitLoop);
        EndStatement();
        return;
    }
    CompileExpression(at, m_tokens.GetCount(), nesting + 1, -1, [&](int end) {
        if (!EndsLine(end))
            return;
        Emit(kExitLoop);
        EndStatement();
    });
}

void ScriptCompiler::CompileReturnOrExit(int index, int nesting, bool exit)
{
    // Return [value] and Exit [code]; Exit's code is taken before the end of
    // the line is checked, Return's value only after.
    const int at = index + 1;
    if (Token(at).Is(kTokenEndOfLine)) {
        Emit(exit ? kExit : kReturnNothing);
        EndStatement();
        return;
    }
    // A Return's value on numbers goes straight into the level's return value.
    Fusion fusion;
    if (!exit)
        fusion.What = Fusion::kReturn;
    CompileExpression(at, m_tokens.GetCount(), nesting + 1, -1, [&, exit](int end) {
        if (exit)
            Emit(kExitCode);
        if (!EndsLine(end))
            return;
        Emit(exit ? kExit : kReturn);
        EndStatement();
    }, fusion);
}

void ScriptCompiler::CompileLabel(int index, bool jump)
{
    // TAG $name labels a line; GOTO $name goes on after it. The label is the
    // line's text after the keyword.
    ScriptToken& keyword = Token(index);
    std::string label;
    if (!TagTable::ReadLabel(m_input.Lines.GetLine(m_line), keyword.Column, jump ? 4 : 3, label)) {
        EmitError(kErrorUnparsableLine, keyword.Column);
        return;
    }
    if (jump) {
        auto found = m_labels.find(label);
        if (found == m_labels.end()) {
            found = m_labels.emplace(label, static_cast<uint32_t>(m_script.Labels.size())).first;
            m_script.Labels.push_back(label);
        }
        Emit(kGoto, found->second);
    }
    EndStatement();
}

void ScriptCompiler::CompileAssignment(int index, int nesting)
{
    // $v = e, or $v[i]... = e. A variable not declared yet is declared (or
    // refused) first; an element is chosen before the right side runs and
    // chosen again after it (a function on the right may change the array).
    ScriptToken& variable = Token(index);
    const int column = variable.Column;
    const bool subscripted = Token(index + 1).Is(kTokenLeftBracket);
    Emit(kDeclareForAssign, subscripted ? 1u : 0u);
    EmitVariable(variable);
    Word(static_cast<uint32_t>(column));
    if (!subscripted) {
        ScriptToken& equals = Token(index + 1);
        if (!equals.Is(kTokenEqual)) {
            EmitError(kErrorExpectedEquals, equals.Column);
            return;
        }
        CompileRightSide(index + 2, nesting, index, false, 0);
        return;
    }
    // Subscripts of anything but an array: the "[" is where "=" belongs.
    Emit(kJumpIfNotArray);
    EmitVariable(variable);
    const int notArray = Here();
    Word(0);
    Memo memo;
    CompileSubscripts(index + 1, m_tokens.GetCount(), nesting, 0, memo, [&, index, column](int count, int end) {
        Emit(kCheckElement, static_cast<uint32_t>(count));
        EmitVariable(Token(index));
        Word(static_cast<uint32_t>(column));
        ScriptToken& equals = Token(end);
        if (!equals.Is(kTokenEqual)) {
            EmitError(kErrorExpectedEquals, equals.Column);
            return;
        }
        CompileRightSide(end + 1, nesting, index, true, count);
    });
    Patch(notArray, Here());
    EmitError(kErrorExpectedEquals, Token(index + 1).Column);
}

void ScriptCompiler::CompileRightSide(int at, int nesting, int variable, bool element, int subscripts)
{
    if (!element && m_input.FastPaths)
        CompileAppendInPlace(at, nesting, variable);
    const int column = Token(variable).Column;
    // A plain variable takes its value straight from the number path.
    Fusion fusion;
    if (!element) {
        fusion.What = Fusion::kStore;
        fusion.Variable = variable;
    }
    CompileExpression(at, m_tokens.GetCount(), nesting + 1, -1, [&, element, subscripts, column](int end) {
        if (!EndsLine(end))
            return;
        Emit(element ? kStoreElement : kStore, static_cast<uint32_t>(subscripts));
        EmitVariable(Token(variable));
        Word(static_cast<uint32_t>(column));
        EndStatement();
    }, fusion);
}

void ScriptCompiler::CompileAppendInPlace(int at, int nesting, int variable)
{
    // "$s = $s & ..." builds a string piece by piece. Evaluated as written it
    // copies the whole string on every append; when the rest of the line
    // only reads (literals, macros, plain variables, arithmetic, "&" and
    // brackets) and, as it runs, its variables are declared and no arrays
    // and $s is a string or a number, appending the rest's text in place
    // gives the same string. Otherwise the general code below runs.
    ScriptToken& same = Token(at);
    if (!same.Is(kTokenVariable) || !Token(at + 1).Is(kTokenConcatenate) ||
        NameOf(same) != NameOf(Token(variable)))
        return;
    // The rest must be well formed, so that no error of the evaluator's own
    // could differ from the one the whole expression would give.
    std::vector<int> reads;
    bool operandNext = true;
    int depth = 0;
    for (int i = at + 2;; ++i) {
        ScriptToken& token = Token(i);
        if (operandNext) {
            if (token.Is(kTokenLiteral) || token.Is(kTokenMacro)) {
                operandNext = false;
            } else if (token.Is(kTokenVariable)) {
                if (Token(i + 1).Is(kTokenLeftBracket))
                    return;
                reads.push_back(i);
                operandNext = false;
            } else if (token.Is(kTokenLeftParen)) {
                ++depth;
            } else if (!token.Is(kTokenMinus)) {
                return;
            }
        } else if (token.Is(kTokenPlus) || token.Is(kTokenMinus) || token.Is(kTokenMultiply) ||
                   token.Is(kTokenDivide) || token.Is(kTokenPower) || token.Is(kTokenConcatenate)) {
            operandNext = true;
        } else if (token.Is(kTokenRightParen) && depth > 0) {
            --depth;
        } else if (token.Is(kTokenEndOfLine) && depth == 0) {
            break;
        } else {
            return;
        }
    }
    Emit(kAppendInPlace);
    EmitVariable(Token(variable));
    Word(static_cast<uint32_t>(reads.size()));
    for (int read : reads)
        EmitVariable(Token(read));
    const int general = Here();
    Word(0);
    // The evaluator's own errors of the rest point where the whole right
    // side starts.
    CompileExpression(at + 2, m_tokens.GetCount(), nesting + 1, same.Column, [&, variable](int) {
        Emit(kAppendTail);
        EmitVariable(Token(variable));
        EndStatement();
    });
    Patch(general, Here());
}

void ScriptCompiler::CompileDim(int index, int nesting, int scope, bool reDim)
{
    Memo memo;
    m_dimMemo = &memo;
    CompileDimItem(index, nesting, scope, reDim);
    m_dimMemo = nullptr;
}

void ScriptCompiler::CompileDimItem(int at, int nesting, int scope, bool reDim)
{
    // Each item: $v, $v[n]..., or $v = e; a variable not in the scope yet is
    // declared there first, holding the empty string.
    if (Reuse(*m_dimMemo, at, -1) || OutOfStack())
        return;
    ScriptToken& variable = Token(at);
    if (!variable.Is(kTokenVariable)) {
        EmitError(kErrorNoDimVariable, Token(at - 1).Column);
        return;
    }
    Emit(kDeclareScoped, static_cast<uint32_t>(scope));
    EmitVariable(variable);
    const int next = at + 1;
    if (Token(next).Is(kTokenLeftBracket)) {
        CompileDimSizes(next, nesting, 0, at, scope, reDim);
        return;
    }
    if (!Token(next).Is(kTokenEqual)) {
        CompileDimAfter(next, nesting, scope, reDim);
        return;
    }
    // A failing expression is reported, and then once more as the Dim's own
    // error at the expression's first token.
    const int expressionColumn = Token(next + 1).Column;
    const int failed = EmitJump(kSetCatch);
    CompileExpression(next + 1, m_tokens.GetCount(), nesting + 1, -1, [&, at, scope, reDim](int end) {
        Emit(kClearCatch);
        Emit(kStoreScoped, static_cast<uint32_t>(scope));
        EmitVariable(Token(at));
        CompileDimAfter(end, nesting, scope, reDim);
    });
    Patch(failed, Here());
    EmitError(kErrorInExpression, expressionColumn);
}

void ScriptCompiler::CompileDimSizes(int at, int nesting, int count, int variable, int scope, bool reDim)
{
    // [n] after [n]: each size an expression of at least 1, at most 64 of them.
    if (Reuse(*m_dimMemo, at, count))
        return;
    if (!Token(at).Is(kTokenLeftBracket)) {
        Emit(kMakeArray, static_cast<uint32_t>(count));
        EmitVariable(Token(variable));
        Word(static_cast<uint32_t>(scope) | (reDim ? 1u : 0u) << 8);
        Word(static_cast<uint32_t>(Token(variable).Column));
        CompileDimAfter(at, nesting, scope, reDim);
        return;
    }
    const int bracketColumn = Token(at).Column;
    CompileExpression(at + 1, m_tokens.GetCount(), nesting + 1, -1,
                      [&, count, variable, scope, reDim, bracketColumn](int end) {
                          if (!Token(end).Is(kTokenRightBracket)) {
                              EmitError(kErrorBadSubscript, bracketColumn);
                              return;
                          }
                          Emit(kDimSize);
                          Word(static_cast<uint32_t>(bracketColumn));
                          if (count == kMaxArrayDimensions) {
                              EmitError(kErrorTooManySubscripts, bracketColumn);
                              return;
                          }
                          CompileDimSizes(end + 1, nesting, count + 1, variable, scope, reDim);
                      });
}

void ScriptCompiler::CompileDimAfter(int at, int nesting, int scope, bool reDim)
{
    // The line ends, or a "," brings the next item.
    if (Reuse(*m_dimMemo, at, -2))
        return;
    ScriptToken& after = Token(at);
    if (after.Is(kTokenEndOfLine)) {
        EndStatement();
        return;
    }
    if (!after.Is(kTokenComma)) {
        EmitError(kErrorBadSubscript, after.Column);
        return;
    }
    CompileDimItem(at + 1, nesting, scope, reDim);
}

int ScriptCompiler::WalkBlock(int openLine, LineKind open, LineKind close, LineKind branch, LineKind otherBranch,
                              int nesting)
{
    // The scan from the opening line: blocks of the same kind nest; the
    // closing line of this one ends the scan; the branches at its own level
    // are kept in order (an If's after an Else is the scan's end, reported).
    const std::tuple<int, int, int> key(openLine, open, nesting);
    auto found = m_walks.find(key);
    if (found != m_walks.end())
        return found->second;
    BlockWalk walk;
    walk.FirstBranch = static_cast<int>(m_script.Branches.size());
    const int count = m_input.Lines.GetLineCount();
    int depth = 0;
    bool sawElse = false;
    for (int line = openLine + 1; line <= count; ++line) {
        const LineKind kind = m_script.KindOf(line);
        if (kind == kKindBroken) {
            walk.Broken = line;
            break;
        }
        if (kind == open) {
            ++depth;
        } else if (kind == close) {
            if (depth-- == 0) {
                walk.End = line;
                break;
            }
        } else if (depth == 0 && (kind == branch || kind == otherBranch) && branch != kKindOther) {
            if (sawElse) {
                walk.ElseBefore = walk.BranchCount;
            }
            const bool isElse = kind == kKindElse;
            auto text = m_textAfterElse.find(line);
            m_script.Branches.push_back(
                BlockBranch{line, isElse, isElse && text != m_textAfterElse.end() ? text->second : -1, nullptr});
            if (!isElse)
                m_pendingTests.push_back({static_cast<int>(m_script.Branches.size()) - 1, line, nesting});
            ++walk.BranchCount;
            if (walk.ElseBefore >= 0)
                break;
            sawElse = isElse;
        }
    }
    const int index = static_cast<int>(m_script.Walks.size());
    m_script.Walks.push_back(walk);
    m_walks.emplace(key, index);
    return index;
}
