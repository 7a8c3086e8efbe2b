// User functions: before a script runs, every Func ... EndFunc goes into the
// engine's table, and every call of a user function is checked against it,
// so that a misspelt name stops the script before its first line.
#include "engine/ScriptEngine.h"
#include "engine/ScriptFile.h"

int CPandrel_Script::ScanLines(int first, const std::function<int(int position, TokenList& tokens)>& visit)
{
    // Read as a scan reads them, whatever the run options: without the
    // expansion of environment variables, which changes only the values of
    // strings.
    const int count = m_lines.GetLineCount();
    TokenList tokens;
    for (int position = first; position >= 1 && position <= count;) {
        m_currentLine = position;
        if (m_lexer.Tokenise(m_lines.GetLine(position), tokens, false))
            return -1;
        position = visit(position, tokens);
        if (position < 0)
            return -1;
    }
    return 0;
}

int CPandrel_Script::RegisterFunctions()
{
    auto registerFunc = [this](int position, TokenList& tokens) -> int {
        if (!tokens.GetToken(0).IsKeyword(kKeywordFunc))
            return position + 1;
        ScriptToken& name = tokens.GetToken(1);
        if (!name.Is(kTokenUserFunction)) {
            Report(kErrorBadFuncName, -1);
            return -1;
        }
        if (m_userFunctions.Find(name.Value.GetString())) {
            Report(kErrorDuplicateFunction, -1);
            return -1;
        }
        if (!tokens.GetToken(2).Is(kTokenLeftParen)) {
            Report(kErrorBadFuncStatement, -1);
            return -1;
        }
        const int parameters = CountFuncParameters(tokens);
        if (parameters < 0)
            return -1;
        const int end = FindEndFunc(position);
        if (end < 0)
            return -1;

        UserFunctionEntry entry;
        entry.Name.Assign(name.Value.GetString());
        entry.FirstLine = position;
        entry.ParameterCount = parameters;
        entry.LastLine = end;
        m_userFunctions.Append(entry);
        return end + 1;   // the scan goes on after the EndFunc
    };
    return ScanLines(1, registerFunc) < 0 ? 1 : 0;
}

int CPandrel_Script::CountFuncParameters(TokenList& tokens)
{
    int index = 3;
    int count = 0;
    if (!tokens.GetToken(index).Is(kTokenRightParen)) {
        for (;;) {
            if (tokens.GetToken(index).IsKeyword(kKeywordByRef))
                ++index;
            if (!tokens.GetToken(index).Is(kTokenVariable)) {
                Report(kErrorBadFuncStatement, -1);
                return -1;
            }
            ++count;
            ++index;
            if (tokens.GetToken(index).Is(kTokenRightParen))
                break;
            if (!tokens.GetToken(index).Is(kTokenComma)) {
                Report(kErrorBadFuncStatement, -1);
                return -1;
            }
            ++index;
        }
    }
    if (!tokens.GetToken(index + 1).Is(kTokenEndOfLine)) {
        Report(kErrorIllegalText, -1);
        return -1;
    }
    return count;
}

int CPandrel_Script::FindEndFunc(int funcLine)
{
    int end = m_lines.GetLineCount();   // a Func at the end of the script runs to its last line
    auto findEnd = [&](int position, TokenList& tokens) -> int {
        ScriptToken& first = tokens.GetToken(0);
        if (first.IsKeyword(kKeywordFunc)) {
            m_currentLine = funcLine;
            Report(kErrorFuncWithoutEndFunc, -1);
            return -1;
        }
        if (!first.IsKeyword(kKeywordEndFunc))
            return position + 1;
        end = position;
        return 0;
    };
    if (ScanLines(funcLine + 1, findEnd) < 0)
        return -1;
    m_currentLine = funcLine;
    return end;
}

int CPandrel_Script::VerifyFunctionCalls()
{
    auto verifyCalls = [this](int position, TokenList& tokens) -> int {
        for (int i = 0; i < tokens.GetCount(); ++i) {
            ScriptToken& token = tokens.GetToken(i);
            if (token.Is(kTokenUserFunction) && !m_userFunctions.Find(token.Value.GetString())) {
                Report(kErrorUnknownFunction, token.Column);
                return -1;
            }
        }
        return position + 1;
    };
    return ScanLines(1, verifyCalls) < 0 ? 1 : 0;
}

bool CPandrel_Script::LookupUserFunction(const char* name, int& firstLine, int& parameterCount,
                                         int& lastLine) const
{
    const UserFunctionEntry* entry = m_userFunctions.Find(name);
    if (!entry)
        return false;
    firstLine = entry->FirstLine;
    parameterCount = entry->ParameterCount;
    lastLine = entry->LastLine;
    return true;
}
