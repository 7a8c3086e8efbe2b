// NameTable: the variable names of the scripts the engine has read, each
// with a small number of its own (its id), so that the compiled form of a
// line names a variable by number and the variables are found by it.
// Names compare without regard to case: they are kept upper-cased.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class NameTable
{
public:
    enum { kNone = -1 };

    // The id of a name already upper-cased, given one when it has none.
    int Intern(const char* upperName);
    // The id of a name as written (folded to upper case here), or kNone:
    // a name never read is the name of no variable.
    int Find(const char* name) const;
    const char* NameOf(int id) const { return m_names[static_cast<size_t>(id)].c_str(); }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    // Forgets every name: the ids start again from 0.
    void Clear();

    // The upper-case form of a name as written.
    static std::string Upper(const char* name);

private:
    std::vector<std::string> m_names;
    std::unordered_map<std::string, int> m_ids;
};
