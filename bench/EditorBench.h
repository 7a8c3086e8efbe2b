// What the step list benchmarks share: the macro editor open on the screen,
// with its step list, as a user has it.
#pragma once

#include "app/editor/InputRobotDlg.h"

#include <stdio.h>

namespace editor_bench {

// Creates and shows the editor; false (after saying so) when it cannot be
// created.
inline bool ShowEditor(CInputRobotDlg& editor)
{
    if (!editor.Create(CInputRobotDlg::IDD, nullptr)) {
        printf("the editor could not be created\n");
        return false;
    }
    editor.ShowWindow(SW_SHOW);
    return true;
}

}  // namespace editor_bench
