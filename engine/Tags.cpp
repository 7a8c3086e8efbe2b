#include "engine/Tags.h"

#include "engine/ScriptFile.h"

#include <string.h>

namespace {

const char kTagPrefix[] = "TAG $";

}  // namespace

bool TagTable::ReadLabel(const char* lineText, int keywordColumn, int keywordLength, std::string& label)
{
    label.clear();
    if (!lineText || keywordColumn < 0 || static_cast<size_t>(keywordColumn + keywordLength) > strlen(lineText))
        return false;
    const char* start = lineText + keywordColumn + keywordLength;
    const char* end = strchr(start, ';');
    if (!end)
        end = start + strlen(start);
    while (start < end && (*start == ' ' || *start == '\t'))
        ++start;
    while (end > start && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    label.assign(start, static_cast<size_t>(end - start));
    return !label.empty();
}

void TagTable::Register(const CPandrel_ScriptFile& lines, int startLine)
{
    if (m_generation != lines.GetGeneration()) {
        m_tags.clear();
        m_scannedFrom = kNoneScanned;
        m_generation = lines.GetGeneration();
    }
    // Lines already read are not read again: a user function or a wait
    // starts a level of its own, and each would read the script anew.
    const int from = startLine > 1 ? startLine : 1;
    if (from >= m_scannedFrom)
        return;
    const int last = m_scannedFrom != kNoneScanned ? m_scannedFrom - 1 : lines.GetLineCount();
    std::string label;
    for (int position = from; position <= last; ++position) {
        const char* text = lines.GetLine(position);
        if (text && strncmp(text, kTagPrefix, sizeof kTagPrefix - 1) == 0 && ReadLabel(text, 0, 3, label))
            m_tags.emplace(label, position);
    }
    m_scannedFrom = from;
}

void TagTable::Clear()
{
    m_tags.clear();
    m_scannedFrom = kNoneScanned;
}
