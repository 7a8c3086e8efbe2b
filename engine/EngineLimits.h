// The limits of the language that a script can reach.
#pragma once

enum
{
    // User-function calls (and the levels of Call, Adlib and hot keys)
    // nested in one another.
    kMaxNestingDepth = 384,
    // Calls, subscripts and single-line Ifs nested within one line: each is
    // a level deeper on the program's stack, and the deepest line at the
    // deepest level of calls must still fit in it.
    kMaxLineNesting = 32
};
