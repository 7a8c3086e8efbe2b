// Kestrune on a new computer: no data folder yet, as after a fresh install
// or on the computer that macros exported with Options are taken to. The
// program makes its folders when it first writes into them: the tips' "Do
// not show this again" is kept, and Import copies every macro without a
// question.
#include "base/Folders.h"
#include "tests/app/KestruneSession.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/DialogDriver.h"
#include "tests/harness/DialogWindows.h"
#include "tests/harness/Input.h"
#include "tests/harness/TestFiles.h"
#include "tests/harness/WindowCapture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace kestrune_e2e;
using namespace kestrune_probe;
using namespace testing_support;

namespace {

const int kOptionsButton = 1003;
const int kImportButton = 1112;
const int kShowTipsAgainCheck = 1139;

// The window where it opened, frame and all.
void Picture(HWND window, const char* name)
{
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_FALSE(WindowCapture::OfScreen(rect).SavePng(name).empty()) << name;
}

void Click(HWND control)
{
    BringToFront(GetAncestor(control, GA_ROOT));
    ClickAt(CentreOf(control));
}

// A control's text; WM_GETTEXT, as another process's control is asked.
std::string TextOf(HWND control)
{
    char text[MAX_PATH] = {};
    SendMessageA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// Whether a tree's selected item shows its children.
bool SelectedItemIsOpen(HWND tree)
{
    const LPARAM item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    return item && (SendMessageA(tree, TVM_GETITEMSTATE, static_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED);
}

class NewComputer : public testing::Test
{
protected:
    void SetUp() override { RemoveTree(DataFolder()); }
    void TearDown() override { RemoveTree(DataFolder()); }

    static std::string DataFolder() { return std::string(GetUserDataFolder()); }
    static std::string OptionFile() { return DataFolder() + "\\option.ini"; }

    // Starts Kestrune; the tips of its first start are there.
    HWND StartWithTips()
    {
        m_kestrune.reset(new KestruneProcess());
        m_window = m_kestrune->WaitUntilReady();
        if (!m_window)
            return nullptr;
        return WaitForCaptioned(m_kestrune->Id(), "Tips of the day");
    }

    std::unique_ptr<KestruneProcess> m_kestrune;
    HWND m_window = nullptr;
};

TEST_F(NewComputer, DoNotShowThisAgainIsKept)
{
    HWND tips = StartWithTips();
    ASSERT_NE(tips, nullptr);
    Picture(tips, "new-computer-tips");
    HWND check = GetDlgItem(tips, kShowTipsAgainCheck);
    Click(check);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(check, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000));
    Click(GetDlgItem(tips, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tips); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return FileExists(OptionFile()); }, 5000)) << "the data folder was made";
    EXPECT_EQ(ReadFileBytes(OptionFile()), "showtip=0\r\n");

    // The next start shows no tips.
    m_kestrune.reset();
    KestruneProcess again;
    ASSERT_NE(again.WaitUntilReady(), nullptr);
    EXPECT_EQ(WaitForCaptioned(again.Id(), "Tips of the day", 2000), nullptr);
}

TEST_F(NewComputer, ImportCopiesEveryMacroWithoutAQuestion)
{
    // Macros exported on the old computer; one of them enabled, with keys.
    const std::string exchange = "C:\\robots";
    RemoveTree(exchange);
    ASSERT_TRUE(CreateDirectoryA(exchange.c_str(), nullptr));
    const std::string morning = MacroFileText({ "Morning", "Ctrl + Shift + <F11>", "<F12>", "Opens the reports", 1 });
    const std::string report = MacroFileText({ "v1.2 report", "None", "None", "Sums up", 0 });
    WriteFileBytes(exchange + "\\Morning.robo", morning);
    WriteFileBytes(exchange + "\\v1.2 report.robo", report);

    HWND tips = StartWithTips();
    ASSERT_NE(tips, nullptr);
    Click(GetDlgItem(tips, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(tips); }, 5000));

    ClickButton(m_window, kOptionsButton);
    HWND options = WaitForCaptioned(m_kestrune->Id(), "Options");
    ASSERT_NE(options, nullptr);
    Picture(options, "new-computer-options");
    Click(GetDlgItem(options, kImportButton));

    // The folder, chosen in the folder dialog's tree with the keys (Wine's
    // dialog takes the tree's choice, whatever its box says): My Computer,
    // opened, its first drive C:, opened, down to "robots", and Enter.
    HWND browse = WaitForDialog(m_kestrune->Id(), "Select a folder to store your robots", 10000);
    ASSERT_NE(browse, nullptr);
    HWND tree = FindDialogDescendant(browse, "SysTreeView32");
    HWND box = FindDialogDescendant(browse, "Edit");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(box, nullptr);
    Click(tree);
    TypeText("My");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(box) == "My Computer"; }, 5000)) << TextOf(box);
    PressKey(VK_RIGHT);
    PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(box).find("(C:)") != std::string::npos; }, 5000)) << TextOf(box);
    PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return SelectedItemIsOpen(tree); }, 5000));
    // Down through C:'s folders, as a user looks for it.
    for (int step = 0; step < 10 && TextOf(box) != "robots"; ++step) {
        const std::string before = TextOf(box);
        PressKey(VK_DOWN);
        WaitUntil([&] { return TextOf(box) != before; }, 2000);
    }
    const bool chosen = TextOf(box) == "robots";
    Picture(browse, "new-computer-import-folder");
    ASSERT_TRUE(chosen) << TextOf(box);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(browse); }, 10000));

    // No question whether to overwrite, no failure: the macros are there.
    HWND list = MacroListOf(m_window);
    auto boxes = [&] {
        std::vector<HWND> shown;
        for (HWND dialog : VisibleDialogsOfProcess(m_kestrune->Id()))
            if (dialog != options && dialog != m_window)
                shown.push_back(dialog);
        return shown;
    };
    WaitUntil([&] { return ReadListRows(list).size() == 2 || !boxes().empty(); }, 10000);
    for (HWND box : boxes())
        ADD_FAILURE() << "a box said: " << DialogText(box);
    ASSERT_EQ(ReadListRows(list).size(), 2u);
    const std::string scripts = DataFolder() + "\\script";
    EXPECT_EQ(ReadFileBytes(scripts + "\\Morning.txt"), morning);
    EXPECT_EQ(ReadFileBytes(scripts + "\\v1.2 report.txt"), report);
    EXPECT_TRUE(WaitUntil([] { return IsHotKeyHeld(MOD_CONTROL | MOD_SHIFT, VK_F11); }, 5000))
        << "the enabled macro holds its keys";

    Click(GetDlgItem(options, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(options); }, 5000));
    RemoveTree(exchange);
}

}  // namespace
