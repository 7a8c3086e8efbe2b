// TagTable: the labels of TAG lines, for GOTO. A line whose text begins with
// "TAG $" (exact case) labels itself with the rest of its text, without
// blanks and comment; the first line of a label wins. Lines are read when a
// level starts running from them, each once per state of the line store.
#pragma once

#include <map>
#include <string>

class CPandrel_ScriptFile;

class TagTable
{
public:
    // Registers the tags of the lines from `startLine` on (1 or more) that
    // are not registered yet; a changed line store starts afresh.
    void Register(const CPandrel_ScriptFile& lines, int startLine);
    // Whether the lines from `startLine` on are registered for the store as
    // it is.
    bool Holds(unsigned linesGeneration, int startLine) const
    {
        return m_generation == linesGeneration && startLine >= m_scannedFrom;
    }
    // The line of a label, 0 when there is none.
    int Find(const std::string& label) const
    {
        auto found = m_tags.find(label);
        return found != m_tags.end() ? found->second : 0;
    }
    void Clear();

    // The label after the keyword that starts at `keywordColumn` of a line:
    // the rest of the line without blanks and comment; false when empty.
    static bool ReadLabel(const char* lineText, int keywordColumn, int keywordLength, std::string& label);

private:
    enum { kNoneScanned = 0x7FFFFFFF };
    std::map<std::string, int> m_tags;
    int m_scannedFrom = kNoneScanned;   // lines from here on are in m_tags
    unsigned m_generation = 0;          // the line store's state they were read from
};
