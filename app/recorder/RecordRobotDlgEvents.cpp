// The recording dialog's events: each message of the hook becomes lines at
// once. A gap before an event becomes a wait line (51 ms or more before a
// mouse event, 201 ms or more before a key event); the faster speed drops
// the marked lines (the short waits before key presses, and the moves that
// follow a move, with their waits), so that it runs through a path of
// moves and through typing without the user's pauses.
#include "app/recorder/RecordRobotDlg.h"

#include "app/recorder/RecordedLines.h"
#include "base/KeyNames.h"
#include "hook/HookMessages.h"
#include "macro/NumberText.h"

#include <algorithm>

namespace {

const char kMoveTo[] = "Mouse move to ";

// Gaps that give a wait line are longer than these.
const DWORD kMouseGapMs = 50;
const DWORD kKeyGapMs = 200;
// A wait before a key press shorter than this is typing, not a pause.
const DWORD kTypingPauseMs = 800;
// Without "Record all detail mouse moves" a move within this time of the
// last line, after a move, is left out.
const DWORD kMoveSpacingMs = 20;

// The button messages, in the client area and outside it.
const struct ButtonLine
{
    UINT client;
    UINT nonClient;
    const char* line;
    bool bindsWindow;   // a press names the window it went to
} kButtonLines[] = {
    {WM_LBUTTONDOWN, WM_NCLBUTTONDOWN, "Mouse Left Down", true},
    {WM_LBUTTONUP, WM_NCLBUTTONUP, "Mouse Left Up", false},
    {WM_LBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, "Mouse Double Click", true},
    {WM_RBUTTONDOWN, WM_NCRBUTTONDOWN, "Mouse Right Down", true},
    {WM_RBUTTONUP, WM_NCRBUTTONUP, "Mouse Right Up", false},
};

const ButtonLine* ButtonLineOf(UINT code)
{
    for (const ButtonLine& button : kButtonLines)
        if (code == button.client || code == button.nonClient)
            return &button;
    return nullptr;
}

CString MoveLine(POINT point)
{
    return kMoveTo + IntToText(point.x) + ", " + IntToText(point.y);
}

bool IsWinKey(UINT vk)
{
    return vk == VK_LWIN || vk == VK_RWIN;
}

// The keys of Ctrl+Alt+R, which start a hidden recording.
bool IsStartKey(UINT vk)
{
    switch (vk) {
    case VK_CONTROL:
    case VK_MENU:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case 'R':
        return true;
    default:
        return false;
    }
}

}  // namespace

DWORD CRecordRobotDlg::TakeGap(DWORD now)
{
    if (m_firstEvent) {
        m_lastEventTime = m_lastLineTime = now;
        m_firstEvent = 0;
        return 0;
    }
    return now - m_lastEventTime;
}

bool CRecordRobotDlg::LastLineIsMove() const
{
    return GetLineCount() > 0 && LineStartsWith(m_lines[GetLineCount() - 1], kMoveTo);
}

// The position where the button or wheel event that follows acts: no gap,
// no time. Its move line goes in with that event, and is left out with it
// (a click on this dialog, such as on "stop", moves nothing in the macro).
// The hook announces a position only when it differs from the one it
// announced last, so an event that comes without one acts at that one.
LRESULT CRecordRobotDlg::OnHookMouseMove(WPARAM, LPARAM lParam)
{
    m_pointAnnounced = true;
    m_announcedPoint = HookUnpackPoint(lParam);
    return 0;
}

// The move to where a button or the wheel acts is kept at the faster speed,
// which leaves out the moves of a path: a drag let go at the end of its
// path, or a click at the end of a path, went to where the path began.
void CRecordRobotDlg::AddAnnouncedMove()
{
    if (!m_pointAnnounced)
        return;
    if (!IsLastMovePoint(m_announcedPoint))
        AddMoveLine(m_announcedPoint, false);
    else
        m_lines[m_lastMoveLine] = WithoutFasterSpeedMarker(m_lines[m_lastMoveLine]);
}

bool CRecordRobotDlg::IsLastMovePoint(POINT point) const
{
    return m_hasMovePoint && point.x == m_lastMovePoint.x && point.y == m_lastMovePoint.y;
}

void CRecordRobotDlg::AddMoveLine(POINT point, bool marked)
{
    CString line = MoveLine(point);
    if (marked)
        line += kRemoveOnFasterSpeed;
    AddLine(line);
    m_hasMovePoint = true;
    m_lastMovePoint = point;
    m_lastMoveLine = GetLineCount() - 1;
}

LRESULT CRecordRobotDlg::OnHookMouse(WPARAM wParam, LPARAM lParam)
{
    const UINT code = static_cast<UINT>(wParam);
    if (IsOnThisDialog(code, lParam)) {
        m_pointAnnounced = false;
        return 0;
    }
    const DWORD now = Now();
    const DWORD gap = TakeGap(now);
    if (code == WM_MOUSEMOVE || code == WM_NCMOUSEMOVE) {
        RecordMove(HookUnpackPoint(lParam), gap, now);
        return 0;
    }
    if (code != WM_MOUSEWHEEL && !ButtonLineOf(code))
        return 0;   // the middle and extra buttons: not recorded
    RecordButton(code, lParam, gap);
    m_lastEventTime = m_lastLineTime = now;
    return 0;
}

bool CRecordRobotDlg::IsOnThisDialog(UINT code, LPARAM lParam) const
{
    // The wheel turns what has the focus: the dialog's while it is in front.
    if (code == WM_MOUSEWHEEL)
        return ::GetForegroundWindow() == m_hWnd;
    if (!ButtonLineOf(code))
        return false;
    // A button acts on the window under the point, as the hook saw it when
    // it happened. The foreground says nothing: the click that takes the
    // user from this dialog to another window comes while the dialog is
    // still in front.
    HWND window = reinterpret_cast<HWND>(lParam);
    return window == m_hWnd || ::IsChild(m_hWnd, window);
}

bool CRecordRobotDlg::IsOverThisDialog(POINT point) const
{
    RECT shown;
    return ::IsWindowVisible(m_hWnd) && ::GetWindowRect(m_hWnd, &shown) && ::PtInRect(&shown, point);
}

void CRecordRobotDlg::RecordMove(POINT point, DWORD gap, DWORD now)
{
    const bool afterMove = LastLineIsMove();
    const bool tooClose = afterMove && now - m_lastLineTime < kMoveSpacingMs && !m_recordAllMoves;
    if (tooClose || IsLastMovePoint(point) || IsOverThisDialog(point)) {
        m_lastEventTime = now;
        return;
    }
    if (gap > kMouseGapMs)
        AddLine(RecordedWaitLine(gap, afterMove));
    AddMoveLine(point, afterMove);
    m_lastEventTime = m_lastLineTime = now;
}

void CRecordRobotDlg::RecordButton(UINT code, LPARAM lParam, DWORD gap)
{
    AddAnnouncedMove();
    if (gap > kMouseGapMs)
        AddLine(RecordedWaitLine(gap, false));
    if (code == WM_MOUSEWHEEL) {
        AddLine(LOWORD(lParam) ? "Mouse Scroll Up" : "Mouse Scroll Down");
        return;
    }
    const ButtonLine* button = ButtonLineOf(code);
    const CString suffix = button->bindsWindow ? WindowSuffixFor(reinterpret_cast<HWND>(lParam)) : CString();
    AddLine(button->line + suffix);
}

// The keys that started the recording (Ctrl+Alt+R) may still be down when
// it starts. Their release, and the repeats of a key held a while, end the
// user's command and are no input to replay: recorded, they typed an "r"
// and tapped Alt into the window at each replay.
void CRecordRobotDlg::NoteKeysHeldAtStart()
{
    m_keysHeldAtStart.clear();
    m_keysOfProgramHotKeys.clear();
    m_keyRecorded = false;
    // From the first code after the mouse buttons; the hook names a
    // modifier by its common code, not by its side.
    for (UINT vk = VK_BACK; vk <= 0xFE; ++vk) {
        const bool sided = vk >= VK_LSHIFT && vk <= VK_RMENU;
        if (!sided && IsKeyDownNow(vk))
            m_keysHeldAtStart.push_back(vk);
    }
}

bool CRecordRobotDlg::IsOfKeyHeldAtStart(UINT vk, WORD transition)
{
    const auto held = std::find(m_keysHeldAtStart.begin(), m_keysHeldAtStart.end(), vk);
    if (held == m_keysHeldAtStart.end())
        return false;
    if (transition == WM_KEYUP)
        m_keysHeldAtStart.erase(held);
    return transition == WM_KEYDOWN || transition == WM_KEYUP;
}

// The system's key state may not know that the keys of Ctrl+Alt+R are
// still down (it loses keys that another program's input holds when a
// window comes forward). In a hidden recording their release, before any
// key is recorded, is taken for the end of Ctrl+Alt+R all the same; the
// pointer may have moved meanwhile, towards the window to record in.
bool CRecordRobotDlg::IsStartKeyLetGo(UINT vk, WORD transition) const
{
    return m_hidden && transition == WM_KEYUP && !m_keyRecorded && IsStartKey(vk);
}

bool CRecordRobotDlg::IsHeldNow(UINT vk) const
{
    return m_keysDown.Find(vk) ||
           std::find(m_keysHeldAtStart.begin(), m_keysHeldAtStart.end(), vk) != m_keysHeldAtStart.end();
}

// Ctrl+Alt+R and Ctrl+Alt+S are this program's own: their R and S never
// reach the window being recorded. Pressed during a recording (Ctrl+Alt+R
// once more, when the hidden recording shows nothing), the R was recorded,
// and every replay started a hidden recording of its own in the middle of
// the run, which then waited for it to be stopped.
bool CRecordRobotDlg::IsOfProgramHotKey(UINT vk, WORD transition)
{
    const auto taken = std::find(m_keysOfProgramHotKeys.begin(), m_keysOfProgramHotKeys.end(), vk);
    if (taken != m_keysOfProgramHotKeys.end()) {
        if (transition == WM_KEYUP)
            m_keysOfProgramHotKeys.erase(taken);
        return transition == WM_KEYDOWN || transition == WM_KEYUP;   // a repeat, or the release
    }
    if (transition == WM_KEYDOWN && (vk == 'R' || vk == 'S') && IsHeldNow(VK_CONTROL) && IsHeldNow(VK_MENU) &&
        !IsHeldNow(VK_SHIFT) && !IsHeldNow(VK_LWIN) && !IsHeldNow(VK_RWIN)) {
        m_keysOfProgramHotKeys.push_back(vk);
        return true;
    }
    return false;
}

LRESULT CRecordRobotDlg::OnHookKey(WPARAM wParam, LPARAM lParam)
{
    const UINT vk = static_cast<UINT>(wParam);
    const WORD transition = HIWORD(lParam);
    if (IsOfKeyHeldAtStart(vk, transition) || IsStartKeyLetGo(vk, transition) || IsOfProgramHotKey(vk, transition))
        return 0;   // no line, and no time: the next line's wait counts from the last one
    const DWORD now = Now();
    const DWORD gap = TakeGap(now);
    switch (transition) {
    case WM_KEYDOWN:
        RecordKeyDown(vk, gap);
        break;
    case WM_KEYUP:
        RecordKeyUp(vk, gap);
        break;
    default:
        return 0;
    }
    m_lastEventTime = m_lastLineTime = now;
    return 0;
}

void CRecordRobotDlg::RecordKeyDown(UINT vk, DWORD gap)
{
    if (gap > kKeyGapMs)
        AddLine(RecordedWaitLine(gap, gap < kTypingPauseMs));
    m_winKeyDown = IsWinKey(vk) ? 1 : 0;
    if (IsWinKey(vk))
        m_winKeyUpPosition = -1;
    HWND foreground = ::GetForegroundWindow();
    const CString suffix = foreground != m_hWnd ? WindowSuffixFor(foreground) : CString();
    AddLine("Key Down " + VirtualKeyToKeyName(vk) + suffix);
    m_keyRecorded = true;
    if (vk == VK_TAB)
        AddLine(RecordedWaitLine(200, false));   // the focus takes a moment to move
    m_keysDown.AddTail(vk);
}

void CRecordRobotDlg::RecordKeyUp(UINT vk, DWORD gap)
{
    m_keyRecorded = true;
    if (gap > kKeyGapMs)
        AddLine(RecordedWaitLine(gap, false));
    const CString name = VirtualKeyToKeyName(vk);
    if (POSITION held = m_keysDown.Find(vk)) {
        if (IsWinKey(vk))
            m_winKeyUpPosition = GetLineCount();
        AddLine("Key Up " + name);
        m_keysDown.RemoveAt(held);
        return;
    }
    // A release whose press was not reported. After a Win key it is the
    // key of a shortcut such as Win+E, released after the Win key: its
    // press goes before the Win key's release.
    if (!m_winKeyDown) {
        AddLine("Key Press " + name);
        return;
    }
    if (IsWinKey(vk))
        return;
    if (m_winKeyUpPosition <= 0) {
        AddLine("Key Press " + name);
    } else if (m_winKeyUpPosition < GetLineCount()) {
        const CString winKeyUp = m_lines[m_winKeyUpPosition];
        m_lines[m_winKeyUpPosition] = "Key Press " + name;
        AddLine(winKeyUp);
        m_winKeyUpPosition = GetLineCount() - 1;
    }
}

CString CRecordRobotDlg::WindowSuffixFor(HWND window)
{
    return AddForegroundWindow(window) ? RecordedWindowSuffix(GetWindowCount() - 1) : CString();
}

int CRecordRobotDlg::AddForegroundWindow(HWND window)
{
    HalvaneInfo info;
    if (!m_windowFinder->DescribeWindow(window, info))
        return 0;
    if (!m_windows.empty() && m_lastWindow.WinPath == info.WinPath && m_lastWindow.hWnd == info.hWnd)
        return 0;
    // Windows of one program are numbered in the order they were first met.
    std::vector<HWND> others;
    int index = 0;
    for (const HalvaneInfo& earlier : m_windows) {
        if (earlier.WinPath != info.WinPath)
            continue;
        if (earlier.hWnd == info.hWnd) {
            index = earlier.WinIndex;
            break;
        }
        if (std::find(others.begin(), others.end(), earlier.hWnd) == others.end())
            others.push_back(earlier.hWnd);
    }
    info.WinIndex = index ? index : 1 + static_cast<int>(others.size());
    m_lastWindow = info;
    m_windows.push_back(info);
    return 1;
}
