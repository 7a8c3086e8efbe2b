// The machine's working storage: the operand stack, whose slots keep their
// variants from one use to the next, so that a line run in a loop stops
// allocating once its texts have room. A builtin reads its arguments in the
// slots where they were evaluated.
#pragma once

#include "engine/EngineVariant.h"

#include <memory>
#include <vector>

// The operand stack, in windows: each line that runs takes the slots its
// code may need, above those of the lines that run it (a user function's
// lines run while their caller's line still holds its slots). A window's
// slots lie one after another and never move.
class OperandStack
{
public:
    OperandStack() = default;
    OperandStack(const OperandStack&) = delete;
    OperandStack& operator=(const OperandStack&) = delete;

    // A window of `count` slots, holding what they held before, until the
    // matching Release (of the window's first slot).
    CEngineVariant* Reserve(int count)
    {
        if (count > m_end - m_top)
            return ReserveInNextBlock(count);
        CEngineVariant* window = m_top;
        m_top += count;
        return window;
    }
    void Release(CEngineVariant* window)
    {
        if (window == m_blockStart && m_current > 0)
            ReturnToBlockBefore();
        else
            m_top = window;
    }
    // Every window is given back (a run that memory ran out in).
    void Abandon();
    // With no window taken (a top-level run is over): the blocks that deep
    // levels took go, and the first block's slots let go of their texts, so
    // that what a run built is not kept for the life of the program.
    void Shrink();

private:
    struct Block
    {
        std::unique_ptr<CEngineVariant[]> Slots;
        int Size;
        CEngineVariant* TopBefore;   // the block before's top when this one was taken
    };
    CEngineVariant* ReserveInNextBlock(int count);
    void ReturnToBlockBefore();

    std::vector<Block> m_blocks;
    int m_current = -1;
    CEngineVariant* m_blockStart = nullptr;   // the current block's slots
    CEngineVariant* m_top = nullptr;          // its first free slot
    CEngineVariant* m_end = nullptr;          // just past its last
};
