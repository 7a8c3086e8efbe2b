#include "engine/automation/WindowBinding.h"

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

LineWindowBinding::LineWindowBinding(CPandrel_ScriptFile& lines, std::function<void()> settle)
    : m_lines(lines), m_settle(static_cast<std::function<void()>&&>(settle))
{
}

bool LineWindowBinding::Reach(int line, bool similar)
{
    // The line whose wait has ended runs without looking again.
    if (!m_wait->InProgress) {
        m_wait->InProgress = true;
        if (!Bind(line, similar))
            return false;
    }
    m_wait->InProgress = false;
    return true;
}

bool LineWindowBinding::Bind(int line, bool similar)
{
    std::vector<HalvaneInfo>& windows = m_lines.GetWindows();
    const int window = m_lines.GetLineWindow(line);
    if (window < 0 || window >= static_cast<int>(windows.size()))
        return true;
    WindowBindingWait& wait = *m_wait;
    wait.Window = windows[static_cast<size_t>(window)];
    wait.WindowPosition = window;
    wait.TryLimit = m_retries.Tries;
    if (wait.ProgramLaunched) {
        wait.ProgramLaunched = false;
        wait.TryLimit = m_retries.TriesAfterLaunch;
    }
    wait.Tries = 0;
    if (FindRecordedWindow(similar))
        return true;
    wait.LastTry = timeGetTime();
    ++wait.Tries;
    return false;
}

LineWindowBinding::PollResult LineWindowBinding::Poll(bool similar)
{
    WindowBindingWait& wait = *m_wait;
    if (wait.Tries < wait.TryLimit) {
        if (timeGetTime() - wait.LastTry < m_retries.IntervalMs) {
            Sleep(10);
            return kStillWaiting;
        }
        if (FindRecordedWindow(similar))
            return kFound;
        wait.LastTry = timeGetTime();
        ++wait.Tries;
        return kStillWaiting;
    }
    CString text = kNotFoundStart;
    text += wait.Window.WinTitle;
    text += similar ? kHintSimilarWindow : kHintExactWindow;
    EngineSupport::ShowReportBox(nullptr, text, "Brenvik Kestrune Error", MB_ICONERROR);
    return kGaveUp;
}

bool LineWindowBinding::FindRecordedWindow(bool similar)
{
    std::vector<HalvaneInfo>& windows = m_lines.GetWindows();
    HalvaneInfo& current = m_wait->Window;
    const int position = m_wait->WindowPosition;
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
    } else if (similar && finder.ActivateRecordedWindow(current, 0)) {
        stored = current;
    } else {
        return false;
    }
    m_settle();
    return true;
}
