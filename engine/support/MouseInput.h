// Synthetic mouse buttons and wheel steps: at the cursor's position, or at a
// given point that the same event moves the cursor to.
#pragma once

#include <windows.h>

namespace EngineSupport {

enum MouseButton { kLeftButton, kRightButton, kMiddleButton };

// "RIGHT" or "MIDDLE" (either case); any other text means the left button.
MouseButton MouseButtonNamed(const char* button);

// Without `at`, where the cursor is. With `at` (absolute input units,
// 0-65535 across the desktop), one event that puts the cursor there and
// presses, lets go or turns there: whatever moved the cursor meanwhile, the
// button goes down at that point.
void MouseButtonDown(MouseButton button, const POINT* at = nullptr);
void MouseButtonUp(MouseButton button, const POINT* at = nullptr);
inline void MouseButtonDown(const char* button, const POINT* at = nullptr)
{
    MouseButtonDown(MouseButtonNamed(button), at);
}
inline void MouseButtonUp(const char* button, const POINT* at = nullptr)
{
    MouseButtonUp(MouseButtonNamed(button), at);
}

// One wheel notch: away from the user for "UP" (either case), towards the
// user for anything else.
void MouseWheelStep(const char* direction, const POINT* at = nullptr);

}  // namespace EngineSupport
