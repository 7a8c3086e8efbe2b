// How much of the calling thread's stack is still free.
#pragma once

#include <stdint.h>

namespace EngineSupport {

// The lowest address of the calling thread's stack. A call whose frame
// comes near it overflows the stack, which ends the program without a
// word: work whose depth the input decides measures its room against it
// (StackRoomAbove) and refuses to go deeper in time.
uintptr_t StackFloor();

// The bytes between the caller's own frame and `floor` (StackFloor of
// the calling thread).
inline uintptr_t StackRoomAbove(uintptr_t floor)
{
    volatile char here = 0;
    const uintptr_t top = reinterpret_cast<uintptr_t>(&here);
    return top > floor ? top - floor : 0;
}

}  // namespace EngineSupport
