// The keys this program holds down in the system input: the keys it pressed
// through keybd_event and has not let go yet. Every key the engine puts into
// the system input goes through InjectKey, which keeps the record.
//
// Attaching one thread's input to another's, or detaching it, clears the
// key state of the queues involved (Windows documents it, Wine does the
// same): a Shift that a macro pressed before an attach would be forgotten
// by the window that reads the next key, which then comes out unshifted.
// Whatever attaches or detaches thread input therefore writes the held keys
// back into the calling thread's key state at once (RestoreKeyState), which
// while attached is the key state of every thread it shares input with.
//
// A user's key arrives combined with the modifiers that are down, the
// program's own included: before a modifier goes down, the watcher hears
// which modifiers the program will then hold, so that the hot keys that
// must work during a run (the end keys) can be registered with them too.
#pragma once

#include <windows.h>

#include <functional>

namespace HeldKeys {

// keybd_event of the key, with the record kept: a key down is held until
// its key up.
void InjectKey(int vk, int scan, bool up, bool extended);

// Whether the program holds the key down. Shift, Ctrl and Alt count as held
// when either side is.
bool IsHeld(int vk);
bool AnyHeld();
// The modifiers held, as MOD_ALT, MOD_CONTROL, MOD_SHIFT and MOD_WIN.
UINT Modifiers();
// The MOD_ flag of a modifier key, of either side; 0 for other keys.
UINT ModifierOf(int vk);

// Writes the held keys into the calling thread's key state, leaving the
// other keys as they are. Nothing when no key is held.
void RestoreKeyState();

// Lets go of every held key, modifiers last.
void ReleaseAll();

// Called with the modifiers that will be held, before a modifier that is
// not held yet goes down; empty for none.
void SetModifierWatcher(std::function<void(UINT modifiers)> watcher);

}  // namespace HeldKeys
