// Small routines that several builtin families share: one-dimensional array
// results, the origin of the coordinate modes, wide text for the shell, and
// time-outs given in seconds.
#pragma once

#include "engine/EngineVariant.h"

#include <windows.h>

#include <string>

namespace BuiltinSupport {

// Makes `result` a one-dimensional array of `count` elements (at least 1);
// false when it cannot be made.
bool MakeArray(CEngineVariant& result, int count);
// The element at `index` of a one-dimensional array; null outside it.
CEngineVariant* ArrayElement(CEngineVariant& array, int index);
// The array [x, y].
void MakePointArray(CEngineVariant& result, int x, int y);

// The top-left corner of the foreground window, which the coordinate modes 0
// (MouseCoordMode, PixelCoordMode) count from; (0, 0) without one.
POINT ForegroundWindowOrigin();
// The origin that coordinates count from under `coordinateMode`: the
// foreground window's corner for 0, the screen's for 1.
POINT CoordinateOrigin(int coordinateMode);
// A script's point in screen coordinates.
POINT ToScreen(int x, int y, int coordinateMode);

// `text` in UTF-16 through the ANSI code page, for the shell's interfaces.
std::wstring ToWide(const char* text);

// The longest time-out, about 24.8 days: it fits every 32-bit field the
// system takes a time-out in, signed or not, and the clocks that measure it
// (timeGetTime, read every 10 ms) are far from their wrap at 49.7 days.
const DWORD kLongestTimeoutMs = 0x7FFFFFFF;
// A time-out that a script gives in seconds (MSGBOX, TRAYTIP, the window and
// process waits), in milliseconds: 0, which the builtins read as none, for 0
// seconds or less and for what is no number; otherwise the seconds with
// their fraction, at least 1 ms and at most kLongestTimeoutMs, so that a
// large number neither overflows nor wraps round to a short time.
DWORD TimeoutMs(double seconds);

}  // namespace BuiltinSupport
