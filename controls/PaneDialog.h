// CPaneDialog: a dialog that lives inside another one as a pane of fields
// (a step editor in the macro editor's column of panes). The dialog manager
// runs such a dialog (DS_CONTROL) as part of the one around it: Tab and
// mnemonics move across both, as they should, but Enter and Escape pressed
// in the pane would go to the outer dialog's OK and Cancel, ending it and
// losing what the user was composing. Here they stay in the pane: a field
// that wants the key (a dropped-down list) gets it, Enter presses the
// pane's button that has the focus, and otherwise they go to the pane's own
// OK and Cancel, which do nothing.
#pragma once

#include "framework/Ui.h"

class CPaneDialog : public CDialog
{
public:
    CPaneDialog() = default;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnOK() override {}
    void OnCancel() override {}

private:
    // TRUE when `msg` was Enter or Escape and the pane has dealt with it.
    BOOL KeepEnterOrEscape(const MSG* msg);
};
