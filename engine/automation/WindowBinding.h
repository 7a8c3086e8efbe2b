// LineWindowBinding: before a line bound to a recorded window runs, the
// window that the recording went to must be found (and brought to its
// recorded place). The binding looks again every IntervalMs while the run
// loop turns in 10 ms steps, pumping messages, so that the end key stops the
// wait at once; after Tries tries (TriesAfterLaunch for the first bound
// line after the script started a program) it gives up with a message.
#pragma once

#include "engine/WaitState.h"

#include <functional>

class CPandrel_ScriptFile;

// How often and how far apart a line bound to a recorded window looks for it
// before the run gives up (the tests shorten the wait).
struct WindowBindingRetries
{
    int Tries = 40;                 // for each bound line
    int TriesAfterLaunch = 600;     // the first one after the script started a program
    DWORD IntervalMs = 500;
};

class LineWindowBinding
{
public:
    // `settle` pauses after a window was found, before the line runs.
    LineWindowBinding(CPandrel_ScriptFile& lines, std::function<void()> settle);
    LineWindowBinding(const LineWindowBinding&) = delete;
    LineWindowBinding& operator=(const LineWindowBinding&) = delete;

    // A turn reaches `line`: true when it may run now (it is bound to no
    // window, or its window was found); false when its window is not there
    // yet, and the run loop waits in kRunStateWindowBound, polling Poll, until
    // it is. `similar` (UseSimilarWin): a similar window will do.
    bool Reach(int line, bool similar);
    enum PollResult
    {
        kStillWaiting,   // the turn runs no line
        kFound,          // the line runs
        kGaveUp          // the message was shown; the run stops
    };
    PollResult Poll(bool similar);

    // A program was started: the next bound line looks longer.
    void NoteProgramLaunched() { m_wait->ProgramLaunched = true; }

    // A hot-key or Adlib function interrupts the script anywhere: its lines
    // bind their windows in `own` wait, and the wait it interrupted (given
    // back) is current again with Resume.
    WindowBindingWait* Interrupt(WindowBindingWait& own)
    {
        WindowBindingWait* const interrupted = m_wait;
        m_wait = &own;
        return interrupted;
    }
    void Resume(WindowBindingWait* interrupted) { m_wait = interrupted; }

    // A run starts with no window check pending.
    void StartRun() { m_scriptWait.InProgress = false; }
    // A new script: nothing of the last one's waits stays.
    void Clear() { m_scriptWait = WindowBindingWait(); }
    // A run that memory ran out in: the functions' own waits ended with it.
    void Abandon()
    {
        m_wait = &m_scriptWait;
        m_scriptWait.InProgress = false;
    }

    void SetRetries(const WindowBindingRetries& retries) { m_retries = retries; }

private:
    // Looks for the window of `line`, if it has one: false when it is not
    // found yet (the wait begins).
    bool Bind(int line, bool similar);
    // The current wait's window found, activated and noted in the line
    // store (then the pause): true.
    bool FindRecordedWindow(bool similar);

    CPandrel_ScriptFile& m_lines;
    std::function<void()> m_settle;
    // The script's own wait, or that of the hot-key or Adlib function that runs.
    WindowBindingWait m_scriptWait;
    WindowBindingWait* m_wait = &m_scriptWait;
    WindowBindingRetries m_retries;
};
