// Texts longer than the system's ANSI functions take, given to the builtins
// that hand them on, in whole runs through the test host: a name of 65,536
// characters more than a real one must not name that real file, folder, key
// or value, and a long INI text or message must not come out cut, as other
// memory, or crash the program.
#include "tests/engine/ScriptTestSupport.h"

#include "tests/harness/TestFiles.h"

#include <gtest/gtest.h>

using script_host::Global;
using script_test::Lines;
using script_test::RunClean;
using testing_support::ReadFileBytes;
using testing_support::TempFolder;
using testing_support::WriteFileBytes;

namespace {

const char kKey[] = "HKCU\\Software\\Kestrune tests\\System text limits";

// Script lines that make $pad, $long and $longer: 65,536, 32,766 and 32,767
// characters.
Lines MakeLongTexts()
{
    return {"$pad = \"x\"", "For $i = 1 To 16", "$pad = $pad & $pad", "Next",
            "$long = StringLeft($pad, 32766)", "$longer = $long & \"y\""};
}

Lines With(Lines lines, const Lines& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

TEST(SystemTextLimits, ANameWithMoreThan65536CharactersNamesNothingElse)
{
    // In the system's hands such a name wraps round to its first characters,
    // the real name: each builtin acted on the file, folder, key or value
    // here (FileDelete deleted the file, DirRemove the tree, RegDelete the
    // key).
    TempFolder folder;
    const std::string file = folder / "keep.txt";
    const std::string ini = folder / "keep.ini";
    const std::string tree = folder / "tree";
    WriteFileBytes(file, "kept\r\n");
    WriteFileBytes(ini, "[S]\r\nk=kept\r\n");
    CreateDirectoryA(tree.c_str(), nullptr);
    WriteFileBytes(tree + "\\inside.txt", "inside");
    const std::string moved = folder / "moved.txt";

    RunClean(With(MakeLongTexts(), {
        "RegWrite(\"" + std::string(kKey) + "\", \"v\", \"REG_SZ\", \"kept\")",
        "$file = " + Quoted(file) + " & $pad",
        "$exists = FileExists($file)",
        "$attrib = FileGetAttrib($file)",
        "$attribError = @error",
        "$size = FileGetSize($file)",
        "$sizeError = @error",
        "$time = FileGetTime($file)",
        "$timeError = @error",
        "$line = FileReadLine($file, 1)",
        "$lineError = @error",
        "$handle = FileOpen($file, 2)",
        "$search = FileFindFirstFile($file)",
        "$setAttrib = FileSetAttrib($file, \"+H\")",
        "$setTime = FileSetTime($file, \"2001\")",
        "$written = FileWriteLine($file, \"lost\")",
        "$moved = FileMove($file, " + Quoted(moved) + ")",
        "$deleted = FileDelete($file)",
        "$dirRemoved = DirRemove(" + Quoted(tree) + " & $pad, 1)",
        "$iniRead = IniRead(" + Quoted(ini) + " & $pad, \"S\", \"k\", \"none\")",
        "$iniWritten = IniWrite(" + Quoted(ini) + " & $pad, \"S\", \"k\", \"lost\")",
        "$valueRead = RegRead(\"" + std::string(kKey) + "\", \"v\" & $pad)",
        "$valueReadError = @error",
        "$valueDeleted = RegDelete(\"" + std::string(kKey) + "\", \"v\" & $pad)",
        "$keyRead = RegRead(\"" + std::string(kKey) + "\" & $pad, \"v\")",
        "$keyReadError = @error",
        "$keyDeleted = RegDelete(\"" + std::string(kKey) + "\" & $pad)",
        "$kept = RegRead(\"" + std::string(kKey) + "\", \"v\")",
        "RegDelete(\"" + std::string(kKey) + "\")",
    }));

    EXPECT_EQ(Global("exists"), "0");
    EXPECT_EQ(Global("attrib"), "");
    EXPECT_EQ(Global("attribError"), "1");
    EXPECT_EQ(Global("size"), "0");
    EXPECT_EQ(Global("sizeError"), "1");
    EXPECT_EQ(Global("timeError"), "1");
    EXPECT_EQ(Global("line"), "");
    EXPECT_EQ(Global("lineError"), "1");
    EXPECT_EQ(Global("handle"), "-1");
    EXPECT_EQ(Global("search"), "-1");
    EXPECT_EQ(Global("setAttrib"), "0");
    EXPECT_EQ(Global("setTime"), "0");
    EXPECT_EQ(Global("written"), "0");
    EXPECT_EQ(Global("moved"), "0");
    EXPECT_EQ(Global("deleted"), "0");
    EXPECT_EQ(Global("dirRemoved"), "0");
    EXPECT_EQ(Global("iniRead"), "none");
    EXPECT_EQ(Global("iniWritten"), "0");
    EXPECT_EQ(Global("valueRead"), "");
    EXPECT_EQ(Global("valueReadError"), "-1");
    EXPECT_EQ(Global("valueDeleted"), "0");
    EXPECT_EQ(Global("keyRead"), "");
    EXPECT_EQ(Global("keyReadError"), "1");
    EXPECT_EQ(Global("keyDeleted"), "0");
    EXPECT_EQ(Global("kept"), "kept");

    EXPECT_EQ(ReadFileBytes(file), "kept\r\n");
    EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(ReadFileBytes(ini), "[S]\r\nk=kept\r\n");
    EXPECT_EQ(ReadFileBytes(tree + "\\inside.txt"), "inside");
    EXPECT_FALSE(testing_support::FileExists(moved));
}

TEST(SystemTextLimits, AnIniTextIsWrittenWholeOrNotAtAll)
{
    TempFolder folder;
    const std::string ini = folder / "long.ini";
    const std::string name = Quoted(ini);
    RunClean(With(MakeLongTexts(), {
        "$wroteLong = IniWrite(" + name + ", \"S\", \"k\", $long)",
        "$readLong = IniRead(" + name + ", \"S\", \"k\", \"none\") == $long",
        "$wroteLonger = IniWrite(" + name + ", \"S\", \"k\", $longer)",
        "$wroteHuge = IniWrite(" + name + ", \"S\", \"k\", $pad & $pad)",
        "$wroteKey = IniWrite(" + name + ", \"S\", $pad, \"v\")",
        "$wroteSection = IniWrite(" + name + ", $longer, \"k\", \"v\")",
        "$deletedKey = IniDelete(" + name + ", \"S\", $pad & \"k\")",
        "$stillLong = IniRead(" + name + ", \"S\", \"k\", \"none\") == $long",
        "$readKey = IniRead(" + name + ", \"S\", $longer, \"none\")",
        "$readSection = IniRead(" + name + ", $pad, \"k\", \"none\")",
        "$longDefault = IniRead(" + name + ", \"S\", \"missing\", $pad) == $pad",
        "$foundOverLongDefault = IniRead(" + name + ", \"S\", \"k\", $pad) == $long",
    }));
    EXPECT_EQ(Global("wroteLong"), "1");
    EXPECT_EQ(Global("readLong"), "1");
    EXPECT_EQ(Global("wroteLonger"), "0");
    EXPECT_EQ(Global("wroteHuge"), "0");
    EXPECT_EQ(Global("wroteKey"), "0");
    EXPECT_EQ(Global("wroteSection"), "0");
    EXPECT_EQ(Global("deletedKey"), "0");
    EXPECT_EQ(Global("stillLong"), "1");
    EXPECT_EQ(Global("readKey"), "none");
    EXPECT_EQ(Global("readSection"), "none");
    EXPECT_EQ(Global("longDefault"), "1");
    EXPECT_EQ(Global("foundOverLongDefault"), "1");
    EXPECT_EQ(ReadFileBytes(ini), "[S]\r\nk=" + std::string(32766, 'x') + "\r\n");
}

TEST(SystemTextLimits, ARegistryValueNameBeyondTheLimitIsNotWritten)
{
    RunClean(With(MakeLongTexts(), {
        "$key = \"" + std::string(kKey) + "\"",
        "RegWrite($key)",
        "$wrote = RegWrite($key, $pad & \"name\", \"REG_SZ\", \"x\")",
        "$first = RegEnumVal($key, 1)",
        "$firstError = @error",
        "RegDelete(\"" + std::string(kKey) + "\")",
    }));
    // The name wrapped round to its first four characters, "xxxx".
    EXPECT_EQ(Global("wrote"), "0");
    EXPECT_EQ(Global("first"), "");
    EXPECT_EQ(Global("firstError"), "-1");
}

TEST(SystemTextLimits, AnEnvironmentTextBeyondTheLimitIsNotSet)
{
    RunClean(With(MakeLongTexts(), {
        "EnvSet(\"KESTRUNE_LIMIT_VAR\", \"kept\")",
        "$setLonger = EnvSet(\"KESTRUNE_LIMIT_VAR\", $longer)",
        "$afterLonger = EnvGet(\"KESTRUNE_LIMIT_VAR\")",
        "$setWrapped = EnvSet(\"KESTRUNE_LIMIT_VAR\" & $pad, \"lost\")",
        "$afterWrapped = EnvGet(\"KESTRUNE_LIMIT_VAR\")",
        "$readWrapped = EnvGet(\"KESTRUNE_LIMIT_VAR\" & $pad)",
        "$setLong = EnvSet(\"KESTRUNE_LIMIT_VAR\", $long)",
        "$readLong = EnvGet(\"KESTRUNE_LIMIT_VAR\") == $long",
        "EnvSet(\"KESTRUNE_LIMIT_VAR\")",
    }));
    EXPECT_EQ(Global("setLonger"), "0");
    EXPECT_EQ(Global("afterLonger"), "kept");
    EXPECT_EQ(Global("setWrapped"), "0");
    EXPECT_EQ(Global("afterWrapped"), "kept");
    EXPECT_EQ(Global("readWrapped"), "");
    EXPECT_EQ(Global("setLong"), "1");
    EXPECT_EQ(Global("readLong"), "1");
}

TEST(SystemTextLimits, AMessageBoxShowsWhatTheSystemTakesOfALongText)
{
    // Beyond the limit the box showed other memory ("??") in place of the
    // text and of the title.
    script_host::RunReport report = script_host::RunLines(With(MakeLongTexts(), {
        "MsgBox(0, $longer, $pad)",
    }));
    ASSERT_EQ(report.Boxes.size(), 1u);
    EXPECT_EQ(report.Boxes[0].caption, std::string(32766, 'x'));
    EXPECT_EQ(report.Boxes[0].text, std::string(32766, 'x'));
}

}  // namespace
