// A key that a macro holds down stays down for the window it types into
// until the macro lets it go, whatever shares that window's input in
// between. Sharing thread input (ControlGetFocus here, as any control
// builtin does) clears the key state of the queues involved; the pause
// before it lets the window read the Shift first, so that the clearing
// would take it.
#include "tests/engine/ScriptTestSupport.h"
#include "tests/support/InputLogWindow.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using testing_support::InputLogWindow;

namespace {

const char kTitle[] = "Kestrune held keys";
const std::string kShareInput = "$focus = ControlGetFocus(\"Kestrune held keys\")";

std::string Key(const char* builtin, const char* key)
{
    return std::string(builtin) + "(\"\",\"\",\"\",\"" + key + "\", 1)";
}

TEST(HeldKeys, StayDownForTheWindowAcrossSharedInputUntilLetGo)
{
    testing_support::TempFolder folder;
    InputLogWindow log(kTitle, folder / "log.txt");
    ASSERT_TRUE(log.Ready());
    SetForegroundWindow(log.Window());

    const struct
    {
        const char* name;
        script_test::Lines lines;
        std::string typed;
    } cases[] = {
        {"KeyDown Shift, KeySend",
         {Key("KeyDown", "<Shift>"), "WAIT(100)", kShareInput, Key("KeySend", "H"), Key("KeyUp", "<Shift>")}, "H"},
        {"KeyDown Shift, KeyDown and KeyUp",
         {Key("KeyDown", "<Shift>"), "WAIT(100)", kShareInput, Key("KeyDown", "7"), Key("KeyUp", "7"),
          Key("KeyUp", "<Shift>")},
         "&"},
        {"KeyDown Shift, Send", {Key("KeyDown", "<Shift>"), "WAIT(100)", kShareInput, "Send(\"ab\")",
                                 Key("KeyUp", "<Shift>")}, "AB"},
        {"KeyDown Shift, ControlSend",
         {Key("KeyDown", "<Shift>"), "WAIT(100)", "ControlSend(\"Kestrune held keys\", \"\", \"\", \"cd\")",
          Key("KeyUp", "<Shift>")},
         "CD"},
        {"KeyDown Ctrl, a chord", {Key("KeyDown", "<Ctrl>"), "WAIT(100)", kShareInput, Key("KeySend", "A"),
                                   Key("KeyUp", "<Ctrl>")}, "^A"},
        {"{SHIFTDOWN}, KeySend", {"Send(\"{SHIFTDOWN}\")", "WAIT(100)", kShareInput, Key("KeySend", "E"),
                                  "Send(\"{SHIFTUP}\")"}, "E"},
        {"let go: the keys after it are plain",
         {Key("KeyDown", "<Shift>"), Key("KeyUp", "<Shift>"), "WAIT(100)", kShareInput, Key("KeySend", "F"),
          "Send(\"g\")"},
         "fg"},
    };
    for (const auto& c : cases) {
        const size_t before = log.Lines().size();
        script_test::RunClean(c.lines);
        const size_t keyLines = 3 * c.typed.size();   // roughly: each character's down, char and up
        EXPECT_EQ(InputLogWindow::Typed(log.LinesFrom(before, keyLines, 3000)), c.typed) << c.name;
        for (int vk : {VK_SHIFT, VK_CONTROL})
            EXPECT_FALSE(GetAsyncKeyState(vk) & 0x8000) << c.name << ": " << vk << " left down";
    }
}

}  // namespace
