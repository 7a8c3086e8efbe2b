// Inserting a recording into the macro editor's step list: 5,000 recorded
// lines above the selected first row of a list of 5,000 rows, as the
// recording page inserts them (one batch), and for comparison a few hundred
// lines one at a time, as the step editors add theirs. Prints the times and
// checks the list afterwards (numbers, order, selection).
//
// Run under Wine after a build:
//   tools/wine-session.sh --temp-prefix --virtual-display -- wine build/bench/step_insert_bench.exe
#include "app/editor/InputRobotDlg.h"
#include "bench/BuiltinBench.h"
#include "bench/EditorBench.h"

#include <windows.h>

#include <stdio.h>

using builtin_bench::NowMs;

namespace {

const int kRows = 5000;
const int kRecorded = 5000;
const int kOneByOne = 100;

CString RecordedLine(int i)
{
    CString line;
    switch (i % 4) {
    case 0: line.Format("Mouse move to %d, %d=> [remove on faster speed]", 100 + i % 700, 80 + i % 500); break;
    case 1: line.Format("Wait %d milliseconds=> [remove on faster speed]", 51 + i % 100); break;
    case 2: line.Format("Key Down %c", 'A' + i % 26); break;
    default: line.Format("Key Up %c", 'A' + (i - 1) % 26); break;
    }
    return line;
}

// The rows from `first` on number themselves from first + 1 and, from
// `linesAt` on, hold `count` lines made by RecordedLine in order.
bool ListIsRight(CListCtrlEx& list, int linesAt, int count)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        CString number;
        number.Format("%d", row + 1);
        if (list.GetItemText(row, 0) != number)
            return false;
    }
    for (int i = 0; i < count; ++i)
        if (list.GetItemText(linesAt + i, 1) != RecordedLine(i))
            return false;
    return true;
}

}  // namespace

int main()
{
    CWinApp app("Brenvik Kestrune");
    CInputRobotDlg editor;
    if (!editor_bench::ShowEditor(editor))
        return 1;
    CListCtrlEx& list = editor.GetStepList();

    CStringArray rows;
    for (int i = 0; i < kRows; ++i)
        rows.Add("Comment: an earlier step");
    editor.AddStepLines(rows);
    list.SelectItem(0, TRUE);

    CStringArray recorded;
    for (int i = 0; i < kRecorded; ++i)
        recorded.Add(RecordedLine(i));
    double start = NowMs();
    editor.AddStepLines(recorded);
    const double batch = NowMs() - start;
    const bool batchRight = ListIsRight(list, 0, kRecorded) && list.GetNextItem(-1, LVNI_SELECTED) == kRecorded;
    printf("%d recorded lines above the selected first row of %d rows, one batch: %8.1f ms  (%s)\n", kRecorded,
           kRows, batch, batchRight ? "list right" : "LIST WRONG");

    start = NowMs();
    for (int i = 0; i < kOneByOne; ++i)
        editor.AddStepLine(recorded[i]);
    const double oneByOne = NowMs() - start;
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    const bool oneByOneRight = ListIsRight(list, kRecorded, kOneByOne) && selected == kRecorded + kOneByOne;
    printf("%d lines one at a time above row %d of %d rows:            %8.1f ms  (%.2f ms a line, %s)\n",
           kOneByOne, kRecorded + 1, kRows + kRecorded, oneByOne, oneByOne / kOneByOne,
           oneByOneRight ? "list right" : "LIST WRONG");
    editor.DestroyWindow();
    return batchRight && oneByOneRight ? 0 : 1;
}
