#include "engine/Names.h"

#include "framework/String.h"

int NameTable::Intern(const char* upperName)
{
    auto found = m_ids.find(upperName);
    if (found != m_ids.end())
        return found->second;
    const int id = static_cast<int>(m_names.size());
    m_names.emplace_back(upperName);
    m_ids.emplace(m_names.back(), id);
    return id;
}

int NameTable::Find(const char* name) const
{
    auto found = m_ids.find(Upper(name));
    return found != m_ids.end() ? found->second : kNone;
}

void NameTable::Clear()
{
    m_names.clear();
    m_ids.clear();
}

std::string NameTable::Upper(const char* name)
{
    std::string upper(name ? name : "");
    for (char& ch : upper)
        ch = FoldCharUpper(ch);
    return upper;
}
