#include "engine/automation/HeldKeys.h"

namespace HeldKeys {

namespace {

struct HeldKey
{
    bool down;
    BYTE scan;
    bool extended;
};

HeldKey g_keys[256];
int g_heldCount = 0;
std::function<void(UINT)> g_watcher;

// The common code of a sided Shift, Ctrl or Alt, and the left side of a
// common one: the system's key state has both when either goes down.
int OtherNameOf(int vk)
{
    switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return 0;
    }
}

bool IsDown(int vk)
{
    return vk > 0 && vk < 256 && g_keys[vk].down;
}

void Note(int vk, int scan, bool up, bool extended)
{
    if (vk <= 0 || vk >= 256 || g_keys[vk].down == !up)
        return;
    g_keys[vk] = HeldKey{!up, static_cast<BYTE>(scan), extended};
    g_heldCount += up ? -1 : 1;
}

}  // namespace

void InjectKey(int vk, int scan, bool up, bool extended)
{
    const UINT modifier = ModifierOf(vk);
    if (!up && modifier && !(Modifiers() & modifier) && g_watcher)
        g_watcher(Modifiers() | modifier);
    DWORD flags = up ? KEYEVENTF_KEYUP : 0;
    if (extended)
        flags |= KEYEVENTF_EXTENDEDKEY;
    keybd_event(static_cast<BYTE>(vk), static_cast<BYTE>(scan), flags, 0);
    Note(vk, scan, up, extended);
}

bool IsHeld(int vk)
{
    switch (vk) {
    case VK_SHIFT: return IsDown(VK_SHIFT) || IsDown(VK_LSHIFT) || IsDown(VK_RSHIFT);
    case VK_CONTROL: return IsDown(VK_CONTROL) || IsDown(VK_LCONTROL) || IsDown(VK_RCONTROL);
    case VK_MENU: return IsDown(VK_MENU) || IsDown(VK_LMENU) || IsDown(VK_RMENU);
    default: return IsDown(vk);
    }
}

bool AnyHeld()
{
    return g_heldCount > 0;
}

UINT ModifierOf(int vk)
{
    switch (vk) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: return MOD_SHIFT;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: return MOD_CONTROL;
    case VK_MENU: case VK_LMENU: case VK_RMENU: return MOD_ALT;
    case VK_LWIN: case VK_RWIN: return MOD_WIN;
    default: return 0;
    }
}

UINT Modifiers()
{
    UINT modifiers = 0;
    if (g_heldCount == 0)
        return modifiers;
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN})
        if (IsHeld(vk))
            modifiers |= ModifierOf(vk);
    return modifiers;
}

void RestoreKeyState()
{
    if (g_heldCount == 0)
        return;
    BYTE state[256];
    if (!GetKeyboardState(state))
        return;
    for (int vk = 1; vk < 256; ++vk) {
        if (!g_keys[vk].down)
            continue;
        state[vk] |= 0x80;
        if (const int other = OtherNameOf(vk))
            state[other] |= 0x80;
    }
    SetKeyboardState(state);
}

void ReleaseAll()
{
    for (int pass = 0; pass < 2 && g_heldCount > 0; ++pass) {
        const bool modifiers = pass == 1;
        for (int vk = 1; vk < 256; ++vk)
            if (g_keys[vk].down && (ModifierOf(vk) != 0) == modifiers)
                InjectKey(vk, g_keys[vk].scan, true, g_keys[vk].extended);
    }
}

void SetModifierWatcher(std::function<void(UINT modifiers)> watcher)
{
    g_watcher = static_cast<std::function<void(UINT)>&&>(watcher);
}

}  // namespace HeldKeys
