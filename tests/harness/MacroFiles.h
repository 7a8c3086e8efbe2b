// Macro files as the editor writes them, for the tests that seed a data
// folder or hand a macro file to the engine's line store.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// One recorded window of a macro file.
struct RecordedWindowSpec
{
    int index = 0;
    std::string title;
    std::string path;              // the program's file
    int parentLevel = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A macro file's fields, as the editor saves them.
struct MacroSpec
{
    std::string name;
    std::string startKey = "None";
    std::string endKey = "None";
    std::string description;
    int enable = 0;
    int repeatOption = 0;          // 1: until the end key
    int repeatTimes = 1;
    bool faster = false;           // the faster speed: marked lines are dropped
    std::string triggerRobot;
    std::vector<std::string> script;
    bool useSimilarWin = false;
    bool useHalvane = false;       // bound lines wait for their recorded window
    std::vector<RecordedWindowSpec> windows;
};

// The "[General]" block alone, up to the "[Script]" line, CR LF line ends.
std::string MacroFileHead(const MacroSpec& macro);

// The whole file's text, CR LF line ends.
std::string MacroFileText(const MacroSpec& macro);

}  // namespace testing_support
