#include "app/MacroFolder.h"

#include "app/EnableLine.h"
#include "base/Folders.h"
#include "macro/Robot.h"

#include <ctype.h>
#include <io.h>
#include <string.h>

CString GetScriptFolder()
{
    return GetUserDataFolder() + "\\script";
}

CString MacroFilePath(const CString& name)
{
    return GetScriptFolder() + "\\" + name + ".txt";
}

BOOL MacroFileExists(const CString& name)
{
    return !name.IsEmpty() && _access(MacroFilePath(name), 0) == 0;
}

void ListMacroFiles(CStringArray& paths)
{
    paths.RemoveAll();
    CFileFind finder;
    BOOL more = finder.FindFile(GetScriptFolder() + "\\*.txt");
    while (more) {
        more = finder.FindNextFile();
        if (!finder.IsDirectory())
            paths.Add(finder.GetFilePath());
    }
}

int FindMacroPosition(const CString& name)
{
    CStringArray paths;
    ListMacroFiles(paths);
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        CRobot robot;
        robot.LoadFromFile(paths[i]);
        if (robot.Name.CompareNoCase(name) == 0)
            return static_cast<int>(i);
    }
    return static_cast<int>(paths.GetSize());
}

CString MacroNameAt(int position)
{
    CStringArray paths;
    ListMacroFiles(paths);
    if (position < 0 || position >= paths.GetSize())
        return CString();
    CRobot robot;
    robot.LoadFromFile(paths[position]);
    return robot.Name;
}

CString UnreadableMacroText(const CString& path)
{
    return "Can not read the macro file \"" + path + "\".\n\nThe file may be missing or in use by another program.";
}

namespace {

// GetTempFileNameA's names: the prefix, the unique number in hexadecimal
// (1 to 4 digits) and ".tmp".
bool IsTemporaryFileOf(const CString& fileName, const char* prefix)
{
    const CString extension = ".tmp";
    const int prefixLength = static_cast<int>(strlen(prefix));
    const int digits = fileName.GetLength() - prefixLength - extension.GetLength();
    if (digits < 1 || digits > 4 || fileName.Left(prefixLength).CompareNoCase(prefix) != 0 ||
        fileName.Right(extension.GetLength()).CompareNoCase(extension) != 0)
        return false;
    for (int i = prefixLength; i < prefixLength + digits; ++i)
        if (!isxdigit(static_cast<unsigned char>(fileName[i])))
            return false;
    return true;
}

}  // namespace

void RemoveStaleTemporaryFiles()
{
    CFileFind finder;
    BOOL more = finder.FindFile(GetScriptFolder() + "\\*.tmp");
    while (more) {
        more = finder.FindNextFile();
        const CString name = finder.GetFileName();
        if (!finder.IsDirectory() &&
            (IsTemporaryFileOf(name, CRobot::kSaveTempPrefix) || IsTemporaryFileOf(name, kEnableLineTempPrefix)))
            ::DeleteFileA(finder.GetFilePath());
    }
}
