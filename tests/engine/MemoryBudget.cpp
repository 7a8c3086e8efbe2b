#include "tests/engine/MemoryBudget.h"

#include <stdlib.h>

#include <atomic>
#include <new>

namespace {

// Before each block: its size and whether it counts against the budget;
// the size of the largest alignment, so the block stays aligned.
struct alignas(16) Header
{
    size_t size;
    bool counted;
};

std::atomic<size_t> g_counted{ 0 };
// The most the thread may hold; 0 while it has no budget.
thread_local size_t t_limit = 0;

void* Allocate(size_t size)
{
    const bool counted = t_limit != 0;
    if (counted && g_counted + size > t_limit)
        throw std::bad_alloc();
    Header* header = static_cast<Header*>(malloc(sizeof(Header) + size));
    if (!header)
        throw std::bad_alloc();
    header->size = size;
    header->counted = counted;
    if (counted)
        g_counted += size;
    return header + 1;
}

void Free(void* block)
{
    if (!block)
        return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->counted)
        g_counted -= header->size;
    free(header);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }

namespace memory_budget {

Budget::Budget(size_t bytes)
{
    t_limit = g_counted + bytes;
}

Budget::~Budget()
{
    t_limit = 0;
}

}  // namespace memory_budget
