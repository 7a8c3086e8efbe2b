// The compiler's passes over the script and the writing of code units.
#include "engine/Compiler.h"

#include "engine/ScriptFile.h"
#include "engine/UserFunctionList.h"
#include "engine/support/StackRoom.h"

#include <string.h>

namespace {

// The stack a level of compiling may still take when it begins: far more
// than any one level's frames and the calls they make.
const uintptr_t kStackReserve = 256 * 1024;

// The compiler reads lines only to compile them: a line that does not
// tokenise reports its error when the run reaches it.
class SilentReporter : public ScriptErrorReporter
{
public:
    void Report(ScriptError, int) override {}
};

SilentReporter g_silent;

}  // namespace

ScriptCompiler::ScriptCompiler(ScriptCode& code, const CompilerInput& input)
    : m_script(code), m_input(input), m_stackFloor(EngineSupport::StackFloor()), m_lexer(new ScriptLexer(g_silent))
{
}

ScriptCompiler::~ScriptCompiler() = default;

bool ScriptCompiler::ReadLine(int position, TokenList& tokens)
{
    return m_lexer->Tokenise(m_input.Lines.GetLine(position), tokens, false) == 0;
}

void ScriptCompiler::CompileScript()
{
    const int count = m_input.Lines.GetLineCount();
    m_script.Reset(count);
    m_functionOfLine.assign(static_cast<size_t>(count), -1);
    AddFunctionLayouts();
    m_script.NoteLayouts();
    NoteLines();
    for (int line = 1; line <= count; ++line) {
        m_script.SetEntry(line, CompileLine(line));
        CompilePendingTests();
    }
    m_script.ForgetConstantIndex();
}

void ScriptCompiler::AddFunctionLayouts()
{
    // Each function's layout starts with its parameters, as its Func line
    // declares them (read as the preparation checked them: "(", then
    // variables, each perhaps after ByRef, apart by commas).
    for (POSITION position = m_input.Functions.GetHeadPosition(); position;) {
        const UserFunctionEntry& entry = m_input.Functions.GetNext(position);
        CompiledFunction function;
        function.Entry = &entry;
        function.FirstLine = entry.FirstLine;
        function.Layout = static_cast<int>(m_script.Layouts.size());
        m_script.Layouts.push_back(std::make_unique<FrameLayout>());
        FrameLayout& layout = *m_script.Layouts.back();
        if (ReadLine(entry.FirstLine, m_tokens)) {
            for (int p = 3;; ++p) {
                ScriptToken& parameter = m_tokens.GetToken(p);
                if (parameter.Is(kTokenComma))
                    continue;
                const bool byRef = parameter.IsKeyword(kKeywordByRef);
                if (byRef)
                    ++p;
                ScriptToken& variable = m_tokens.GetToken(p);
                if (!variable.Is(kTokenVariable))
                    break;
                const int before = layout.GetCount();
                function.ParameterSlots.push_back(layout.AddName(NameOf(variable)));
                function.DistinctParameters = function.DistinctParameters && layout.GetCount() > before;
                function.ByRef.push_back(byRef);
                function.AnyByRef = function.AnyByRef || byRef;
            }
        }
        const int index = static_cast<int>(m_script.Functions.size());
        m_functionIndex[&entry] = index;
        for (int line = entry.FirstLine + 1; line <= entry.LastLine && line <= m_input.Lines.GetLineCount(); ++line)
            m_functionOfLine[static_cast<size_t>(line - 1)] = index;
        m_script.Functions.push_back(std::move(function));
    }
}

void ScriptCompiler::NoteLines()
{
    // What block word starts each line, for the scans that find where blocks
    // end; every name a function's lines use gets its slot.
    const int count = m_input.Lines.GetLineCount();
    for (int line = 1; line <= count; ++line) {
        if (!ReadLine(line, m_tokens)) {
            m_script.SetKind(line, kKindBroken);
            continue;
        }
        ScriptToken& first = m_tokens.GetToken(0);
        LineKind kind = kKindOther;
        if (first.Is(kTokenKeyword)) {
            switch (first.Value.GetInt()) {
            case kKeywordIf:
                // Only "If ... Then" with nothing after a Then opens a block.
                for (int i = 0; i + 1 < m_tokens.GetCount(); ++i)
                    if (m_tokens.GetToken(i).IsKeyword(kKeywordThen) && m_tokens.GetToken(i + 1).Is(kTokenEndOfLine))
                        kind = kKindIfBlock;
                break;
            case kKeywordEndIf: kind = kKindEndIf; break;
            case kKeywordElse:
                kind = kKindElse;
                if (!m_tokens.GetToken(1).Is(kTokenEndOfLine))
                    m_textAfterElse[line] = m_tokens.GetToken(1).Column;
                break;
            case kKeywordElseIf: kind = kKindElseIf; break;
            case kKeywordWhile: kind = kKindWhile; break;
            case kKeywordWend: kind = kKindWend; break;
            case kKeywordDo: kind = kKindDo; break;
            case kKeywordUntil: kind = kKindUntil; break;
            case kKeywordFor: kind = kKindFor; break;
            case kKeywordNext: kind = kKindNext; break;
            case kKeywordSelect: kind = kKindSelect; break;
            case kKeywordCase: kind = kKindCase; break;
            case kKeywordEndSelect: kind = kKindEndSelect; break;
            default: break;
            }
        }
        m_script.SetKind(line, kind);
        const int function = m_functionOfLine[static_cast<size_t>(line - 1)];
        if (function >= 0) {
            FrameLayout& layout = *m_script.Layouts[static_cast<size_t>(m_script.Functions[static_cast<size_t>(function)].Layout)];
            for (int i = 0; i < m_tokens.GetCount(); ++i)
                if (m_tokens.GetToken(i).Is(kTokenVariable))
                    layout.AddName(NameOf(m_tokens.GetToken(i)));
        }
    }
}

int ScriptCompiler::HomeOf(int position) const
{
    const int function = static_cast<unsigned>(position - 1) < m_functionOfLine.size()
                             ? m_functionOfLine[static_cast<size_t>(position - 1)] : -1;
    return function >= 0 ? m_script.Functions[static_cast<size_t>(function)].Layout : 0;
}

bool ScriptCompiler::BeginUnit(int position)
{
    if (!ReadLine(position, m_tokens))
        return false;
    m_line = position;
    m_input.CurrentLine = position;
    m_home = HomeOf(position);
    m_code.clear();
    // A line whose text holds "%" may read its strings differently with
    // Opt("ExpandEnvStrings", 1): its string literals are listed in the
    // header, in order, to be read afresh at the start of its run.
    const char* text = m_input.Lines.GetLine(position);
    m_expands = text && strchr(text, '%');
    m_literalOrdinal.assign(static_cast<size_t>(m_tokens.GetCount()), -1);
    m_literals.clear();
    if (m_expands) {
        for (int i = 0; i < m_tokens.GetCount(); ++i) {
            ScriptToken& token = m_tokens.GetToken(i);
            if (token.Is(kTokenLiteral) && token.Value.IsString()) {
                m_literalOrdinal[static_cast<size_t>(i)] = static_cast<int>(m_literals.size());
                m_literals.push_back(m_script.AddConstant(token.Value));
            }
        }
    }
    Emit(kLine, m_expands ? kLineExpands : 0u);
    Word(static_cast<uint32_t>(m_home));
    // Each value on the stack stands for a token read, or for a word's
    // default (a For's step, ExitLoop's count).
    Word(static_cast<uint32_t>(m_tokens.GetCount() + 4));
    if (m_expands) {
        Word(static_cast<uint32_t>(m_literals.size()));
        for (uint32_t literal : m_literals)
            Word(literal);
    }
    m_statementEnd = std::make_unique<Join>();
    return true;
}

const uint32_t* ScriptCompiler::EndUnit()
{
    Bind(*m_statementEnd);
    m_statementEnd.reset();
    Emit(kEnd);
    return m_script.Store(m_code);
}

const uint32_t* ScriptCompiler::CompileLine(int position)
{
    if (!BeginUnit(position))
        return nullptr;
    CompileStatement(0, 0);
    return EndUnit();
}

const uint32_t* ScriptCompiler::CompileBranchTest(int position, int nesting)
{
    if (!BeginUnit(position))
        return nullptr;
    if (m_tokens.GetToken(0).IsKeyword(kKeywordCase))
        CompileCaseTest(nesting);
    else
        CompileElseIfTest(nesting);
    return EndUnit();
}

void ScriptCompiler::CompilePendingTests()
{
    // A branch line's test is compiled once for each nesting its walks meet
    // it at (a block If inside a single-line If is a level deeper).
    while (!m_pendingTests.empty()) {
        const PendingTest pending = m_pendingTests.back();
        m_pendingTests.pop_back();
        const std::pair<int, int> key(pending.Line, pending.Nesting);
        auto found = m_tests.find(key);
        const uint32_t* test = found != m_tests.end() ? found->second : CompileBranchTest(pending.Line, pending.Nesting);
        m_tests[key] = test;
        m_script.Branches[static_cast<size_t>(pending.Branch)].Test = test;
    }
}

ScriptToken& ScriptCompiler::TokenAt(int index, int limit)
{
    // At and beyond the limit the line is taken to end, at the limit's column.
    if (index < limit)
        return m_tokens.GetToken(index);
    m_endToken.Type = kTokenEndOfLine;
    m_endToken.Column = m_tokens.GetToken(limit).Column;
    return m_endToken;
}

int ScriptCompiler::EmitJump(Opcode op)
{
    Emit(op);
    Word(0);
    return Here() - 1;
}

void ScriptCompiler::JumpTo(Join& join)
{
    join.Jumps.push_back(EmitJump());
}

void ScriptCompiler::Bind(Join& join)
{
    // A jump to here as the last instruction written is no jump at all.
    if (!join.Jumps.empty() && join.Jumps.back() == Here() - 1 && OpOf(m_code[static_cast<size_t>(Here() - 2)]) == kJump) {
        join.Jumps.pop_back();
        m_code.resize(m_code.size() - 2);
    }
    for (int word : join.Jumps)
        Patch(word, Here());
    join.Jumps.clear();
}

bool ScriptCompiler::Reuse(Memo& memo, int at, int count)
{
    auto found = memo.Entries.find(std::make_pair(at, count));
    if (found == memo.Entries.end()) {
        memo.Entries.emplace(std::make_pair(at, count), Here());
        return false;
    }
    Emit(kJump);
    Word(static_cast<uint32_t>(found->second));
    return true;
}

void ScriptCompiler::EmitError(ScriptError error, int column)
{
    Emit(kError, error);
    Word(static_cast<uint32_t>(column));
}

bool ScriptCompiler::OutOfStack()
{
    if (EngineSupport::StackRoomAbove(m_stackFloor) > kStackReserve)
        return false;
    EmitError(kErrorOutOfMemory, -1);
    return true;
}

void ScriptCompiler::EmitConstant(const CEngineVariant& value)
{
    const uint32_t constant = m_script.AddConstant(value);
    if (constant <= kMaxImmediate) {
        Emit(kPushConst, constant);
    } else {
        Emit(kPushConstFar);
        Word(constant);
    }
}

void ScriptCompiler::EmitLiteral(int index)
{
    ScriptToken& token = m_tokens.GetToken(index);
    const int ordinal = static_cast<size_t>(index) < m_literalOrdinal.size() ? m_literalOrdinal[static_cast<size_t>(index)]
                                                                              : -1;
    if (ordinal < 0) {
        EmitConstant(token.Value);
        return;
    }
    Emit(kPushText, static_cast<uint32_t>(ordinal));
    Word(m_literals[static_cast<size_t>(ordinal)]);
}

int ScriptCompiler::NameOf(ScriptToken& token)
{
    return m_input.Names.Intern(NameTable::Upper(token.Value.GetString()).c_str());
}

void ScriptCompiler::EmitVariable(ScriptToken& token)
{
    const int name = NameOf(token);
    const int slot = m_home ? m_script.Layouts[static_cast<size_t>(m_home)]->SlotOf(name) : -1;
    Word(static_cast<uint32_t>(slot + 1));
    Word(static_cast<uint32_t>(name));
}
