#include "tests/app/KestruneSession.h"

#include "base/Folders.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogWindows.h"
#include "tests/harness/Input.h"
#include "tests/harness/TestFiles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <tlhelp32.h>

namespace kestrune_e2e {

ScriptFolder::ScriptFolder()
{
    m_path = std::string(GetUserDataFolder()) + "\\script";
    testing_support::RemoveTree(m_path);
    CreateDirectoryPath(m_path.c_str());
    // The start-up tips would cover the main window: a test that wants
    // them writes option.ini anew.
    testing_support::WriteFileBytes(OptionFile(), "showtip=0\r\n");
}

ScriptFolder::~ScriptFolder()
{
    testing_support::RemoveTree(m_path);
    DeleteFileA(OptionFile().c_str());
}

std::string ScriptFolder::OptionFile()
{
    return std::string(GetUserDataFolder()) + "\\option.ini";
}

std::string ScriptFolder::Write(const MacroSpec& macro) const
{
    const std::string path = FileOf(macro.name);
    testing_support::WriteFileBytes(path, MacroFileText(macro));
    return path;
}

std::vector<std::string> AppendLineScript(const std::string& file, const std::string& text)
{
    return {
        "$file = FileOpen(\"" + file + "\", 1)",
        "FileWriteLine($file, \"" + text + "\")",
        "FileClose($file)",
    };
}

std::string KestruneExePath()
{
    return KESTRUNE_EXE;
}

KestruneProcess::KestruneProcess(const std::string& arguments)
{
    const std::string exe = KestruneExePath();
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    STARTUPINFOA startup = { sizeof startup };
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "cannot start " << exe << " (error " << GetLastError() << ")";
        return;
    }
    CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_processId = process.dwProcessId;
}

KestruneProcess::~KestruneProcess()
{
    if (!m_process)
        return;
    if (IsRunning()) {
        TerminateProcess(m_process, 0xDEAD);
        WaitForSingleObject(m_process, 10000);
    }
    CloseHandle(m_process);
}

bool KestruneProcess::IsRunning() const
{
    return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

DWORD KestruneProcess::WaitForExit(DWORD timeoutMs) const
{
    if (!m_process || WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(m_process, &code);
    return code;
}

HWND KestruneProcess::WaitForMainWindow(DWORD timeoutMs) const
{
    return kestrune_probe::WaitForMainWindow(timeoutMs, true, m_processId);
}

HWND KestruneProcess::WaitUntilReady(DWORD timeoutMs) const
{
    HWND window = WaitForMainWindow(timeoutMs);
    // The window shows once its initialisation is done; what it started
    // then (the first tick of its timers) has had its turn when it answers.
    if (window)
        SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, nullptr);
    return window;
}

bool KestruneProcess::HasLoaded(const std::string& library) const
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, m_processId);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32 module = { sizeof module };
    bool found = false;
    for (BOOL more = Module32First(snapshot, &module); more && !found; more = Module32Next(snapshot, &module))
        found = lstrcmpiA(module.szModule, library.c_str()) == 0;
    CloseHandle(snapshot);
    return found;
}

HWND WaitForCaptioned(DWORD processId, const std::string& caption, DWORD timeoutMs)
{
    HWND found = nullptr;
    kestrune_probe::WaitUntil(
        [&] {
            for (HWND dialog : testing_support::VisibleDialogsOfProcess(processId))
                if (testing_support::WindowText(dialog) == caption)
                    found = dialog;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

int RowOf(HWND list, const std::string& macroName)
{
    std::vector<kestrune_probe::ListRow> rows = kestrune_probe::ReadListRows(list);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].texts.size() > 1 && rows[i].texts[1] == macroName)
            return static_cast<int>(i);
    return -1;
}

namespace {

void ClickInRow(HWND list, const std::string& macroName, int x)
{
    RECT rect = {};
    ASSERT_TRUE(kestrune_probe::ListRowRect(list, RowOf(list, macroName), rect)) << macroName;
    testing_support::ClickAt(POINT{ rect.left + x, (rect.top + rect.bottom) / 2 });
}

bool IsChecked(HWND list, const std::string& macroName)
{
    std::vector<kestrune_probe::ListRow> rows = kestrune_probe::ReadListRows(list);
    int row = RowOf(list, macroName);
    return row >= 0 && rows[static_cast<size_t>(row)].checked;
}

}  // namespace

// The check box is the state image at the row's left; the name is the
// second column, after the 50 pixels of the first.
bool ClickCheckBox(HWND list, const std::string& macroName)
{
    const bool before = IsChecked(list, macroName);
    for (int attempt = 0; attempt < 3; ++attempt) {
        kestrune_probe::BringToFront(GetAncestor(list, GA_ROOT));
        ClickInRow(list, macroName, 10);
        if (kestrune_probe::WaitUntil([&] { return IsChecked(list, macroName) != before; }, 2000))
            return true;
    }
    return false;
}

bool ClickRow(HWND list, const std::string& macroName)
{
    auto selected = [&] {
        int row = RowOf(list, macroName);
        return row >= 0 && (SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        kestrune_probe::BringToFront(GetAncestor(list, GA_ROOT));
        ClickInRow(list, macroName, 80);
        if (kestrune_probe::WaitUntil(selected, 2000))
            return true;
    }
    return false;
}

void ClickButton(HWND mainWindow, int buttonId)
{
    kestrune_probe::BringToFront(mainWindow);
    testing_support::ClickAt(testing_support::CentreOf(GetDlgItem(mainWindow, buttonId)));
}

namespace {

// The icon's own window: a hidden window of the program's own classes that
// the main window owns.
HWND TrayIconWindow(DWORD processId, HWND mainWindow)
{
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId && GetWindow(w, GW_OWNER) == mainWindow && !IsWindowVisible(w) &&
            testing_support::ClassName(w).rfind("Kestrune:", 0) == 0)
            return w;
    }
    return nullptr;
}

HWND PopupMenuOf(DWORD processId)
{
    HWND menu = nullptr;
    while ((menu = FindWindowExA(nullptr, menu, "#32768", nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(menu, &owner);
        if (owner == processId && IsWindowVisible(menu))
            return menu;
    }
    return nullptr;
}

}  // namespace

bool ChooseFromTrayMenu(const KestruneProcess& kestrune, HWND mainWindow, const std::string& item,
                        const std::function<bool()>& done)
{
    // The items from the bottom up, separators left out: Up from no item
    // goes to the last. The menu holds "Show Kestrune" or "Hide Kestrune",
    // whichever fits the main window.
    static const char* const kFromTheBottom[] = { "Exit Kestrune", "About Kestrune", "Show Help", "Show Kestrune",
                                                  "Hide Kestrune" };
    int place = 0;
    while (place < 5 && item != kFromTheBottom[place])
        ++place;
    EXPECT_LT(place, 5) << item;
    const int ups = std::min(place, 3) + 1;
    HWND trayIcon = nullptr;
    kestrune_probe::WaitUntil([&] { return (trayIcon = TrayIconWindow(kestrune.Id(), mainWindow)) != nullptr; }, 5000);
    if (!trayIcon || place == 5)
        return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Once the start-up's activation has settled: a change of the active
        // window closes a menu.
        kestrune_probe::BringToFront(mainWindow);
        Sleep(300);
        PostMessageA(trayIcon, WM_APP + 1, 128, WM_RBUTTONDOWN);
        if (!kestrune_probe::WaitUntil([&] { return PopupMenuOf(kestrune.Id()) != nullptr; }, 5000))
            continue;
        Sleep(300);   // the menu has begun to follow the keyboard
        for (int i = 0; i < ups; ++i)
            testing_support::PressKey(VK_UP);
        testing_support::PressKey(VK_RETURN);
        if (kestrune_probe::WaitUntil(done, 5000))
            return true;
        if (PopupMenuOf(kestrune.Id()))
            testing_support::PressKey(VK_ESCAPE);
    }
    return false;
}

bool ClickTrayIcon(const KestruneProcess& kestrune, HWND mainWindow)
{
    HWND trayIcon = nullptr;
    kestrune_probe::WaitUntil([&] { return (trayIcon = TrayIconWindow(kestrune.Id(), mainWindow)) != nullptr; }, 5000);
    if (!trayIcon)
        return false;
    PostMessageA(trayIcon, WM_APP + 1, 128, WM_LBUTTONDOWN);
    PostMessageA(trayIcon, WM_APP + 1, 128, WM_LBUTTONUP);
    return true;
}

bool NameAndSave(HWND editor, const std::string& name, std::vector<WORD> held, WORD key, const std::string& shown)
{
    const int kNameEdit = 1028, kStartKeyEdit = 1032;
    if (!testing_support::TypeInto(GetDlgItem(editor, kNameEdit), name))
        return false;
    const bool keyTaken = testing_support::PressInto(GetDlgItem(editor, kStartKeyEdit), [&] {
        for (WORD modifier : held)
            testing_support::KeyDown(modifier);
        testing_support::PressKey(key);
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            testing_support::KeyUp(*it);
    }, shown);
    if (!keyTaken)
        return false;
    testing_support::PressDialogButton(editor, IDOK);
    return kestrune_probe::WaitUntil([&] { return !IsWindowVisible(editor); }, 10000);
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    if (!testing_support::FileExists(path))
        return lines;
    std::string bytes = testing_support::ReadFileBytes(path);
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find('\n', begin);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

std::vector<std::string> WithoutWaitsAndMoves(const std::vector<std::string>& lines)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line.compare(0, 5, "Wait ") != 0 && line.compare(0, 14, "Mouse move to ") != 0)
            kept.push_back(line);
    return kept;
}

}  // namespace kestrune_e2e
