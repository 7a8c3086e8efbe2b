// CPandrel_Script: the script interpreter. One process-wide instance,
// g_ScriptEngine, runs the lines of the line store it is given (the
// process's g_ScriptFile) on the UI thread. It puts the stages together:
// the lexer (Lexer.h), the compiler and the run form of the lines
// (Compiler.h, ScriptCode.h), the machine that runs a line (Machine.h), the
// variables (VariableScopes.h), the tags (Tags.h); and it holds the run
// loop with its waits and polls, the run state, the run options of the
// language, the builtin table and the user functions. The state that the
// builtin families share (key sender, window search, hot keys and Adlib,
// open files, mouse and pixel options) is in its BuiltinContext
// (engine/builtins/BuiltinContext.h), which handlers receive.
#pragma once

#include "engine/BuiltinTable.h"
#include "engine/EngineLimits.h"
#include "engine/EngineString.h"
#include "engine/EngineVariant.h"
#include "engine/Lexer.h"
#include "engine/Machine.h"
#include "engine/ScriptCode.h"
#include "engine/ScriptErrorTexts.h"
#include "engine/ScriptFile.h"
#include "engine/Tags.h"
#include "engine/Tokens.h"
#include "engine/UserFunctionList.h"
#include "engine/VariableScopes.h"
#include "engine/VariantList.h"
#include "engine/builtins/BuiltinContext.h"
#include "framework/Framework.h"
#include "macro/HalvaneInfo.h"

#include <functional>

enum
{
    // The message queue is emptied at least this many ticks apart while lines run.
    kPumpIntervalTicks = 5,
    kHotKeyRingSize = 64
};

// Beside the engine: script hot-key ids on their way to the run loop, and
// the flag of a WAITLONG in progress (cleared by its timer thread).
extern int g_HotKeyRing[kHotKeyRingSize];
extern int g_HotKeyRingWritePosition;
extern volatile BYTE g_LongWaitActive;

// How often and how far apart a line bound to a recorded window looks for it
// before the run gives up (the tests shorten the wait).
struct WindowBindingRetries
{
    int Tries = 40;                 // for each bound line
    int TriesAfterLaunch = 600;     // the first one after the script started a program
    DWORD IntervalMs = 500;
};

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
    // restored: Call, Adlib and hot keys. `keepScope` opens a scope for the
    // level; @error comes back as it was only with `restoreError`. The level
    // starts with `initialReturn` as its return value, which lands in
    // `returned` when given. Execute's result.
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
    // Presets the result to 1 and @error to 0 and calls the builtin's handler.
    int CallBuiltinByIndex(int index, CVariantList& args, CEngineVariant& result);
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
    BuiltinContext& Context() { return m_context; }

    // Handlers of the engine's own builtins (bound in EngineBuiltins.cpp).
    int BuiltinOpt(CVariantList& args, CEngineVariant& result);
    int BuiltinDelay(CVariantList& args, CEngineVariant& result);
    int BuiltinSetError(CVariantList& args, CEngineVariant& result);

    // State the application and the tests look at
    int GetRunState() const { return m_runState; }
    // Whether an error ended the last top-level run: a script error (running
    // out of memory among them) or the give-up on a recorded window. A caller
    // that repeats the run stops repeating it then.
    bool LastRunEndedByError() const { return m_runEndedByError != 0; }
    void SetRunState(int state) { m_runState = state; }
    int GetCurrentLine() const { return m_currentLine; }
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
    struct RunStatistics
    {
        long long LinesRun = 0;       // statements executed
        long long Pumps = 0;          // times the message queue was emptied
        double PumpSeconds = 0.0;     // time spent doing that
    };
    const RunStatistics& GetRunStatistics() const { return m_statistics; }
    // The bytes the run form of the prepared lines takes.
    size_t GetCompiledBytes() const { return m_code.GetBytes(); }

    // Kills WAITLONG's timer event and ends its timer period, once: when the
    // run loop sees the wait over, or when the run ends first.
    void EndLongWaitTimer();

private:
    // The test host's window into the engine (tests/host/EngineAccess.h).
    friend class CPandrel_ScriptTestAccess;
    // The context passes the engine's services on to the builtins.
    friend class BuiltinContext;
    // The machine runs lines in the engine's state.
    friend class ScriptMachine;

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

    // Run loop parts (RunLoop.cpp).
    void PumpMessages();
    // Empties the message queue when a wait is going on or the clock has
    // moved on since the last time.
    void PumpIfDue(bool waiting);
    // Its parts: a turn that does not wait and finds the tick count where it
    // was and the batch of turns between clock reads not over; and the rest,
    // which reads the clock or empties the queue.
    bool TurnIsQuiet()
    {
        return GetTickCount() - m_lastPumpTick < kPumpIntervalTicks && --m_turnsBeforeClockRead > 0;
    }
    void PumpUnlessEarly(bool waiting);
    // A turn has nothing to poll: the run goes on, with no wait, script hot
    // key, Adlib function or stop pending.
    bool NothingToPoll()
    {
        return m_runState == kRunStateRunning && !StopFlag && !m_context.Callbacks().Adlib.Enabled &&
               !g_LongWaitActive && !m_longWaitEvent && m_hotKeyReadPosition == g_HotKeyRingWritePosition;
    }
    // NothingToPoll for a turn that runs a compiled line, no window bound to
    // it: the run state and the stop flag are read each time, the rest
    // (long waits, script hot keys, Adlib, bound windows) only after the
    // message pump or a builtin that starts an Adlib or a long wait
    // (BuiltinContext::PollsChanged), the only ways they change while lines
    // run; those clear m_pollsSettled.
    bool TurnPollsNothing()
    {
        static_assert(kRunStateRunning == 0, "one test reads the run state and the stop flag");
        return !(m_runState | StopFlag) && (m_pollsSettled || SettlePolls());
    }
    bool SettlePolls()
    {
        m_pollsSettled = NothingToPoll() && !UseHalvane;
        return m_pollsSettled;
    }
    void UnsettlePolls() { m_pollsSettled = 0; }
    // The lines of a level from `line` on, turn after turn, until it
    // returns (false) or the run stops (true); the loop of Execute.
    bool RunTurns(int line, bool waitLoop);
    // Opens a nested level: false, after the report, past the nesting limit.
    bool EnterNestedLevel()
    {
        if (m_nestingDepth >= kMaxNestingDepth)
            return RefuseNestedLevel();
        ++m_nestingDepth;
        return true;
    }
    bool RefuseNestedLevel();
    // Execute(line, 0): a level that a call opens.
    int RunNestedLevel(int line);
    // A nested level with the caller's context saved and restored, its
    // Return writing into `returned`: what every kind of call shares.
    int RunLevel(int line, bool restoreError, CEngineVariant& returned, int initialReturn);
    void StartTopLevelRun();
    // Execute and PrepareScript without the guard against running out of
    // memory (OutOfMemory.cpp), which the outermost call puts around them.
    int ExecuteLevel(int startLine, int topLevel);
    int PrepareLoadedScript(const char* fileName);
    // After a run that memory ran out in: what the unwinding left of the
    // run goes (its open levels, blocks and variables), as a run that
    // ended would leave it.
    void AbandonRun();
    // A WM_QUIT the pump took goes back to the queue as a level ends.
    void PassQuitOn();
    // A turn of the run loop (Execute) in full: the pump unless
    // `pumpChecked`, the polls, the window binding, then the line at `line`.
    // False when the run stops.
    bool Turn(int& line, bool waitLoop, bool pumpChecked);
    // Runs the line at `position`; one that has no run form is read again,
    // which reports its error.
    void RunLine(int position, int& nextLine);
    // The end of a top-level run: the script's hot keys are unregistered and
    // their pending presses dropped.
    void EndTopLevelRun();
    // Ends a WAITLONG still in progress.
    void CancelLongWait();
    // A WM_HOTKEY with no window whose id is a script hot-key slot goes into
    // the hot-key ring; true when `message` was one.
    bool RouteScriptHotKey(const MSG& message);

    // Per-turn polls (WaitPolls.cpp).
    bool PollWaitState();
    bool PollHotKeyRing();
    bool PollAdlib();
    bool PollRunWait();
    bool PollRecordedWindowWait();
    bool PollWindowWait();
    bool PollProcessWait();
    // Runs a user function by name for the hot keys and Adlib, its bound
    // lines with a window wait of their own, and the window that "last"
    // names as it was afterwards: false when there is no such function.
    bool RunCallback(const char* functionName);

    // Window-bound lines (automation/WindowBinding.cpp).
    bool BindLineWindow(int position);
    bool FindRecordedWindow();
    void GiveUpRecordedWindow();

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

    int m_hotKeyReadPosition = 0;    // next hot-key ring entry to take

    const BuiltinEntry* m_builtins = nullptr;
    int m_builtinCount = 0;

    // The wait for a line's recorded window: the script's own, or that of
    // the hot-key or Adlib function that runs (RunCallback).
    WindowBindingWait m_scriptBinding;
    WindowBindingWait* m_binding = &m_scriptBinding;
    WindowBindingRetries m_bindingRetries;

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
    DWORD m_lastPumpTick = 0;        // when the queue was last emptied
    LONGLONG m_lastPumpCounter = 0;
    int m_turnsPerClockRead = 32;    // the batch of turns between clock reads; it adapts
    int m_turnsBeforeClockRead = 32; // what is left of the batch
    LONGLONG m_lastClockRead = 0;
    RunStatistics m_statistics;
    BYTE m_quitPending = 0;          // the pump took a WM_QUIT from the queue
    BYTE m_pollsSettled = 0;         // TurnPollsNothing: nothing was there to poll when last looked
    int m_quitCode = 0;
    volatile LONG m_longWaitEvent = 0;   // WAITLONG's timer event and period
    UINT m_longWaitPeriod = 0;

    // The builtins' context and the state it holds.
    BuiltinContext m_context{*this};
};

inline bool CPandrel_Script::RunTurns(int line, bool waitLoop)
{
    while (!m_returnFlag) {
        // Most turns run a compiled line, with nothing to poll and the pump
        // not due.
        bool pumpChecked = false;
        if (!waitLoop && TurnPollsNothing()) {
            pumpChecked = true;
            if (TurnIsQuiet()) {
                if (m_code.EntryOf(line)) {
                    const int end = m_machine.RunLines(line);
                    if (end == ScriptMachine::kLookAgain)
                        continue;
                    if (end == ScriptMachine::kPumpDue)
                        PumpUnlessEarly(false);
                }
            } else {
                PumpUnlessEarly(false);
            }
        }
        if (!Turn(line, waitLoop, pumpChecked))
            return true;
    }
    return false;
}

// A level that a call opens, and the context around it: every call of a
// user function takes this way (inline, as recursion pays for each frame).
inline int CPandrel_Script::RunNestedLevel(int line)
{
    m_runState = kRunStateRunning;
    if (!EnterNestedLevel())
        return 1;
    m_returnFlag = 0;
    if (!m_tags.Holds(m_lines.GetGeneration(), line))
        m_tags.Register(m_lines, line);
    if (!RunTurns(line, false))
        m_returnFlag = 0;
    --m_nestingDepth;
    if (m_quitPending)
        PassQuitOn();
    return 0;
}

inline int CPandrel_Script::RunLevel(int line, bool restoreError, CEngineVariant& returned, int initialReturn)
{
    const int currentLine = m_currentLine;
    const int error = m_error;
    const unsigned blockPushes = BlockStack::GetPushes();
    // The caller's own return value is untouched by what the level does.
    CEngineVariant* const callerReturn = m_returnValue;
    m_returnValue = &returned;
    returned.SetInt(initialReturn);

    const int status = RunNestedLevel(line);

    m_returnValue = callerReturn;
    if (BlockStack::GetPushes() != blockPushes)
        m_machine.DropBlocksAbove(m_nestingDepth);
    m_currentLine = currentLine;
    if (restoreError)
        m_error = error;
    return status;
}

extern CPandrel_Script g_ScriptEngine;

// Opt("TrayIconDebug"): kept for Opt only.
extern BYTE g_TrayIconDebug;
// The exit code that the script's Exit statement gave, 0 until then.
extern int g_ScriptExitCode;
