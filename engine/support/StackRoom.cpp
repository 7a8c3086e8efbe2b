#include "engine/support/StackRoom.h"

#include <windows.h>

namespace EngineSupport {

uintptr_t StackFloor()
{
    // The stack grows down within one reservation, whose base is the
    // lowest address a call may reach (the guard pages among it are not
    // usable: callers keep a margin above it).
    volatile char here = 0;
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(const_cast<char*>(&here), &region, sizeof region))
        return 0;
    return reinterpret_cast<uintptr_t>(region.AllocationBase);
}

}  // namespace EngineSupport
