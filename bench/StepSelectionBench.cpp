// Moving and deleting many selected steps in the macro editor's step list,
// as Move Up, Move Down and Delete do them after a user selects a block of a
// long recording (Shift+End) or many single rows (Ctrl+click): a list of
// 5,000 rows, with every row, every other row and a block of 1,000 in the
// middle selected. Prints the times and checks the list afterwards (step
// lines, numbers, selection).
//
// Run under Wine after a build:
//   tools/wine-session.sh --temp-prefix --virtual-display -- wine build/bench/step_selection_bench.exe
#include "app/editor/InputRobotDlg.h"
#include "base/Folders.h"
#include "bench/BuiltinBench.h"
#include "bench/EditorBench.h"

#include <windows.h>

#include <stdio.h>

#include <algorithm>
#include <functional>
#include <vector>

using builtin_bench::NowMs;

namespace {

const int kRows = 5000;

CString StepLine(int i)
{
    CString line;
    line.Format("Mouse move to %d, 1", i);
    return line;
}

void Fill(CInputRobotDlg& editor)
{
    editor.ClearSteps();
    CStringArray lines;
    for (int i = 0; i < kRows; ++i)
        lines.Add(StepLine(i));
    editor.AddStepLines(lines);
}

void Select(CListCtrlEx& list, const std::function<bool(int)>& selected)
{
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (selected(row))
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// The rows hold the steps `expected` in order, numbered from 1, and the
// rows `selected` are the selected ones.
bool ListIs(CListCtrlEx& list, const std::vector<int>& expected, const std::vector<int>& selected)
{
    if (list.GetItemCount() != static_cast<int>(expected.size()))
        return false;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        CString number;
        number.Format("%d", row + 1);
        if (list.GetItemText(row, 0) != number || list.GetItemText(row, 1) != StepLine(expected[row]))
            return false;
    }
    std::vector<int> actual;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        actual.push_back(row);
    return actual == selected;
}

struct Case
{
    const char* what;
    std::function<bool(int)> selected;
    void (CListCtrlEx::*operation)();
    // The steps after the operation, by their number before it, and the
    // rows then selected.
    std::function<void(std::vector<int>&, std::vector<int>&)> expect;
};

}  // namespace

int main()
{
    CWinApp app("Brenvik Kestrune");
    // Delete asks first unless the data folder's dcm.ini says not to.
    CreateDirectoryPath(GetUserDataFolder());
    CListCtrlEx::SaveConfirmSetting();
    CInputRobotDlg editor;
    if (!editor_bench::ShowEditor(editor))
        return 1;
    CListCtrlEx& list = editor.GetStepList();

    const auto all = [](int) { return true; };
    const auto everyOther = [](int row) { return row % 2 == 1; };
    const auto middleBlock = [](int row) { return row >= 2000 && row < 3000; };
    const Case cases[] = {
        { "Move Up, every row", all, &CListCtrlEx::MoveSelectedUp,
          [](std::vector<int>& steps, std::vector<int>& selected) {
              for (int i = 0; i < kRows; ++i)
                  steps.push_back(i), selected.push_back(i);
          } },
        { "Move Down, every other row", everyOther, &CListCtrlEx::MoveSelectedDown,
          [](std::vector<int>& steps, std::vector<int>& selected) {
              // The last row is selected and stays; each other selected row
              // moves down past the unselected one below it.
              for (int i = 0; i < kRows; ++i)
                  steps.push_back(i);
              for (int row = 1; row < kRows - 1; row += 2)
                  if (row + 1 < kRows - 1)
                      std::swap(steps[row], steps[row + 1]);
              for (int row = 1; row < kRows; row += 2)
                  selected.push_back(row + 1 < kRows - 1 ? row + 1 : row);
              std::sort(selected.begin(), selected.end());
          } },
        { "Move Up, a block of 1,000", middleBlock, &CListCtrlEx::MoveSelectedUp,
          [](std::vector<int>& steps, std::vector<int>& selected) {
              for (int i = 0; i < kRows; ++i)
                  steps.push_back(i);
              steps.erase(steps.begin() + 1999);
              steps.insert(steps.begin() + 2999, 1999);
              for (int row = 1999; row < 2999; ++row)
                  selected.push_back(row);
          } },
        { "Delete, every other row", everyOther, &CListCtrlEx::DeleteSelected,
          [](std::vector<int>& steps, std::vector<int>& selected) {
              for (int i = 0; i < kRows; i += 2)
                  steps.push_back(i);
              selected.push_back(1);
          } },
        { "Delete, a block of 1,000", middleBlock, &CListCtrlEx::DeleteSelected,
          [](std::vector<int>& steps, std::vector<int>& selected) {
              for (int i = 0; i < kRows; ++i)
                  if (i < 2000 || i >= 3000)
                      steps.push_back(i);
              selected.push_back(2000);
          } },
        { "Delete, every row", all, &CListCtrlEx::DeleteSelected,
          [](std::vector<int>&, std::vector<int>&) {} },
    };

    bool allRight = true;
    for (const Case& c : cases) {
        Fill(editor);
        Select(list, c.selected);
        const double start = NowMs();
        (list.*c.operation)();
        const double took = NowMs() - start;
        std::vector<int> steps, selected;
        c.expect(steps, selected);
        const bool right = ListIs(list, steps, selected);
        allRight = allRight && right;
        printf("%-28s of %d rows: %9.1f ms  (%s)\n", c.what, kRows, took, right ? "list right" : "LIST WRONG");
    }
    editor.DestroyWindow();
    DeleteFileA(CListCtrlEx::ConfirmSettingPath());
    return allRight ? 0 : 1;
}
