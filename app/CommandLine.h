// The switch "-a <macro name>" with which Task Scheduler (or a user) starts
// the program to run one macro.
#pragma once

#include "framework/String.h"

// The text after the program's path of the process's command line, given
// the whole command line and what the start-up code took for that text. A
// starter that names the program apart and passes only the parameters as
// the command line (Wine's Task Scheduler starts its jobs so) gives a
// command line without the path, of which the start-up code dropped the
// first word as if it were the path: a command line that begins with the
// switch "-a " (letter case aside) is all parameters. A program's path
// never begins so.
CString ArgumentsOfCommandLine(LPCSTR commandLine, LPCSTR afterProgram);

// TRUE when the command line (the text after the program's path), lower-
// cased, begins with "-a " at its very first character; `macroName` is then
// the rest, lower-cased, as MacroNameOfSwitch gives it.
BOOL ParseRunSwitch(LPCSTR commandLine, CString& macroName);

// The macro name that the text after "-a " stands for: the text itself,
// blanks included, or, when it is quoted, what is between its first and its
// last double quote. A macro name never holds a double quote, so a user may
// quote a name with blanks as the command line's habit is, and the program's
// own jobs, which write the name bare, are read as they always were.
CString MacroNameOfSwitch(const CString& text);
