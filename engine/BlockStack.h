// The records of open blocks (If, While, Do, For, Select), and the stacks the statement executor keeps them on.
#pragma once

#include "engine/EngineVariant.h"

#include <stddef.h>

#include <vector>

class FrameLayout;

enum BlockKind
{
    kBlockIf = 0,
    kBlockWhile = 1,
    kBlockDo = 2,
    kBlockFor = 3,
    kBlockSelect = 4
};

struct BlockRecord
{
    int Kind = kBlockIf;
    int StartLine = 0;       // the opening line
    int EndLine = 0;         // the closing line: the matching EndIf, Wend, Until, Next or EndSelect
    CEngineVariant Limit;    // For: the end value
    CEngineVariant Step;     // For: the step
    int IfDepth = 0;         // depth of the If stack when pushed
    int SelectDepth = 0;     // depth of the Select stack when pushed
    int CallLevel = 0;       // user-function nesting level when pushed
    // For: the counter, as the For line names it (its slot + 1 in the
    // layout of the line's function, and its name).
    unsigned CounterSlot = 0;
    unsigned CounterName = 0;
    const FrameLayout* CounterHome = nullptr;

    // Whether the block's lines hold `line`: those after its opening
    // statement, up to and including its closing one.
    bool Holds(int line) const { return StartLine < line && line <= EndLine; }
};

class BlockStack
{
public:
    // A record on top with the fields of a new one, for the caller to fill.
    // Records keep their storage from one push to the next.
    BlockRecord& PushNew();
    // Counts the pushes onto every stack: a call level that pushed nothing
    // has no records of its own to drop when it ends.
    static unsigned GetPushes() { return s_pushes; }
    void Pop() { if (m_count > 0) --m_count; }
    // The record pushed last, or a spare record when the stack is empty.
    // The reference lasts until the next push.
    BlockRecord& Top() { return m_count > 0 ? m_records[static_cast<size_t>(m_count - 1)] : m_spare; }
    bool IsEmpty() const { return m_count == 0; }
    // Whether the top record was pushed at call level `level` and does not
    // hold `line`: a block that a Goto left before its end.
    bool TopLeftBehind(int line, int level) const
    {
        if (m_count == 0)
            return false;
        const BlockRecord& top = m_records[static_cast<size_t>(m_count - 1)];
        return top.CallLevel == level && !top.Holds(line);
    }
    int GetCount() const { return m_count; }
    // Pops records until at most `depth` (0 or more) are left.
    void PopTo(int depth) { if (depth < m_count) m_count = depth; }
    void Clear() { m_count = 0; }

private:
    std::vector<BlockRecord> m_records;   // the first m_count are in use
    int m_count = 0;
    BlockRecord m_spare;
    static unsigned s_pushes;
};
