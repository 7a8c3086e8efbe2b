#include "engine/ScriptErrorTexts.h"

#include "engine/EngineLimits.h"

namespace {

const char* const kTexts[kScriptErrorCount] = {
    "Unable to parse line.",
    "Badly formated variable or macro.",
    "String missing closing quote.",
    "Badly formatted \"Func\" statement.",
    "Duplicate function name.",
    "Badly formatted Func statement.",
    "Func statement has no matching EndFunc.",
    "Unknown function name.",
    "Illegal text at the end of statement (one statement per line).",
    "Invalid keyword at the start of this line.",
    "You must DIM an array before you can assign to it.",
    "Expected a = operator in assignment statement.",
    "No variable given for \"Dim\", \"Local\" or \"Global\" statement.",
    "Too many subscripts used for an array - 64 is the maximum.",
    "Unable to allocate array - maximum total size is 16777216 elements.",
    "If statements must have a Then keyword.",
    "Too many Else statements for matching If statement.",
    "\"ExitLoop/ContinueLoop\" statements only valid from inside a For/Do/While loop.",
    "\"For\" statement is badly formatted.\n\nShould be:\n\nFor $varname = nn To nn [Step nn]",
    "\"If\" statement has no matching \"EndIf\" statement.",
    "\"ElseIf\" statement with no matching \"If\" statement.",
    "\"Else\" statement with no matching \"If\" statement.",
    "\"While\" statement has no matching \"Wend\" statement.",
    "\"Wend\" statement with no matching \"While\" statement.",
    "\"Do\" statement has no matching \"Until\" statement.",
    "\"Until\" statement with no matching \"Do\" statement.",
    "\"For\" statement has no matching \"Next\" statement.",
    "\"Next\" statement with no matching \"For\" statement.",
    "\"Select\" statement is missing \"EndSelect\" or \"Case\" statement.",
    "\"Case\" statement with no matching \"Select\" statement.",
    "Variable used without being declared.",
    "Subscript used with non-Array variable.",
    "Array variable subscript badly formatted.",
    "Array variable has incorrect number of subscripts or subscript dimension range exceeded.",
    "Unknown macro.",
    "Error in expression.",
    "Unbalanced brackets in expression.",
    "Missing right bracket ')' in expression.",
    "Error parsing function call.",
    "Incorrect number of parameters in function call.",
    "Expected a variable in user function call.",
    "Too many levels of calls, subscripts and Ifs nested in one line - 32 is the maximum.",
    "Recursion level has been exceeded - Brenvik Kestrune will quit to prevent stack overflow.",
    "Unknown option or bad parameter specified.",
    "Not enough memory to run the script.",
};

static_assert(kMaxLineNesting == 32 && kMaxNestingDepth == 384, "the messages name the limits");

}  // namespace

const char* ScriptErrorText(ScriptError error)
{
    return error < kScriptErrorCount ? kTexts[error] : "";
}
