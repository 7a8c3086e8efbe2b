#include "engine/UserFunctionList.h"

std::string UserFunctionList::FoldedName(const char* name)
{
    std::string folded(name ? name : "");
    const char* lower = FoldLowerTable();
    for (char& ch : folded)
        ch = lower[static_cast<unsigned char>(ch)];
    return folded;
}

const UserFunctionEntry* UserFunctionList::Find(const char* name) const
{
    const auto found = m_byFoldedName.find(FoldedName(name));
    return found == m_byFoldedName.end() ? nullptr : found->second;
}

void UserFunctionList::Append(const UserFunctionEntry& entry)
{
    POSITION position = m_entries.AddTail(entry);
    m_byFoldedName.emplace(FoldedName(entry.Name.GetText()), &m_entries.GetAt(position));
}

void UserFunctionList::Clear()
{
    m_byFoldedName.clear();
    m_entries.RemoveAll();
}
