// The waits that builtins start and the run loop polls (WaitPolls.cpp): the
// run states, and the record of one wait.
#pragma once

#include "engine/EngineString.h"
#include "engine/EngineVariant.h"
#include "macro/HalvaneInfo.h"

#include <windows.h>

// What the run loop is doing; the waits are states that each turn polls.
enum RunState
{
    kRunStateRunning = 0,
    kRunStateStop = 1,
    kRunStateDelay = 2,
    kRunStateWinWait = 3,
    kRunStateWinWaitClose = 4,
    kRunStateWinWaitActive = 5,
    kRunStateWinWaitNotActive = 6,
    kRunStateRunWait = 7,
    kRunStateWindowBound = 8,     // waiting for a line's recorded window
    kRunStateProcessWait = 9,
    kRunStateProcessWaitClose = 10
};

// One wait's record: when it began and how long it may take, what it waits
// for, and what the builtin returns when it ends. Each wait has its own, on
// the stack of the builtin that waits (BuiltinContext::EnterWait), so that a
// script hot key or Adlib function that runs during the wait, and uses the
// same builtins, leaves it as it was.
struct WaitState
{
    DWORD Start = 0;                 // timeGetTime() when the wait began
    DWORD Timeout = 0;               // ms; 0: none
    CEngineString WindowTitle;       // the window waits' title and text
    CEngineString WindowText;
    CEngineString ProcessName;       // ProcessWait, ProcessWaitClose
    HANDLE RunWaitProcess = nullptr;
    CEngineVariant Result;           // what the builtin gives: 1, a time-out's 0, RunWait's exit code
};

// The wait of a line bound to a recorded window (automation/WindowBinding.cpp):
// which window the line waits for and how often it has looked and may look.
// The script has one, and each hot-key or Adlib function that interrupts it
// has its own (RunCallback), so that the function's bound lines, and its
// first line, bind their own windows and leave the wait they interrupted as
// it was.
struct WindowBindingWait
{
    bool InProgress = false;         // the current line's window is being waited for; found, the line runs
    int Tries = 0;
    int TryLimit = 0;
    DWORD LastTry = 0;               // timeGetTime() of the last try
    bool ProgramLaunched = false;    // a program was started: the next bound line looks longer
    HalvaneInfo Window;              // the recorded window of the line
    int WindowPosition = -1;         // its place in the line store's window list
};
