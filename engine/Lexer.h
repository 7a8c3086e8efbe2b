// ScriptLexer: one script line into tokens (Tokens.h). Words are keywords,
// builtin names (the builtin table's) or other words, upper-cased; strings
// may expand environment variables (Opt "ExpandEnvStrings").
#pragma once

#include "engine/EngineString.h"
#include "engine/ScriptErrorTexts.h"
#include "engine/Tokens.h"

class ScriptLexer
{
public:
    explicit ScriptLexer(ScriptErrorReporter& errors) : m_errors(errors) {}
    ScriptLexer(const ScriptLexer&) = delete;
    ScriptLexer& operator=(const ScriptLexer&) = delete;

    // Turns one line into tokens ending with an end-of-line token: 0, or 1
    // after reporting an error (the list then holds what was read before it).
    int Tokenise(const char* line, TokenList& tokens, bool expandEnvironment);
    // "%%" becomes "%", "%NAME%" (or "%NAME" at the end) the variable's
    // value, empty when it is not set; the result is kept within 4,095
    // characters. What a string reads as with the expansion on.
    void ExpandEnvironmentText(CEngineString& text);

private:
    bool ScanNumber(const char* line, int& position, ScriptToken& token);
    void ScanWord(const char* line, int& position, ScriptToken& token);
    bool ScanString(const char* line, int& position, ScriptToken& token, bool expandEnvironment);

    ScriptErrorReporter& m_errors;
    // Working texts, kept so that lines are read without allocating.
    CEngineString m_text;
    CEngineString m_expansion;
};
