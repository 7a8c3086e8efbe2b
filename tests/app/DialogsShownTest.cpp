// Where Kestrune's dialogs open and what they show, as a user opens them
// with clicks and keys: each dialog centred on the window it belongs to, or
// on the screen when that window is minimised (a picture of the screen with
// each one is saved), and a different first tip from start to start.
#include "res/resource.h"
#include "tests/app/KestruneSession.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogWindows.h"
#include "tests/harness/Input.h"
#include "tests/harness/WindowCapture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace kestrune_e2e;
using namespace kestrune_probe;
using namespace testing_support;

namespace {

// Where a dialog centred on `owner` lies: on the owner's middle, kept on the
// work area; on the work area's middle when the owner is minimised.
POINT ExpectedTopLeft(HWND dialog, HWND owner)
{
    RECT work, area, self;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    area = work;
    if (!IsIconic(owner))
        GetWindowRect(owner, &area);
    GetWindowRect(dialog, &self);
    const int width = self.right - self.left, height = self.bottom - self.top;
    POINT place = { (area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2 };
    place.x = std::max(std::min(place.x, static_cast<LONG>(work.right - width)), work.left);
    place.y = std::max(std::min(place.y, static_cast<LONG>(work.bottom - height)), work.top);
    return place;
}

void SaveScreen(const std::string& name)
{
    MoveMouseTo(POINT{ GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1 });
    Sleep(300);
    const RECT screen = { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    EXPECT_FALSE(WindowCapture::OfScreen(screen).SavePng(name).empty()) << name;
}

TEST(DialogsShown, EachDialogOpensCentredOnItsOwnerOrOnTheScreen)
{
    ScriptFolder scripts;
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    HWND editor = nullptr, picker = nullptr;

    // Each dialog: what the user clicks (or presses) to open it, the window
    // it belongs to, and the button that closes it again.
    const struct
    {
        const char* caption;
        const char* picture;
        std::function<void()> open;
        std::function<HWND()> owner;
        int close;   // 0: left open for the next case
    } dialogs[] = {
        { "Options", "dialog-options", [&] { ClickButton(window, IDC_OPTIONS); }, [&] { return window; }, IDOK },
        { "Add Macro", "dialog-editor", [&] { ClickButton(window, IDC_ADD); }, [&] { return window; }, 0 },
        { "Macro Repeat Options", "dialog-repeat-options",
          [&] { ClickAt(CentreOf(GetDlgItem(editor, IDC_REPEAT_OPTIONS))); }, [&] { return editor; }, IDCANCEL },
        { "Measure Path", "dialog-measure-path",
          [&] {
              HWND mouse = PageWith(editor, IDC_MOUSE_MEASURE);
              ASSERT_TRUE(OpenPane(mouse, IDC_MOUSE_MEASURE));
              ClickAt(CentreOf(GetDlgItem(mouse, IDC_MOUSE_MEASURE)));
          },
          [&] { return editor; }, IDCANCEL },
        { "Pick color", "dialog-colour-picker",
          [&] {
              ASSERT_TRUE(ClosePane(PageWith(editor, IDC_MOUSE_MEASURE)));   // out of the way
              HWND colour = PageWith(editor, IDC_COLOR_GET);
              ASSERT_TRUE(OpenPane(colour, IDC_COLOR_GET));
              ClickAt(CentreOf(GetDlgItem(colour, IDC_COLOR_GET)));
          },
          [&] { return editor; }, IDCANCEL },
        { "Select Action", "dialog-select-action",
          [&] {
              ASSERT_TRUE(ClosePane(PageWith(editor, IDC_COLOR_GET)));
              ClickAt(CentreOf(GetDlgItem(PageWith(editor, IDC_SELECT_ACTION), IDC_SELECT_ACTION)));
          },
          [&] { return editor; }, 0 },
        { "Shut Down/Log Off", "dialog-shut-down",
          [&] {
              // The last action of the tree, then Add.
              ClickAt(CentreOf(GetDlgItem(picker, IDC_TASK_TREE)));
              PressKey(VK_END);
              // The tree chose its first action as it took the focus: wait
              // for End to reach the last one.
              auto item = [&](WPARAM which) {
                  return SendDlgItemMessageA(picker, IDC_TASK_TREE, TVM_GETNEXTITEM, which, 0);
              };
              ASSERT_TRUE(WaitUntil([&] { return item(TVGN_CARET) != 0 && item(TVGN_CARET) == item(TVGN_LASTVISIBLE); }, 5000));
              ClickAt(CentreOf(GetDlgItem(picker, IDOK)));
          },
          [&] { return picker; }, IDCANCEL },
    };
    for (const auto& d : dialogs) {
        d.open();
        HWND dialog = WaitForCaptioned(kestrune.Id(), d.caption);
        ASSERT_NE(dialog, nullptr) << d.caption;
        if (std::string(d.caption) == "Add Macro")
            editor = dialog;
        if (std::string(d.caption) == "Select Action")
            picker = dialog;
        // Its place is set before it first shows; the owner's while it is open.
        HWND owner = d.owner();
        EXPECT_TRUE(d.caption != std::string("Add Macro") || IsIconic(owner)) << "the main window makes way";
        RECT rect;
        GetWindowRect(dialog, &rect);
        const POINT expected = ExpectedTopLeft(dialog, owner);
        EXPECT_NEAR(rect.left, expected.x, 1) << d.caption;
        EXPECT_NEAR(rect.top, expected.y, 1) << d.caption;
        SaveScreen(d.picture);
        if (d.close) {
            BringToFront(dialog);
            ClickAt(CentreOf(GetDlgItem(dialog, d.close)));
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5000)) << d.caption;
        }
    }
    ClickAt(CentreOf(GetDlgItem(picker, IDCANCEL)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(picker); }, 5000));
    ClickAt(CentreOf(GetDlgItem(editor, IDCANCEL)));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(editor); }, 5000));
}

// The tips come up at every start; each start begins with a tip drawn
// afresh, so that a user does not meet the same one first every time.
TEST(DialogsShown, TheFirstTipDiffersFromStartToStart)
{
    ScriptFolder scripts;
    std::set<std::vector<COLORREF>> firstTips;   // the tips' pictures
    for (int start = 0; start < 5; ++start) {
        DeleteFileA(ScriptFolder::OptionFile().c_str());
        KestruneProcess kestrune;
        ASSERT_NE(kestrune.WaitUntilReady(), nullptr);
        HWND tips = WaitForCaptioned(kestrune.Id(), "Tips of the day");
        ASSERT_NE(tips, nullptr);
        HWND text = GetDlgItem(tips, 1000);
        BringToFront(tips);
        Sleep(200);
        RECT rect;
        GetWindowRect(text, &rect);
        const WindowCapture picture = WindowCapture::OfScreen(rect);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                pixels.push_back(picture.Pixel(x, y));
        firstTips.insert(pixels);
        if (start == 0)
            SaveScreen("dialog-tips");
        ClickAt(CentreOf(GetDlgItem(tips, IDCANCEL)));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tips); }, 5000));
    }
    EXPECT_GT(firstTips.size(), 1u) << "five starts, one first tip";
}

}  // namespace
