// Readying a loaded script to run: its user functions registered and their
// calls checked, its lines compiled.
#include "engine/ScriptEngine.h"

#include "engine/Compiler.h"
#include "engine/Random.h"
#include "engine/ScriptFile.h"

#include <string.h>

int CPandrel_Script::PrepareLoadedScript(const char* fileName)
{
    // Nothing of a script prepared before may reach into this one: its
    // functions, tags, Adlib function and run form all go.
    m_userFunctions.Clear();
    m_tags.Clear();
    m_runLoop.ForgetScript();
    m_codeLines = 0;

    if (RegisterFunctions() != 0)
        return 1;
    if (VerifyFunctionCalls() != 0)
        return 1;
    CompileScript();

    // The @macros of the script's name, full path and folder.
    char full[MAX_PATH];
    char* namePart = nullptr;
    DWORD length = GetFullPathNameA(fileName ? fileName : "", sizeof full, full, &namePart);
    if (length == 0 || length >= sizeof full) {
        full[0] = '\0';
        namePart = nullptr;
    }
    m_scriptFullPath.Assign(full);
    m_scriptName.Assign(namePart ? namePart : "");
    const char* lastSlash = strrchr(full, '\\');
    m_scriptDir.Assign(full, lastSlash ? static_cast<int>(lastSlash - full) : 0);

    SeedRandom();
    StopFlag = 0;
    return 0;
}

void CPandrel_Script::CompileScript()
{
    const CompilerInput input{m_lines, m_userFunctions, m_variables.Names(), m_builtins, m_builtinCount, m_fastPaths,
                              m_currentLine};
    ScriptCompiler(m_code, input).CompileScript();
    m_codeLines = m_lines.GetGeneration();
    m_codeNames = m_variables.GetNamesGeneration();
}

bool CPandrel_Script::CodeIsCurrent() const
{
    return m_codeLines == m_lines.GetGeneration() && m_codeNames == m_variables.GetNamesGeneration();
}

const FrameLayout* CPandrel_Script::LayoutOfLine(int line) const
{
    for (const CompiledFunction& function : m_code.Functions)
        if (function.FirstLine < line && line <= function.Entry->LastLine)
            return m_code.LayoutAt(static_cast<uint32_t>(function.Layout));
    return nullptr;
}

int CPandrel_Script::Tokenise(const char* line, TokenList& tokens)
{
    return m_lexer.Tokenise(line, tokens, m_expandEnvStrings == 1);
}

void CPandrel_Script::ExpandLiteral(const CEngineVariant& literal, CEngineVariant& value)
{
    CEngineVariant text(literal);
    CEngineString expanded;
    expanded.Assign(text.GetString(), text.GetStringLength());
    m_lexer.ExpandEnvironmentText(expanded);
    value.SetString(expanded.GetText(), expanded.GetLength());
}

void CPandrel_Script::ReportResolutionFault(int)
{
    ++m_resolutionFaults;
}
