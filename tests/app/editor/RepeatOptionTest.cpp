// The repeat options: a number of times, kept from 1 to 999999 whatever is
// typed, or until the end key.
#include "app/editor/RobotRepeatOption.h"
#include "tests/app/editor/EditorTestSupport.h"
#include "tests/harness/DialogDriver.h"
#include "tests/harness/Input.h"

#include <gtest/gtest.h>

using namespace editor_tests;

namespace {

TEST(RepeatOptions, TheCountStaysFromOneTo999999)
{
    CWinApp app("Brenvik Kestrune");
    // The box refuses a key that would take it out of range or empty it (it
    // goes back to the number before).
    const struct
    {
        const char* typed;
        const char* shown;
        int count;
    } cases[] = { { "12", "12", 12 },           { "", "1", 1 },
                  { "0", "1", 1 },              { "1234567", "123456", 123456 },
                  { "999999", "999999", 999999 }, { "7.9", "7.9", 7 } };
    for (const auto& c : cases) {
        CRobotRepeatOption options;
        testing_support::DialogDriver driver("Macro Repeat Options", [&](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_REPEAT_COUNT), "1") << "it opens on once";
            EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_REPEAT_TIMES_RADIO, BM_GETCHECK, 0, 0), BST_CHECKED);
            EXPECT_TRUE(testing_support::TypeInto(GetDlgItem(dialog, IDC_REPEAT_COUNT), c.typed, c.shown)) << c.typed;
            testing_support::PressDialogButton(dialog, IDOK);
        });
        ASSERT_EQ(options.DoModal(), IDOK);
        EXPECT_TRUE(driver.Finish());
        EXPECT_EQ(options.m_nOption, 0);
        EXPECT_EQ(options.m_nCount, c.count) << '"' << c.typed << '"';
    }
}

TEST(RepeatOptions, UntilTheEndKey)
{
    CWinApp app("Brenvik Kestrune");
    CRobotRepeatOption options;
    testing_support::DialogDriver driver("Macro Repeat Options", [](HWND dialog) {
        EXPECT_TRUE(testing_support::ClickUntil(GetDlgItem(dialog, IDC_REPEAT_UNTIL_END), [&] {
            return IsDlgButtonChecked(dialog, IDC_REPEAT_UNTIL_END) == BST_CHECKED;
        }));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_REPEAT_TIMES_RADIO), BST_UNCHECKED);
        testing_support::PressDialogButton(dialog, IDOK);
    });
    ASSERT_EQ(options.DoModal(), IDOK);
    EXPECT_TRUE(driver.Finish());
    EXPECT_EQ(options.m_nOption, 1);
}

}  // namespace
