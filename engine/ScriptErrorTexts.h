// The texts of the script errors that the language itself reports (the
// lexer, the preparation, statements, expressions and calls), in one table.
// The run form of a line names an error by its number; the families'
// own errors stay with their families.
#pragma once

enum ScriptError : unsigned char
{
    // Lexer
    kErrorUnparsableLine,
    kErrorBadVariableOrMacro,
    kErrorMissingQuote,
    // Preparation: user functions
    kErrorBadFuncName,
    kErrorDuplicateFunction,
    kErrorBadFuncStatement,
    kErrorFuncWithoutEndFunc,
    kErrorUnknownFunction,
    // Statements
    kErrorIllegalText,
    kErrorInvalidKeyword,
    kErrorMustDimArray,
    kErrorExpectedEquals,
    kErrorNoDimVariable,
    kErrorTooManySubscripts,
    kErrorArrayTooLarge,
    kErrorThenMissing,
    kErrorTooManyElse,
    kErrorNotInLoop,
    kErrorForBadlyFormatted,
    kErrorIfWithoutEndIf,
    kErrorElseIfWithoutIf,
    kErrorElseWithoutIf,
    kErrorWhileWithoutWend,
    kErrorWendWithoutWhile,
    kErrorDoWithoutUntil,
    kErrorUntilWithoutDo,
    kErrorForWithoutNext,
    kErrorNextWithoutFor,
    kErrorSelectIncomplete,
    kErrorCaseWithoutSelect,
    // Expressions, variables and calls
    kErrorUndeclared,
    kErrorSubscriptOfNonArray,
    kErrorBadSubscript,
    kErrorWrongSubscripts,
    kErrorUnknownMacro,
    kErrorInExpression,
    kErrorUnbalancedBrackets,
    kErrorMissingRightBracket,
    kErrorBadCall,
    kErrorWrongArgumentCount,
    kErrorNotAVariable,
    kErrorLineNestedTooDeep,
    kErrorRecursionTooDeep,
    // Run options
    kErrorUnknownOption,
    // Memory
    kErrorOutOfMemory,
    kScriptErrorCount
};

// The text the report shows for `error`.
const char* ScriptErrorText(ScriptError error);

// Where the stages of the language report a script error: the engine shows
// it with the current line and stops the run. `column` -1: no caret line.
class ScriptErrorReporter
{
public:
    virtual void Report(ScriptError error, int column) = 0;

protected:
    ~ScriptErrorReporter() = default;
};
