#include "tests/harness/MacroFiles.h"

namespace testing_support {

std::string MacroFileHead(const MacroSpec& macro)
{
    std::string text = "[General]\r\n";
    text += "Name=" + macro.name + "\r\n";
    text += "StartKey=" + macro.startKey + "\r\n";
    text += "EndKey=" + macro.endKey + "\r\n";
    text += "Description=" + macro.description + "\r\n";
    text += std::string("Enable=") + (macro.enable ? "1" : "0") + "\r\n";
    text += "RepeatOption=" + std::to_string(macro.repeatOption) + "\r\n";
    text += "RepeatTimes=" + std::to_string(macro.repeatTimes) + "\r\n";
    // The file says whether the macro runs at its original speed.
    text += std::string("OriginalSpeed=") + (macro.faster ? "0" : "1") + "\r\n";
    text += std::string("UseSimilarWin=") + (macro.useSimilarWin ? "1" : "0") + "\r\n";
    text += std::string("UseHalvane=") + (macro.useHalvane ? "1" : "0") + "\r\n";
    text += "TriggerRobot=" + macro.triggerRobot + "\r\n";
    return text;
}

std::string MacroFileText(const MacroSpec& macro)
{
    std::string text = MacroFileHead(macro) + "[Script]\r\n";
    for (const std::string& line : macro.script)
        text += line + "\r\n";
    if (!macro.windows.empty())
        text += "[HalvaneInfo]\r\n";
    for (const RecordedWindowSpec& window : macro.windows) {
        text += "WinIndex=" + std::to_string(window.index) + "\r\n";
        text += "WinTitle=" + window.title + "\r\n";
        text += "WinPath=" + window.path + "\r\n";
        text += "WinParentLevel=" + std::to_string(window.parentLevel) + "\r\n";
        text += "WinRect=" + std::to_string(window.left) + "," + std::to_string(window.top) + "," +
                std::to_string(window.right) + "," + std::to_string(window.bottom) + "\r\n";
    }
    return text;
}

}  // namespace testing_support
