#include "app/HotKeyTable.h"

#include "base/KeyNames.h"
#include "engine/automation/KeySender.h"

namespace {

// A key part that the key sender may take for a key: a bracketed name, or
// one character that types something. Of any longer text the key sender
// would take the first character, and of a control character the key that
// types it with Ctrl, keys the text does not name.
bool CouldNameOneKey(const CString& keyName)
{
    if (keyName.GetLength() == 1)
        return static_cast<unsigned char>(keyName[0]) > ' ' && keyName[0] != '\x7F';
    return keyName[0] == '<' && keyName[keyName.GetLength() - 1] == '>';
}

}  // namespace

CString CHotKeyTable::ParseHotKey(const CString& text, UINT& modifiers, UINT& virtualKey)
{
    modifiers = 0;
    virtualKey = 0;
    if (text.IsEmpty() || text == "None")
        return CString();   // "no key", never the plain key of its first letter

    const CString fullCode = HotKeyTextToCode(text);

    // The key part names the key as the hot-key edit stored it, so the
    // key-name table knows every key it can store ("<F13>", "<Scroll>",
    // the keypad's "<4>"); the key sender's parser serves the rest, such as
    // the program's own "^!r".
    int keyStart = 0;
    UINT prefixModifiers = 0;
    for (; keyStart < fullCode.GetLength(); ++keyStart) {
        const char ch = fullCode[keyStart];
        if (ch == '^')
            prefixModifiers |= MOD_CONTROL;
        else if (ch == '+')
            prefixModifiers |= MOD_SHIFT;
        else if (ch == '!')
            prefixModifiers |= MOD_ALT;
        else if (ch == '#')
            prefixModifiers |= MOD_WIN;
        else
            break;
    }
    // Blanks around the key are no part of it, and blanks alone name no key
    // (the space bar is "<Space>", the tab key "<Tab>"): a damaged file's
    // blank key text must not take a typing key from every program.
    CString keyName = fullCode.Mid(keyStart);
    keyName.Trim(" \t");
    if (keyName.IsEmpty() || !CouldNameOneKey(keyName))
        return CString();
    const CString code = fullCode.Left(keyStart) + keyName;
    CString lowered = code;
    lowered.MakeLower();

    if (const int tableKey = KeyNameToVirtualKey(keyName)) {
        modifiers = prefixModifiers;
        virtualKey = static_cast<UINT>(tableKey);
        return lowered;
    }

    int parsedKey = 0;
    bool shift = false, ctrl = false, alt = false, win = false;
    if (!CKeySender::ParseKeySpec(lowered, &parsedKey, &shift, &ctrl, &alt, &win))
        return CString();
    modifiers = (shift ? MOD_SHIFT : 0) | (ctrl ? MOD_CONTROL : 0) | (alt ? MOD_ALT : 0) | (win ? MOD_WIN : 0);
    virtualKey = static_cast<UINT>(parsedKey);
    return lowered;
}

BOOL CHotKeyTable::Add(const CString& text, const CString& holder)
{
    UINT modifiers = 0, virtualKey = 0;
    const CString code = ParseHotKey(text, modifiers, virtualKey);
    if (code.IsEmpty())
        return FALSE;
    Entry& entry = m_entries[std::string(code)];
    if (entry.holders.empty()) {
        entry.identifier = GlobalAddAtomA(code);
        entry.modifiers = modifiers;
        entry.virtualKey = virtualKey;
    }
    entry.holders.insert(std::string(holder));
    // A key that another program held may have been let go since.
    if (!entry.registered && entry.identifier)
        entry.registered = RegisterHotKey(m_window, entry.identifier, entry.modifiers, entry.virtualKey);
    return entry.registered;
}

BOOL CHotKeyTable::Remove(const CString& text, const CString& holder)
{
    UINT modifiers = 0, virtualKey = 0;
    const CString code = ParseHotKey(text, modifiers, virtualKey);
    auto found = m_entries.find(std::string(code));
    if (code.IsEmpty() || found == m_entries.end() || found->second.holders.erase(std::string(holder)) == 0)
        return FALSE;
    Entry& entry = found->second;
    if (entry.holders.empty()) {
        DropWidenings(entry);
        if (entry.registered)
            UnregisterHotKey(m_window, entry.identifier);
        if (entry.identifier)
            GlobalDeleteAtom(entry.identifier);
        m_entries.erase(found);
    }
    return TRUE;
}

void CHotKeyTable::Widen(const CString& text, UINT modifiers)
{
    UINT ignored = 0, virtualKey = 0;
    auto found = m_entries.find(std::string(ParseHotKey(text, ignored, virtualKey)));
    if (found == m_entries.end())
        return;
    Entry& entry = found->second;
    const UINT widened = entry.modifiers | modifiers;
    if (widened == entry.modifiers || entry.widenings.count(widened))
        return;
    const UINT identifier = m_nextWidening++;
    if (m_nextWidening >= 0xC000)
        m_nextWidening = 1;
    if (RegisterHotKey(m_window, static_cast<int>(identifier), widened, entry.virtualKey))
        entry.widenings[widened] = identifier;
}

void CHotKeyTable::DropWidenings()
{
    for (auto& code : m_entries)
        DropWidenings(code.second);
}

void CHotKeyTable::DropWidenings(Entry& entry)
{
    for (const auto& widening : entry.widenings)
        UnregisterHotKey(m_window, static_cast<int>(widening.second));
    entry.widenings.clear();
}

const CHotKeyTable::Entry* CHotKeyTable::Find(const CString& text) const
{
    UINT modifiers = 0, virtualKey = 0;
    const CString code = ParseHotKey(text, modifiers, virtualKey);
    auto found = code.IsEmpty() ? m_entries.end() : m_entries.find(std::string(code));
    return found == m_entries.end() ? nullptr : &found->second;
}

UINT CHotKeyTable::IdentifierOf(const CString& text) const
{
    const Entry* entry = Find(text);
    return entry ? entry->identifier : 0;
}

BOOL CHotKeyTable::Matches(const CString& text, UINT identifier) const
{
    const Entry* entry = Find(text);
    if (!entry || identifier == 0)
        return FALSE;
    if (identifier == entry->identifier)
        return TRUE;
    for (const auto& widening : entry->widenings)
        if (widening.second == identifier)
            return TRUE;
    return FALSE;
}

BOOL CHotKeyTable::IsRegistered(const CString& text) const
{
    const Entry* entry = Find(text);
    return entry && entry->registered;
}

int CHotKeyTable::HolderCount(const CString& text) const
{
    const Entry* entry = Find(text);
    return entry ? static_cast<int>(entry->holders.size()) : 0;
}
