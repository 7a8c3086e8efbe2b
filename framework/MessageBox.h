// AfxMessageBox: a message box captioned with the application's title and
// owned by the thread's active window. The application object shows it
// (CWinApp::DoMessageBox), so that a program can show its boxes its own way.
#pragma once

#include <windows.h>

int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);

// The box itself, as AfxMessageBox shows it when no program shows it its
// own way.
int AfxShowMessageBox(LPCSTR text, UINT type);

// Where AfxMessageBox hands its boxes: the application object puts its
// DoMessageBox here (this part of the framework knows no windows of its own).
typedef int (*AfxMessageBoxHandler)(LPCSTR text, UINT type, UINT helpId);
void AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);

// The application's title; until one is set, the program file's base name.
LPCSTR AfxGetAppName();
void AfxSetAppName(LPCSTR title);
