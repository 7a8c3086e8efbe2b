// Lines bound to recorded windows: before such a line runs, the window that
// the recording went to must be found (and brought to its recorded place).
// The engine retries every 500 ms, and gives up with a message after 40
// tries (600 for the first bound line after the script started a program):
// m_bindingRetries. Between tries the run loop keeps turning in 10 ms steps,
// pumping messages, so that the end key stops the wait at once.
#include "engine/ScriptEngine.h"
#include "engine/ScriptFile.h"
#include "engine/support/TimedMessageBox.h"
#include "macro/ActiveWinPath.h"

#include <mmsystem.h>

namespace {

const char kNotFoundStart[] = "Cannot find window or application titled '";
const char kHintExactWindow[] =
    "' that was open during recording.\n\nIf the window title changes every time you run the robot, "
    "edit the robot and check the option 'Enable to run with other similar files or window titles'.";
const char kHintSimilarWindow[] =
    "' that was open during recording.\n\nIf inputs do not associate with any window, edit the robot "
    "and uncheck the option 'Enable Halvane Technology for this robot'.";

}  // namespace

bool CPandrel_Script::BindLineWindow(int position)
{
    std::vector<HalvaneInfo>& windows = m_lines.GetWindows();
    const int window = m_lines.GetLineWindow(position);
    if (window < 0 || window >= static_cast<int>(windows.size()))
        return true;
    WindowBindingWait& binding = *m_binding;
    binding.Window = windows[static_cast<size_t>(window)];
    binding.WindowPosition = window;
    binding.TryLimit = m_bindingRetries.Tries;
    if (binding.ProgramLaunched) {
        binding.ProgramLaunched = false;
        binding.TryLimit = m_bindingRetries.TriesAfterLaunch;
    }
    binding.Tries = 0;
    if (FindRecordedWindow())
        return true;
    m_runState = kRunStateWindowBound;
    binding.LastTry = timeGetTime();
    ++binding.Tries;
    return false;
}

bool CPandrel_Script::FindRecordedWindow()
{
    std::vector<HalvaneInfo>& windows = m_lines.GetWindows();
    HalvaneInfo& current = m_binding->Window;
    const int position = m_binding->WindowPosition;
    if (position < 0 || position >= static_cast<int>(windows.size()))
        return false;

    // Windows of the same program that other records are bound to are not
    // candidates, so that two records of one program bind two windows.
    CActiveWinPath finder;
    for (HalvaneInfo& record : windows) {
        if (record.WinPath.CompareNoCase(current.WinPath) != 0)
            continue;
        if (record.WinIndex == current.WinIndex) {
            finder.FoundWindow = record.hWnd;
            break;
        }
        if (record.hWnd && !finder.ExcludedWindows.Find(record.hWnd))
            finder.ExcludedWindows.AddTail(record.hWnd);
    }

    HalvaneInfo& stored = windows[static_cast<size_t>(position)];
    if (finder.ActivateRecordedWindow(current, 1)) {
        stored.hWnd = current.hWnd;
    } else if (UseSimilarWin && finder.ActivateRecordedWindow(current, 0)) {
        stored = current;
    } else {
        return false;
    }
    m_context.PauseBetweenSteps(m_context.WindowSearch().Options.WaitDelay);
    return true;
}

bool CPandrel_Script::PollRecordedWindowWait()
{
    WindowBindingWait& binding = *m_binding;
    if (binding.Tries < binding.TryLimit) {
        if (timeGetTime() - binding.LastTry < m_bindingRetries.IntervalMs) {
            Sleep(10);
            return true;
        }
        if (FindRecordedWindow()) {
            m_runState = kRunStateRunning;
            return false;   // the line runs
        }
        binding.LastTry = timeGetTime();
        ++binding.Tries;
        return true;
    }
    GiveUpRecordedWindow();
    return false;
}

void CPandrel_Script::GiveUpRecordedWindow()
{
    CString text = kNotFoundStart;
    text += m_binding->Window.WinTitle;
    text += UseSimilarWin ? kHintSimilarWindow : kHintExactWindow;
    EngineSupport::ShowReportBox(nullptr, text, "Brenvik Kestrune Error", MB_ICONERROR);
    m_runState = kRunStateRunning;
    StopFlag = 1;
    m_runEndedByError = 1;
}
