#include "framework/MessageBox.h"

#include "framework/String.h"

namespace {

CString& AppName()
{
    static CString name;
    if (name.IsEmpty()) {
        char path[MAX_PATH];
        DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
        CString file(path, static_cast<int>(length < sizeof path ? length : 0));
        file = file.Mid(file.ReverseFind('\\') + 1);
        int dot = file.ReverseFind('.');
        name = dot < 0 ? file : file.Left(dot);
    }
    return name;
}

}  // namespace

LPCSTR AfxGetAppName()
{
    return AppName();
}

void AfxSetAppName(LPCSTR title)
{
    AppName() = title;
}

namespace {

AfxMessageBoxHandler g_messageBoxHandler = nullptr;

}  // namespace

void AfxSetMessageBoxHandler(AfxMessageBoxHandler handler)
{
    g_messageBoxHandler = handler;
}

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId)
{
    return g_messageBoxHandler ? g_messageBoxHandler(text, type, helpId) : AfxShowMessageBox(text, type);
}

int AfxShowMessageBox(LPCSTR text, UINT type)
{
    return MessageBoxA(GetActiveWindow(), text, AfxGetAppName(), type);
}
