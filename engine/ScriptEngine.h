// CPandrel_Script: the script interpreter. One process-wide instance,
// g_ScriptEngine, runs the lines of the line store it is given (the
// process's g_ScriptFile) on the UI thread. It puts the stages together:
// the lexer (Lexer.h), the compiler and the run form of the lines
// (Compiler.h, ScriptCode.h), the machine that runs a line (Machine.h), the
// variables (VariableScopes.h), the tags (Tags.h), the run loop with its
// waits and polls (RunLoop.h); and it holds the run's state, the run
// options of the language, the builtin table and the user functions. The
// state that the builtin families share (key sender, window search, open
// files, mouse and pixel options) is in its BuiltinContext
// (engine/builtins/BuiltinContext.h), which handlers receive.
#pragma once

#include "engine/BuiltinTable.h"
#include "engine/EngineLimits.h"
#include "engine/EngineString.h"
#include "engine/EngineVariant.h"
#include "engine/Lexer.h"
#include "engine/Machine.h"
#include "engine/RunLoop.h"
#include "engine/ScriptCode.h"
#include "engine/ScriptErrorTexts.h"
#include "engine/ScriptFile.h"
#include "engine/Tags.h"
#include "engine/Tokens.h"
#include "engine/UserFunctionList.h"
#include "engine/VariableScopes.h"
#include "engine/VariantList.h"
#include "framework/Framework.h"

#include <functional>
#include <memory>

class BuiltinContext;

class CPandrel_Script : private ScriptErrorReporter
{
public:
    explicit CPandrel_Script(CPandrel_ScriptFile& lines);
    CPandrel_Script(const CPandrel_Script&) = delete;
    CPandrel_Script& operator=(const CPandrel_Script&) = delete;
    virtual ~CPandrel_Script();

    // Running
    // Runs lines from `startLine` (1-based) until the level ends; 0, or 1 when
    // the nesting limit refused the level. A blocking builtin sets its run
    // state and calls Execute(0, 0) as its wait loop. A run that memory
    // runs out in ends with a script error, and the stop flag set.
    int Execute(int startLine, int topLevel);
    // Checks the loaded script and readies the engine to run it: 0, or 1
    // after an error was reported (running out of memory among them).
    int PrepareScript(const char* fileName);
    // Runs a nested level from `line` with the caller's context saved and
    // restored (RunLoop::RunLevel): Call, Adlib and hot keys. `keepScope`
    // opens a scope for the level; @error comes back as it was only with
    // `restoreError`. The level starts with `initialReturn` as its return
    // value, which lands in `returned` when given. Execute's result.
    int CallFunction(int line, bool keepScope, bool restoreError,
                     CEngineVariant* returned = nullptr, int initialReturn = 0);
    // The user function of that name (without regard to case): its Func
    // line, parameter count and EndFunc line. False when there is none.
    bool LookupUserFunction(const char* name, int& firstLine, int& parameterCount, int& lastLine) const;

    // Lexer: one line into tokens, as a run reads it (its strings expand
    // environment variables when Opt("ExpandEnvStrings") is on): 0, or 1
    // after reporting an error.
    int Tokenise(const char* line, TokenList& tokens);

    // Builtins, results and errors
    // Every builtin call starts with @error 0, a call on numbers as well.
    void StartBuiltinCall() { m_error = 0; }
    // Presets the result to 1 and @error to 0 and calls the builtin's handler.
    int CallBuiltinByIndex(int index, CVariantList& args, CEngineVariant& result)
    {
        result.SetInt(1);
        StartBuiltinCall();
        if (index < 0 || index >= m_builtinCount) {
            // Tokens only carry valid indexes; anything else fails like a missing builtin.
            result.SetInt(0);
            m_error = 1;
            return 0;
        }
        return m_builtins[index].Handler(*m_context, args, result);
    }
    const BuiltinEntry& GetBuiltin(int index) const { return m_builtins[index]; }
    int GetBuiltinCount() const { return m_builtinCount; }
    void SetError(int code) { m_error = code; }
    int GetError() const { return m_error; }
    // Reports a script error in the current line in the "Internal Error" box
    // and stops the run. `column` -1: no caret line.
    void ShowScriptError(const CString& message, int column);
    // The same report with a second text (such as a system error text) in
    // place of the caret line.
    void ShowScriptErrorPlain(const CString& message, const char* detail);

    // The context that builtin handlers receive, with the families' state.
    BuiltinContext& Context() { return *m_context; }

    // Opt: the run options (RunOptions.cpp; bound in EngineBuiltins.cpp).
    int BuiltinOpt(CVariantList& args, CEngineVariant& result);

    // State the application and the tests look at
    int GetRunState() const { return m_runState; }
    // Whether an error ended the last top-level run: a script error (running
    // out of memory among them) or the give-up on a recorded window. A caller
    // that repeats the run stops repeating it then.
    bool LastRunEndedByError() const { return m_runEndedByError != 0; }
    void SetRunState(int state) { m_runState = state; }
    void SetCurrentLine(int position) { m_currentLine = position; }
    int GetNestingDepth() const { return m_nestingDepth; }
    const CEngineString& GetScriptName() const { return m_scriptName; }
    const CEngineString& GetScriptFullPath() const { return m_scriptFullPath; }
    const CEngineString& GetScriptDir() const { return m_scriptDir; }

    // Written by the application before each run.
    int UseHalvane = 0;              // bound lines wait for their recorded window
    int UseSimilarWin = 0;           // the window finder may take a similar window
    // Set by the application when the macro's end key is pressed; cleared by
    // PrepareScript.
    BYTE StopFlag = 0;

    // The variables of the running script (tests and the test host read them).
    VariableScopes& GetVariables() { return m_variables; }

    // Counters of the run loop since the last PrepareScript, for benchmarks.
    const RunStatistics& GetRunStatistics() const { return m_runLoop.Statistics(); }
    // The bytes the run form of the prepared lines takes.
    size_t GetCompiledBytes() const { return m_code.GetBytes(); }

private:
    // The test host's window into the engine (tests/host/EngineAccess.h).
    friend class CPandrel_ScriptTestAccess;
    // The context passes the engine's services on to the builtins.
    friend class BuiltinContext;
    // The machine runs lines in the engine's state, and the run loop turns
    // through them.
    friend class ScriptMachine;
    friend class RunLoop;

    // ScriptErrorReporter: the stages' errors, in the current line.
    void Report(ScriptError error, int column) override;

    // Preparation (ScriptPreparation.cpp, UserFunctions.cpp).
    // Offers the lines from `first` on to `visit`, each tokenised for the
    // scan and made the current line (so that an error points at it);
    // `visit` gives the next line to offer, 0 to stop, or -1 after it
    // reported an error. Returns -1 after an error (the lexer's or the
    // visitor's), else 0.
    int ScanLines(int first, const std::function<int(int position, TokenList& tokens)>& visit);
    int RegisterFunctions();
    int VerifyFunctionCalls();
    // Finds the EndFunc of the Func at `funcLine`: its position, the last
    // line when the script ends first, -1 after an error was reported.
    int FindEndFunc(int funcLine);
    // Reads the Func line's parameters: their count, or -1 after an error.
    int CountFuncParameters(TokenList& tokens);
    // Compiles the lines of the store as it is now.
    void CompileScript();
    // Whether the run form holds the lines (and the names) as they are now.
    bool CodeIsCurrent() const;
    // The layout of the function whose body holds `line`, null when none.
    const FrameLayout* LayoutOfLine(int line) const;
    // A string literal of a line run with Opt("ExpandEnvStrings") on, read
    // afresh into `value`.
    void ExpandLiteral(const CEngineVariant& literal, CEngineVariant& value);
    // The debug check (VerifyResolution): a variable found by its slot was
    // not the one its name stands for.
    void ReportResolutionFault(int name);

    // Execute and PrepareScript without the guard against running out of
    // memory (OutOfMemory.cpp), which the outermost call puts around them.
    int PrepareLoadedScript(const char* fileName);
    // After a run that memory ran out in: what the unwinding left of the
    // run goes (its open levels, blocks and variables), as a run that
    // ended would leave it.
    void AbandonRun();

    // Both error reports: the caret line when `column` >= 0, the detail when
    // there is one (ScriptErrors.cpp).
    void ReportScriptError(const CString& message, int column, const char* detail);

    // The engine's state, in declaration order.
    CPandrel_ScriptFile& m_lines;
    CEngineString m_scriptName;
    CEngineString m_scriptFullPath;
    CEngineString m_scriptDir;
    HWND m_toolTip = nullptr;
    int m_nestingDepth = 0;
    int m_currentLine = 0;
    int m_runState = kRunStateRunning;
    BYTE m_runEndedByError = 0;      // since the top-level run began

    // Run options of the language (Opt).
    BYTE m_runErrorsFatal = 1;
    BYTE m_expandEnvStrings = 0;
    BYTE m_mustDeclareVars = 0;
    // For the tests: off, the compiler writes only the general instructions
    // (every fast path off). The machine's VerifyResolution counts here the
    // variables its slots found wrongly.
    bool m_fastPaths = true;
    int m_resolutionFaults = 0;

    UserFunctionList m_userFunctions;
    BYTE m_returnFlag = 0;           // ends the current level at the next turn
    int m_error = 0;                 // @error

    const BuiltinEntry* m_builtins = nullptr;
    int m_builtinCount = 0;

    VariableScopes m_variables;

    // The stages.
    ScriptLexer m_lexer{*this};
    ScriptCode m_code;               // the run form of the lines
    unsigned m_codeLines = 0;        // the line store's state it was compiled from
    unsigned m_codeNames = 0;        // the names' state it was compiled with
    ScriptMachine m_machine{*this};
    TagTable m_tags;

    // Where the running level's Return puts its value: the caller's slot for
    // it, or, outside any call, a value of the engine's own.
    CEngineVariant m_topReturnValue;
    CEngineVariant* m_returnValue = &m_topReturnValue;

    RunLoop m_runLoop{*this};

    // The builtins' context and the state it holds.
    std::unique_ptr<BuiltinContext> m_context;
};

extern CPandrel_Script g_ScriptEngine;

// Opt("TrayIconDebug"): kept for Opt only.
extern BYTE g_TrayIconDebug;
// The exit code that the script's Exit statement gave, 0 until then.
extern int g_ScriptExitCode;
