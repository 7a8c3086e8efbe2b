// A limit on the memory that one thread may allocate, for the tests of
// running out of it: this test program's operator new counts what is
// allocated on the thread while a budget is set and throws std::bad_alloc,
// as the system's does when the address space is full, once that would pass
// the budget.
#pragma once

#include <stddef.h>

namespace memory_budget {

class Budget
{
public:
    // From now on the thread may hold `bytes` more than it holds already.
    explicit Budget(size_t bytes);
    ~Budget();
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
};

}  // namespace memory_budget
