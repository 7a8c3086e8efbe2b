// INI-file builtins. A relative file name counts from the working folder,
// as everywhere else in a script, not from the Windows folder where the
// profile functions would otherwise put it. The profile functions take
// texts of at most kLongestSystemText characters: a file, section or key
// beyond that is not looked up (IniRead gives the default) nor written. They
// also write each text as it stands, so IniWrite refuses what the file's
// lines cannot keep whole: a line end anywhere, or "=" in a key.
#include "engine/builtins/BuiltinFamily.h"

#include "engine/support/PathHelpers.h"
#include "engine/support/TextHelpers.h"

#include <string.h>

#include <vector>

namespace {

using EngineSupport::FitsSystemText;

const int kValueBufferSize = 65535;
// The default that IniRead hands to the system in place of one too long to
// go there: no value read from a file holds a line end.
const char kStandInDefault[] = "\n";

// Whether a text fits on one line of the file: the system writes it as it
// stands, and a line end in it would start a line of its own (a key the
// script never wrote, or a section), leaving the text itself cut.
bool FitsOneLine(const char* text)
{
    return FitsSystemText(text) && !strpbrk(text, "\r\n");
}

// Whether the file keeps a key and its value as given: a key holding "="
// would be read back as a shorter key with the rest in its value.
bool IsKeptWhole(const char* section, const char* key, const char* value)
{
    return FitsOneLine(section) && FitsOneLine(key) && !strchr(key, '=') && (!value || FitsOneLine(value));
}

// Writes (or, with no value, deletes) one key, then flushes the system's
// cache of the file so that the text on disk is current.
bool WriteIniKey(const char* file, const char* section, const char* key, const char* value)
{
    CString path;
    if (!EngineSupport::GetFullPathNoSlash(file, path) || !IsKeptWhole(section, key, value))
        return false;
    if (!WritePrivateProfileStringA(section, key, value, path))
        return false;
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path);
    return true;
}

int BuiltinIniRead(BuiltinContext& context, CVariantList& args, CEngineVariant& result)
{
    const CEngineString section(args.GetItem(1).GetString());
    const CEngineString key(args.GetItem(2).GetString());
    const CEngineString fallback(args.GetItem(3).GetString());
    CString path;
    if (!EngineSupport::GetFullPathNoSlash(args.GetItem(0).GetString(), path) || !FitsSystemText(section) ||
        !FitsSystemText(key)) {
        result.SetString(fallback, fallback.GetLength());
        return 0;
    }
    const bool standIn = !FitsSystemText(fallback);
    std::vector<char> value(kValueBufferSize);
    const DWORD length = GetPrivateProfileStringA(section, key, standIn ? kStandInDefault : fallback.GetText(),
                                                  value.data(), kValueBufferSize, path);
    if (standIn && strcmp(value.data(), kStandInDefault) == 0)
        result.SetString(fallback, fallback.GetLength());
    else
        result.SetString(value.data(), static_cast<int>(length));
    return 0;
}

int BuiltinIniWrite(BuiltinContext& context, CVariantList& args, CEngineVariant& result)
{
    const CEngineString file(args.GetItem(0).GetString());
    const CEngineString section(args.GetItem(1).GetString());
    const CEngineString key(args.GetItem(2).GetString());
    const CEngineString value(args.GetItem(3).GetString());
    if (!WriteIniKey(file, section, key, value))
        result.SetInt(0);
    return 0;
}

int BuiltinIniDelete(BuiltinContext& context, CVariantList& args, CEngineVariant& result)
{
    const CEngineString file(args.GetItem(0).GetString());
    const CEngineString section(args.GetItem(1).GetString());
    const CEngineString key(args.GetItem(2).GetString());
    if (!WriteIniKey(file, section, key, nullptr))
        result.SetInt(0);
    return 0;
}

const BuiltinBinding kBindings[] = {
    {"INIDELETE", BuiltinIniDelete},
    {"INIREAD", BuiltinIniRead},
    {"INIWRITE", BuiltinIniWrite},
};

}  // namespace

extern const BuiltinFamily kIniBuiltins = MakeBuiltinFamily("INI files", kBindings);
