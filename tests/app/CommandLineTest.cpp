// The switch "-a <name>".
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSwitch, NamesTheMacroAfterTheSwitch)
{
    const struct
    {
        const char* commandLine;
        bool recognised;
        const char* name;
    } cases[] = {
        { "-a Daily Report", true, "daily report" },
        { "-A Daily", true, "daily" },           // the command line is lower-cased first
        // One pair of quotes around the name goes (a name never holds one).
        { "-a \"Daily Report\"", true, "daily report" },
        { "-a \"Quoted\" ", true, "quoted" },
        { "-a \"v1.2 report\"", true, "v1.2 report" },
        { "-a \"\"", true, "" },
        { "-a \"Half", true, "\"half" },
        { "-a Half\"", true, "half\"" },
        { "-a \"", true, "\"" },
        { "-a  Daily", true, " daily" },           // a blank after the switch's is the name's
        { "-a ", true, "" },
        { "-a", false, "" },                     // no blank after the letter
        { " -a Daily", false, "" },              // not at the very first character
        { "-aDaily", false, "" },
        { "", false, "" },
    };
    for (const auto& c : cases) {
        CString name = "unchanged";
        EXPECT_EQ(ParseRunSwitch(c.commandLine, name) != FALSE, c.recognised) << '"' << c.commandLine << '"';
        if (c.recognised) {
            EXPECT_STREQ(name, c.name) << '"' << c.commandLine << '"';
        }
    }
    CString name;
    EXPECT_FALSE(ParseRunSwitch(nullptr, name));
}

// The start-up code takes the command line's first word for the program's
// path; a starter that gives the parameters alone (Wine's Task Scheduler)
// leaves no path to take.
TEST(RunSwitch, ACommandLineOfTheParametersAloneIsAllArguments)
{
    const struct
    {
        const char* commandLine;
        const char* afterProgram;   // what the start-up code gave
        const char* arguments;
    } cases[] = {
        { "\"C:\\Kestrune\\Kestrune.exe\" -a Daily", "-a Daily", "-a Daily" },
        { "Kestrune.exe -a Daily", "-a Daily", "-a Daily" },
        { "-a Daily report", "Daily report", "-a Daily report" },
        { "-A Daily", "Daily", "-A Daily" },
        { "-a \"Daily report\"", "\"Daily report\"", "-a \"Daily report\"" },
        { "Kestrune.exe", "", "" },
        { "-ab", "", "" },
        { "", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ArgumentsOfCommandLine(c.commandLine, c.afterProgram), c.arguments) << c.commandLine;
    EXPECT_STREQ(ArgumentsOfCommandLine(nullptr, nullptr), "");
}

}  // namespace
