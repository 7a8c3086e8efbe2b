// How long a text may grow. Lengths are ints, and a text's block (its
// header, its characters, the terminating zero, rounded up to whole words)
// must fit in one. A text that would grow longer fails as an allocation
// does (std::bad_alloc), which ends the run with the memory error, where
// its length would otherwise wrap round and its characters be written past
// its buffer: a 32-bit process runs out of memory long before, a 64-bit one
// need not.
#pragma once

#include <stddef.h>

#include <new>

namespace TextSize {

const int kMaxLength = 0x7FFFFFFF - 64;

// A length that came from outside (strlen, a buffer's size), checked.
inline int Of(size_t length)
{
    if (length > static_cast<size_t>(kMaxLength))
        throw std::bad_alloc();
    return static_cast<int>(length);
}

// The length of a text of `length` characters with `added` more, checked.
inline int Sum(int length, int added)
{
    if (added > kMaxLength - length)
        throw std::bad_alloc();
    return length + added;
}

// The room, terminator included, for a text that grows to `length`: twice
// as much, so that growing one character at a time costs few copies, but
// never past the limit.
inline int RoomToGrow(int length)
{
    return length <= kMaxLength / 2 ? 2 * length + 1 : kMaxLength + 1;
}

}  // namespace TextSize
