#include "app/CommandLine.h"

namespace {

const char kRunSwitch[] = "-a ";

bool BeginsWithRunSwitch(const CString& text)
{
    CString start = text.Left(3);
    start.MakeLower();
    return start == kRunSwitch;
}

}  // namespace

CString ArgumentsOfCommandLine(LPCSTR commandLine, LPCSTR afterProgram)
{
    const CString whole = commandLine ? commandLine : "";
    if (BeginsWithRunSwitch(whole))
        return whole;
    return afterProgram ? afterProgram : "";
}

BOOL ParseRunSwitch(LPCSTR commandLine, CString& macroName)
{
    CString text = commandLine ? commandLine : "";
    text.MakeLower();
    if (!BeginsWithRunSwitch(text))
        return FALSE;
    macroName = MacroNameOfSwitch(text.Mid(3));
    return TRUE;
}

CString MacroNameOfSwitch(const CString& text)
{
    // Blanks after the closing quote are the command line's, not the name's.
    CString quoted = text;
    quoted.TrimRight(" \t");
    if (quoted.GetLength() >= 2 && quoted[0] == '"' && quoted[quoted.GetLength() - 1] == '"')
        return quoted.Mid(1, quoted.GetLength() - 2);
    return text;
}
