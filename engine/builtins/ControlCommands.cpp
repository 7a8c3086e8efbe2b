#include "engine/builtins/ControlCommands.h"

#include "base/OsVersion.h"
#include "engine/support/LibraryFunction.h"

#include <commctrl.h>

#include <string.h>
#include <wchar.h>

#include <vector>

namespace {

const int kLineLimit = 32768;        // characters EM_GETLINE may write
const size_t kStatusTextLimit = 4095;   // characters of a status bar part that are read
// The room SB_GETTEXTA may fill: it carries no size and writes the whole
// text, whose length the bar reports in 16 bits. Reserved whole for every
// read, since the text may grow between any length asked and the read.
const SIZE_T kStatusTextRoom = 0x10000;

bool StartsWithNoCase(const char* text, const char* prefix)
{
    return _strnicmp(text, prefix, strlen(prefix)) == 0;
}

// The two families of list messages; a control that is neither takes none.
enum ListKind
{
    kNoList,
    kComboList,
    kListBoxList
};

ListKind ShortListKind(const char* controlName)
{
    if (StartsWithNoCase(controlName, "Combo"))
        return kComboList;
    return StartsWithNoCase(controlName, "List") ? kListBoxList : kNoList;
}

ListKind FullListKind(const char* controlName)
{
    if (StartsWithNoCase(controlName, "ComboBox"))
        return kComboList;
    return StartsWithNoCase(controlName, "ListBox") ? kListBoxList : kNoList;
}

LRESULT Send(HWND control, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageA(control, message, wParam, lParam);
}

LPARAM TextParameter(CEngineVariant& option)
{
    return reinterpret_cast<LPARAM>(option.GetString());
}

// The parent hears of the new selection as if the user had made it.
void NotifySelection(HWND control, ListKind kind)
{
    const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID(control)) & 0xFFFF;
    const LPARAM handle = reinterpret_cast<LPARAM>(control);
    HWND parent = GetParent(control);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, kind == kComboList ? CBN_SELCHANGE : LBN_SELCHANGE), handle);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, kind == kComboList ? CBN_SELENDOK : LBN_DBLCLK), handle);
}

void PostArrowKey(HWND control, UINT key)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(key, 0)) << 16;
    PostMessageA(control, WM_KEYDOWN, key, scan | 1);
    Sleep(0);
    PostMessageA(control, WM_KEYUP, key, scan | static_cast<LPARAM>(0xC0000001u));
}

void GetSelection(HWND control, DWORD& start, DWORD& end)
{
    // The two-pointer form: the packed return holds only 16 bits of each.
    start = end = 0;
    Send(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

bool GetSelectedText(HWND control, CEngineVariant& result)
{
    DWORD start, end;
    GetSelection(control, start, end);
    const int length = static_cast<int>(Send(control, WM_GETTEXTLENGTH));
    if (start >= end || length <= 0)
        return false;
    std::vector<char> text(static_cast<size_t>(length) + 256, '\0');
    const int read = static_cast<int>(Send(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    if (read <= 0 || end > static_cast<DWORD>(read))
        return false;
    result.SetString(text.data() + start, static_cast<int>(end - start));
    return true;
}

bool GetLineText(HWND control, int line, CEngineVariant& result)
{
    std::vector<char> buffer(kLineLimit + 1, '\0');
    *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(kLineLimit);
    const int copied = static_cast<int>(Send(control, EM_GETLINE, static_cast<WPARAM>(line),
                                             reinterpret_cast<LPARAM>(buffer.data())));
    // No terminator comes with the line: the count says where it ends.
    if (copied <= 0 || copied > kLineLimit)
        return false;
    result.SetString(buffer.data(), copied);
    return true;
}

bool GetCurrentSelection(HWND control, ListKind kind, CEngineVariant& result)
{
    if (kind == kNoList)
        return true;
    const bool combo = kind == kComboList;
    const LRESULT index = Send(control, combo ? CB_GETCURSEL : LB_GETCURSEL);
    if (index < 0)
        return false;
    const LRESULT length = Send(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0)
        return false;
    // In wide characters: the text then comes the same way from a control
    // of any process, whatever character set it keeps its items in.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 257, L'\0');
    const LRESULT read = SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
    if (read < 0)
        return false;
    const int wide = static_cast<int>(wcsnlen(text.data(), text.size() - 1));
    std::vector<char> ansi(static_cast<size_t>(wide) * 2 + 1, '\0');
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), wide, ansi.data(), static_cast<int>(ansi.size()),
                                          nullptr, nullptr);
    result.SetString(ansi.data(), bytes > 0 ? bytes : 0);
    return true;
}

}  // namespace

void ClickControl(HWND window, HWND control, const char* button, int clicks, const std::function<bool()>& pause)
{
    SetActiveWindow(window);
    RECT rect;
    GetWindowRect(control, &rect);
    const LPARAM point = MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
    UINT down = WM_LBUTTONDOWN, up = WM_LBUTTONUP;
    WPARAM state = MK_LBUTTON;
    if (_stricmp(button, "RIGHT") == 0) {
        down = WM_RBUTTONDOWN;
        up = WM_RBUTTONUP;
        state = MK_RBUTTON;
    } else if (_stricmp(button, "MIDDLE") == 0) {
        down = WM_MBUTTONDOWN;
        up = WM_MBUTTONUP;
        state = MK_MBUTTON;
    }
    for (int i = 0; i < clicks; ++i) {
        PostMessageA(control, down, state, point);
        PostMessageA(control, up, 0, point);
        if (!pause())
            break;
    }
}

namespace {

// ControlCommand's verbs. Each acts on the request's control and leaves its
// answer in `result` (preset to 1); false sets @error 1. The list verbs take
// the message family from the start of the control's name: ADDSTRING,
// DELSTRING, FINDSTRING and SETCURRENTSELECTION from "Combo" or "List",
// GETCURRENTSELECTION and SELECTSTRING from "ComboBox" or "ListBox"; on
// other controls they do nothing, but FINDSTRING fails.
typedef bool (*ControlVerb)(const ControlCommandRequest& request, CEngineVariant& result);

bool VerbIsVisible(const ControlCommandRequest& request, CEngineVariant& result)
{
    result.SetInt(IsWindowVisible(request.Control) ? 1 : 0);
    return true;
}

bool VerbIsEnabled(const ControlCommandRequest& request, CEngineVariant& result)
{
    result.SetInt(IsWindowEnabled(request.Control) ? 1 : 0);
    return true;
}

bool VerbTabLeft(const ControlCommandRequest& request, CEngineVariant&)
{
    PostArrowKey(request.Control, VK_LEFT);
    return true;
}

bool VerbTabRight(const ControlCommandRequest& request, CEngineVariant&)
{
    PostArrowKey(request.Control, VK_RIGHT);
    return true;
}

bool VerbCurrentTab(const ControlCommandRequest& request, CEngineVariant& result)
{
    const LRESULT tab = Send(request.Control, TCM_GETCURSEL);
    if (tab == -1)
        return false;
    result.SetInt(static_cast<int>(tab) + 1);
    return true;
}

bool VerbShowDropDown(const ControlCommandRequest& request, CEngineVariant&)
{
    return Send(request.Control, CB_SHOWDROPDOWN, TRUE) != 0;
}

bool VerbHideDropDown(const ControlCommandRequest& request, CEngineVariant&)
{
    return Send(request.Control, CB_SHOWDROPDOWN, FALSE) != 0;
}

bool VerbAddString(const ControlCommandRequest& request, CEngineVariant&)
{
    const ListKind kind = ShortListKind(request.ControlName);
    if (kind == kNoList)
        return true;
    // Index 0 is an item like any other: only the errors are negative.
    return Send(request.Control, kind == kComboList ? CB_ADDSTRING : LB_ADDSTRING, 0,
                TextParameter(request.Option)) >= 0;
}

bool VerbDelString(const ControlCommandRequest& request, CEngineVariant&)
{
    const ListKind kind = ShortListKind(request.ControlName);
    if (kind == kNoList)
        return true;
    return Send(request.Control, kind == kComboList ? CB_DELETESTRING : LB_DELETESTRING,
                static_cast<WPARAM>(request.Option.GetInt())) >= 0;
}

bool VerbFindString(const ControlCommandRequest& request, CEngineVariant& result)
{
    const ListKind kind = ShortListKind(request.ControlName);
    if (kind == kNoList)
        return false;
    const LRESULT index = Send(request.Control, kind == kComboList ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, 1,
                               TextParameter(request.Option));
    result.SetInt(static_cast<int>(index));
    return index >= 0;
}

bool VerbSetCurrentSelection(const ControlCommandRequest& request, CEngineVariant&)
{
    const ListKind kind = ShortListKind(request.ControlName);
    if (kind == kNoList)
        return true;
    if (Send(request.Control, kind == kComboList ? CB_SETCURSEL : LB_SETCURSEL,
             static_cast<WPARAM>(request.Option.GetInt())) == -1)
        return false;
    NotifySelection(request.Control, kind);
    return true;
}

bool VerbGetCurrentSelection(const ControlCommandRequest& request, CEngineVariant& result)
{
    return GetCurrentSelection(request.Control, FullListKind(request.ControlName), result);
}

bool VerbSelectString(const ControlCommandRequest& request, CEngineVariant&)
{
    const ListKind kind = FullListKind(request.ControlName);
    if (kind == kNoList)
        return true;
    if (Send(request.Control, kind == kComboList ? CB_SELECTSTRING : LB_SELECTSTRING, 1,
             TextParameter(request.Option)) == -1)
        return false;
    NotifySelection(request.Control, kind);
    return true;
}

bool VerbIsChecked(const ControlCommandRequest& request, CEngineVariant& result)
{
    result.SetInt(Send(request.Control, BM_GETCHECK) == BST_CHECKED ? 1 : 0);
    return true;
}

// One click, as a user would give it, when the box is in state `from`
// (an indeterminate box is left as it is).
void ClickFrom(const ControlCommandRequest& request, LRESULT from)
{
    if (Send(request.Control, BM_GETCHECK) == from)
        ClickControl(request.Window, request.Control, "LEFT", 1, [] { return true; });
}

bool VerbCheck(const ControlCommandRequest& request, CEngineVariant&)
{
    ClickFrom(request, BST_UNCHECKED);
    return true;
}

bool VerbUncheck(const ControlCommandRequest& request, CEngineVariant&)
{
    ClickFrom(request, BST_CHECKED);
    return true;
}

bool VerbGetSelected(const ControlCommandRequest& request, CEngineVariant& result)
{
    return GetSelectedText(request.Control, result);
}

bool VerbGetLineCount(const ControlCommandRequest& request, CEngineVariant& result)
{
    result.SetInt(static_cast<int>(Send(request.Control, EM_GETLINECOUNT)));
    return true;
}

bool VerbGetCurrentLine(const ControlCommandRequest& request, CEngineVariant& result)
{
    result.SetInt(static_cast<int>(Send(request.Control, EM_LINEFROMCHAR, static_cast<WPARAM>(-1))) + 1);
    return true;
}

bool VerbGetCurrentCol(const ControlCommandRequest& request, CEngineVariant& result)
{
    DWORD start, end;
    GetSelection(request.Control, start, end);
    const LRESULT lineStart = Send(request.Control, EM_LINEINDEX, Send(request.Control, EM_LINEFROMCHAR, start));
    result.SetInt(static_cast<int>(start - static_cast<DWORD>(lineStart < 0 ? 0 : lineStart)) + 1);
    return true;
}

bool VerbEditPaste(const ControlCommandRequest& request, CEngineVariant&)
{
    Send(request.Control, EM_REPLACESEL, TRUE, TextParameter(request.Option));
    return true;
}

bool VerbGetLine(const ControlCommandRequest& request, CEngineVariant& result)
{
    // Lines count from 1; the edit would read line -1 and below as the
    // caret's line.
    const int line = request.Option.GetInt();
    return line >= 1 && GetLineText(request.Control, line - 1, result);
}

struct ControlVerbBinding
{
    const char* Name;          // matched without regard to case
    ControlVerb Run;
};

const ControlVerbBinding kVerbs[] = {
    {"ISVISIBLE", VerbIsVisible},
    {"ISENABLED", VerbIsEnabled},
    {"TABLEFT", VerbTabLeft},
    {"TABRIGHT", VerbTabRight},
    {"CURRENTTAB", VerbCurrentTab},
    {"SHOWDROPDOWN", VerbShowDropDown},
    {"HIDEDROPDOWN", VerbHideDropDown},
    {"ADDSTRING", VerbAddString},
    {"DELSTRING", VerbDelString},
    {"FINDSTRING", VerbFindString},
    {"SETCURRENTSELECTION", VerbSetCurrentSelection},
    {"GETCURRENTSELECTION", VerbGetCurrentSelection},
    {"SELECTSTRING", VerbSelectString},
    {"ISCHECKED", VerbIsChecked},
    {"CHECK", VerbCheck},
    {"UNCHECK", VerbUncheck},
    {"GETSELECTED", VerbGetSelected},
    {"GETLINECOUNT", VerbGetLineCount},
    {"GETCURRENTLINE", VerbGetCurrentLine},
    {"GETCURRENTCOL", VerbGetCurrentCol},
    {"EDITPASTE", VerbEditPaste},
    {"GETLINE", VerbGetLine},
};

}  // namespace

bool RunControlCommand(const ControlCommandRequest& request, CEngineVariant& result)
{
    for (const ControlVerbBinding& verb : kVerbs)
        if (_stricmp(request.Command, verb.Name) == 0)
            return verb.Run(request, result);
    return false;   // an unknown verb: @error 1, the result left at 1
}

namespace {

// The text in `buffer` of `size` bytes, cut at its terminator and at the limit.
void TakeStatusText(const char* buffer, SIZE_T size, std::string& text)
{
    const size_t length = strnlen(buffer, size);
    text.assign(buffer, length < kStatusTextLimit ? length : kStatusTextLimit);
}

// The text of a part through memory of the bar's own process.
bool ReadRemoteStatusText(HWND bar, int part, std::string& text)
{
    typedef LPVOID(WINAPI * AllocFunction)(HANDLE, LPVOID, SIZE_T, DWORD, DWORD);
    typedef BOOL(WINAPI * FreeFunction)(HANDLE, LPVOID, SIZE_T, DWORD);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const AllocFunction allocate = EngineSupport::LibraryFunction<AllocFunction>(kernel, "VirtualAllocEx");
    const FreeFunction release = EngineSupport::LibraryFunction<FreeFunction>(kernel, "VirtualFreeEx");
    DWORD processId = 0;
    GetWindowThreadProcessId(bar, &processId);
    if (!allocate || !release || !processId)
        return false;
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (!process)
        return false;
    bool read = false;
    if (void* remote = allocate(process, nullptr, kStatusTextRoom, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {
        // Only what the result keeps comes back.
        std::vector<char> buffer(kStatusTextLimit + 1, '\0');
        SIZE_T copied = 0;
        SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part - 1), reinterpret_cast<LPARAM>(remote));
        if (ReadProcessMemory(process, remote, buffer.data(), buffer.size(), &copied)) {
            TakeStatusText(buffer.data(), copied, text);
            read = true;
        }
        release(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return read;
}

// Windows 9x: a shared mapping is seen by every process at one address.
bool ReadSharedStatusText(HWND bar, int part, std::string& text)
{
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(kStatusTextRoom), nullptr);
    if (!mapping)
        return false;
    bool read = false;
    if (char* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0))) {
        view[0] = '\0';
        SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(part - 1), reinterpret_cast<LPARAM>(view));
        TakeStatusText(view, kStatusTextRoom, text);
        read = true;
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return read;
}

}  // namespace

bool ReadStatusBarPart(HWND bar, int part, std::string& text)
{
    const int parts = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
    if (part <= 0 || part > parts)
        return false;
    return g_OsVersion.IsNT ? ReadRemoteStatusText(bar, part, text) : ReadSharedStatusText(bar, part, text);
}
