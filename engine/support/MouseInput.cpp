#include "engine/support/MouseInput.h"

#include <string.h>

namespace EngineSupport {

namespace {

bool Is(const char* text, const char* name)
{
    return text && _stricmp(text, name) == 0;
}

void SendMouseEvent(DWORD flags, DWORD data, const POINT* at)
{
    if (!at) {
        mouse_event(flags, 0, 0, data, 0);
        return;
    }
    mouse_event(flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, static_cast<DWORD>(at->x),
                static_cast<DWORD>(at->y), data, 0);
}

void SendButton(MouseButton button, DWORD right, DWORD middle, DWORD left, const POINT* at)
{
    const DWORD flag = button == kRightButton ? right : button == kMiddleButton ? middle : left;
    SendMouseEvent(flag, 0, at);
}

}  // namespace

MouseButton MouseButtonNamed(const char* button)
{
    return Is(button, "RIGHT") ? kRightButton : Is(button, "MIDDLE") ? kMiddleButton : kLeftButton;
}

void MouseButtonDown(MouseButton button, const POINT* at)
{
    SendButton(button, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_LEFTDOWN, at);
}

void MouseButtonUp(MouseButton button, const POINT* at)
{
    SendButton(button, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_LEFTUP, at);
}

void MouseWheelStep(const char* direction, const POINT* at)
{
    const DWORD delta = static_cast<DWORD>(Is(direction, "UP") ? WHEEL_DELTA : -WHEEL_DELTA);
    SendMouseEvent(MOUSEEVENTF_WHEEL, delta, at);
}

}  // namespace EngineSupport
