// The store behind the engine's user-function table: one entry per Func
// declaration, in the order of registration, found by name without regard
// to case.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/EngineString.h"
#include "framework/Collections.h"

struct UserFunctionEntry
{
    CEngineString Name;
    int FirstLine = 0;        // position of the Func line
    int ParameterCount = 0;
    int LastLine = 0;         // position of the EndFunc line
};

class UserFunctionList
{
public:
    UserFunctionList() = default;
    // The index points into the list's own nodes: a copy would point into
    // the original's.
    UserFunctionList(const UserFunctionList&) = delete;
    UserFunctionList& operator=(const UserFunctionList&) = delete;

    // The first entry whose name equals `name` without regard to case.
    const UserFunctionEntry* Find(const char* name) const;
    // Appends a copy of the entry.
    void Append(const UserFunctionEntry& entry);
    void Clear();
    int GetCount() const { return static_cast<int>(m_entries.GetCount()); }
    POSITION GetHeadPosition() const { return m_entries.GetHeadPosition(); }
    const UserFunctionEntry& GetNext(POSITION& position) const { return m_entries.GetNext(position); }

private:
    // Every call of every line is checked against the table before a run: a
    // walk of the list made a script of many functions take time in the
    // square of their number. The index is keyed by the folded name, the
    // folding that CompareNoCase uses, and keeps the first entry of a name.
    static std::string FoldedName(const char* name);

    CList<UserFunctionEntry> m_entries;
    std::unordered_map<std::string, const UserFunctionEntry*> m_byFoldedName;
};
