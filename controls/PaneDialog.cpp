#include "controls/PaneDialog.h"

BOOL CPaneDialog::PreTranslateMessage(MSG* msg)
{
    return KeepEnterOrEscape(msg) || CDialog::PreTranslateMessage(msg);
}

BOOL CPaneDialog::KeepEnterOrEscape(const MSG* msg)
{
    if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
        return FALSE;
    const LRESULT code = ::SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (code & DLGC_WANTMESSAGE)
        return FALSE;   // the field's own key: the dialog manager hands it over
    if (msg->wParam == VK_ESCAPE)
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    else if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && ::GetParent(msg->hwnd) == m_hWnd)
        SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(msg->hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(msg->hwnd));
    else
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    return TRUE;
}
