// What the end-to-end tests share: Kestrune.exe started as a process in the
// test's Wine prefix, the prefix's real data folder seeded with macro files
// for each test (and emptied after it), and macro files written as the
// editor writes them.
#pragma once

#include "tests/harness/MacroFiles.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kestrune_e2e {

using testing_support::MacroFileText;
using testing_support::MacroSpec;

// The data folder's subfolder "script", empty when the object is made and
// removed when it dies. While it lives, option.ini turns the start-up tips
// off.
class ScriptFolder
{
public:
    ScriptFolder();
    ~ScriptFolder();
    ScriptFolder(const ScriptFolder&) = delete;
    ScriptFolder& operator=(const ScriptFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string FileOf(const std::string& macroName) const { return m_path + "\\" + macroName + ".txt"; }
    // Writes the macro's file; returns its path.
    std::string Write(const MacroSpec& macro) const;
    // The data folder's option.ini.
    static std::string OptionFile();

private:
    std::string m_path;
};

// Script lines that append one line of text to a file.
std::vector<std::string> AppendLineScript(const std::string& file, const std::string& text);

// Kestrune.exe, started with a command line; ended (if it still runs) when
// the object dies.
class KestruneProcess
{
public:
    explicit KestruneProcess(const std::string& arguments = std::string());
    ~KestruneProcess();
    KestruneProcess(const KestruneProcess&) = delete;
    KestruneProcess& operator=(const KestruneProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    DWORD Id() const { return m_processId; }
    bool IsRunning() const;
    // The exit code; STILL_ACTIVE when the process runs on after the time.
    DWORD WaitForExit(DWORD timeoutMs) const;
    // Its main window once it shows; null on time-out.
    HWND WaitForMainWindow(DWORD timeoutMs = 20000) const;
    // Its main window with the list filled and the hot keys registered:
    // what the program does before it first shows.
    HWND WaitUntilReady(DWORD timeoutMs = 20000) const;
    // Whether the process has loaded the library ("kestrune.dll"): the hook
    // library is loaded while a recording runs.
    bool HasLoaded(const std::string& library) const;

private:
    HANDLE m_process = nullptr;
    DWORD m_processId = 0;
};

std::string KestruneExePath();

// The macro list as a user works it: the row of a macro (-1 when there is
// none), a click on a row's check box or on its name, a click on a button.
int RowOf(HWND list, const std::string& macroName);
// The clicks are given again until the row shows them (the check box
// changed, the row selected), as a click that another window's coming and
// going took would be; false when it never does.
bool ClickCheckBox(HWND list, const std::string& macroName);
bool ClickRow(HWND list, const std::string& macroName);
void ClickButton(HWND mainWindow, int buttonId);

// The notification-area icon's menu as a user works it: the shell's word
// that the icon was right-clicked (no shell shows the icon on the tests'
// display), then the item chosen with the keys, Up from the bottom. The menu
// is opened again (three tries at most) until `done` holds, as a user opens
// a menu again that a late change of the active window closed; whether
// `done` came to hold.
bool ChooseFromTrayMenu(const KestruneProcess& kestrune, HWND mainWindow, const std::string& item,
                        const std::function<bool()>& done);

// A left click on the notification-area icon, as the shell tells it; false
// when the icon's window is not there.
bool ClickTrayIcon(const KestruneProcess& kestrune, HWND mainWindow);

// The macro editor as a user fills it in: the name typed into its box, a
// hot key pressed into its start-key box (the keys `held` down round
// `key`) until the box shows `shown`, and Save clicked; false when a step
// did not take or the editor stays open.
bool NameAndSave(HWND editor, const std::string& name, std::vector<WORD> held, WORD key, const std::string& shown);

// A visible dialog of the process with this caption, once it shows; null
// on time-out.
HWND WaitForCaptioned(DWORD processId, const std::string& caption, DWORD timeoutMs = 10000);

// The lines of a text file (CR LF or LF), none when it does not exist.
std::vector<std::string> ReadLines(const std::string& path);

// Recorded step lines but the waits and moves: how long the user's pauses
// were, and how many moves the cursor made on its way, are up to the machine.
std::vector<std::string> WithoutWaitsAndMoves(const std::vector<std::string>& lines);

}  // namespace kestrune_e2e
