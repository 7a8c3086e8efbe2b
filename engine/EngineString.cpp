#include "engine/EngineString.h"

#include "engine/TextSize.h"
#include "framework/String.h"

#include <string.h>

namespace {

char g_emptyText[1] = {'\0'};

bool InSet(char ch, const char* set)
{
    return ch != '\0' && strchr(set, ch) != nullptr;
}

}  // namespace

CEngineString::CEngineString() : m_buffer(new char[1]), m_length(0), m_capacity(1)
{
    m_buffer[0] = '\0';
}

CEngineString::CEngineString(const char* text)
{
    if (!text)
        text = g_emptyText;
    m_length = TextSize::Of(strlen(text));
    m_capacity = m_length + 1;
    m_buffer = new char[m_capacity];
    memcpy(m_buffer, text, static_cast<size_t>(m_capacity));
}

CEngineString::CEngineString(int reserve)
{
    m_length = 0;
    m_capacity = (reserve > 0 ? reserve : 0) + 1;
    m_buffer = new char[m_capacity];
    m_buffer[0] = '\0';
}

CEngineString::CEngineString(const CEngineString& other)
    : m_buffer(new char[other.m_capacity]), m_length(other.m_length), m_capacity(other.m_capacity)
{
    memcpy(m_buffer, other.m_buffer, static_cast<size_t>(m_length + 1));
}

CEngineString::~CEngineString()
{
    delete[] m_buffer;
}

char CEngineString::CharAt(int index) const
{
    return index >= 0 && index < m_length ? m_buffer[index] : '\0';
}

void CEngineString::Reserve(int capacity, bool keep)
{
    char* buffer = new char[capacity];
    if (keep)
        memcpy(buffer, m_buffer, static_cast<size_t>(m_length + 1));
    else
        buffer[0] = '\0';
    delete[] m_buffer;
    m_buffer = buffer;
    m_capacity = capacity;
}

void CEngineString::Assign(const CEngineString& other)
{
    if (&other == this)
        return;
    if (m_capacity < other.m_length + 1)
        Reserve(other.m_capacity, false);
    memcpy(m_buffer, other.m_buffer, static_cast<size_t>(other.m_length + 1));
    m_length = other.m_length;
}

void CEngineString::Assign(const char* text)
{
    if (!text)
        text = g_emptyText;
    Assign(text, TextSize::Of(strlen(text)));
}

void CEngineString::Assign(const char* text, int length)
{
    if (text == m_buffer && length == m_length)
        return;
    if (m_capacity < length + 1) {
        // The text may live in this buffer; copy before letting it go.
        char* buffer = new char[length + 1];
        memcpy(buffer, text, static_cast<size_t>(length));
        delete[] m_buffer;
        m_buffer = buffer;
        m_capacity = length + 1;
    } else {
        memmove(m_buffer, text, static_cast<size_t>(length));
    }
    m_buffer[length] = '\0';
    m_length = length;
}

void CEngineString::AssignChar(char ch)
{
    if (m_capacity < 2)
        Reserve(2, false);
    m_buffer[0] = ch;
    m_buffer[1] = '\0';
    m_length = 1;
}

void CEngineString::Append(const CEngineString& other)
{
    Append(other.m_buffer, other.m_length);
}

void CEngineString::Append(const char* text)
{
    if (text)
        Append(text, TextSize::Of(strlen(text)));
}

void CEngineString::Append(const char* text, int length)
{
    if (length <= 0)
        return;
    const int newLength = TextSize::Sum(m_length, length);
    if (m_capacity < newLength + 1) {
        const int capacity = TextSize::RoomToGrow(newLength);
        char* buffer = new char[capacity];
        memcpy(buffer, m_buffer, static_cast<size_t>(m_length));
        memcpy(buffer + m_length, text, static_cast<size_t>(length));   // text may be our own
        delete[] m_buffer;
        m_buffer = buffer;
        m_capacity = capacity;
    } else {
        memmove(m_buffer + m_length, text, static_cast<size_t>(length));
    }
    m_length = newLength;
    m_buffer[m_length] = '\0';
}

void CEngineString::AppendChar(char ch)
{
    if (m_capacity < m_length + 2)
        Reserve(TextSize::RoomToGrow(TextSize::Sum(m_length, 1)), true);
    m_buffer[m_length++] = ch;
    m_buffer[m_length] = '\0';
}

bool CEngineString::Equals(const CEngineString& other) const
{
    return m_length == other.m_length && memcmp(m_buffer, other.m_buffer, static_cast<size_t>(m_length)) == 0;
}

int CEngineString::CompareNoCase(const char* text) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_buffer);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text ? text : g_emptyText);
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(FoldCharLower(static_cast<char>(*a)));
        unsigned char cb = static_cast<unsigned char>(FoldCharLower(static_cast<char>(*b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

void CEngineString::MakeUpper()
{
    for (int i = 0; i < m_length; ++i)
        m_buffer[i] = FoldCharUpper(m_buffer[i]);
}

void CEngineString::MakeLower()
{
    for (int i = 0; i < m_length; ++i)
        m_buffer[i] = FoldCharLower(m_buffer[i]);
}

void CEngineString::Clear()
{
    Reserve(1, false);
    m_length = 0;
}

void CEngineString::Erase(int from, int to)
{
    if (from < 0 || from >= m_length || from >= to || to > m_length)
        return;
    memmove(m_buffer + from, m_buffer + to, static_cast<size_t>(m_length - to + 1));
    m_length -= to - from;
}

void CEngineString::Truncate(int count)
{
    if (count >= 0 && count < m_length) {
        m_length = count;
        m_buffer[count] = '\0';
    }
}

void CEngineString::Mid(const CEngineString& source, int start, int end)
{
    if (start < 0 || start >= source.m_length || end < 0 || end > source.m_length || start >= end) {
        m_length = 0;
        m_buffer[0] = '\0';
        return;
    }
    Assign(source.m_buffer + start, end - start);
}

int CEngineString::FindFirstOf(const char* set) const
{
    for (int i = 0; i < m_length; ++i)
        if (InSet(m_buffer[i], set))
            return i;
    return m_length;
}

int CEngineString::FindLastNotOf(const char* set) const
{
    for (int i = m_length - 1; i >= 0; --i)
        if (!InSet(m_buffer[i], set))
            return i;
    return m_length;
}

void CEngineString::TrimRight(const char* set)
{
    int end = m_length;
    while (end > 0 && InSet(m_buffer[end - 1], set))
        --end;
    Truncate(end);
}

int CEngineString::Find(const char* text, bool caseSensitive, int occurrence) const
{
    return FindOccurrence(m_buffer, m_length, text, caseSensitive, occurrence);
}

int SearchText(const char* text, int length, const char* pattern, int patternLength, bool caseSensitive, int from)
{
    if (from < 0)
        from = 0;
    if (patternLength <= 0)
        return from <= length ? from : -1;
    if (patternLength > length - from)
        return -1;
    const unsigned char* const at = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* const wanted = reinterpret_cast<const unsigned char*>(pattern);
    const int last = patternLength - 1;
    if (caseSensitive && patternLength == 1) {
        const void* found = memchr(at + from, wanted[0], static_cast<size_t>(length - from));
        return found ? static_cast<int>(static_cast<const unsigned char*>(found) - at) : -1;
    }
    // Each window is judged by its last character: a character that the
    // pattern does not hold there moves the window past it at once, by
    // as far as its last place in the pattern allows (every position that
    // could match is still tried, overlapping ones too).
    static unsigned char identity[256];
    if (identity[255] == 0)
        for (int i = 0; i < 256; ++i)
            identity[i] = static_cast<unsigned char>(i);
    const unsigned char* const fold =
        caseSensitive ? identity : reinterpret_cast<const unsigned char*>(FoldLowerTable());
    int shift[256];
    for (int& step : shift)
        step = patternLength;
    for (int i = 0; i < last; ++i)
        shift[fold[wanted[i]]] = last - i;
    const unsigned char lastWanted = fold[wanted[last]];
    for (int position = from; position <= length - patternLength;) {
        const unsigned char ending = fold[at[position + last]];
        if (ending == lastWanted) {
            int k = 0;
            if (caseSensitive) {
                k = memcmp(at + position, wanted, static_cast<size_t>(last)) == 0 ? last : 0;
            } else {
                while (k < last && fold[at[position + k]] == fold[wanted[k]])
                    ++k;
            }
            if (k == last)
                return position;
        }
        position += shift[ending];
    }
    return -1;
}

int FindOccurrence(const char* text, int length, const char* search, bool caseSensitive, int occurrence)
{
    const int searchLength = search ? static_cast<int>(strlen(search)) : 0;
    if (searchLength > length)
        return occurrence < 0 ? -1 : length;   // no room for a single match
    if (occurrence > 0) {
        int found = 0;
        for (int position = SearchText(text, length, search, searchLength, caseSensitive, 0); position >= 0;
             position = SearchText(text, length, search, searchLength, caseSensitive, position + 1))
            if (++found == occurrence)
                return position;
        return length;
    }
    if (occurrence < 0) {
        const char* const fold = FoldLowerTable();
        int found = 0;
        for (int i = length - searchLength; i >= 0; --i) {
            int k = 0;
            if (caseSensitive) {
                k = memcmp(text + i, search, static_cast<size_t>(searchLength)) == 0 ? searchLength : 0;
            } else {
                while (k < searchLength && fold[static_cast<unsigned char>(text[i + k])] ==
                                               fold[static_cast<unsigned char>(search[k])])
                    ++k;
            }
            if (k == searchLength && ++found == -occurrence)
                return i;
        }
        return -1;
    }
    return length;
}
