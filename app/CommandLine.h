// The switch "-a <macro name>" with which Task Scheduler (or a user) starts
// the program to run one macro.
#pragma once

#include "framework/String.h"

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
