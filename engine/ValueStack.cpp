#include "engine/ValueStack.h"

CEngineVariant* OperandStack::ReserveInNextBlock(int count)
{
    // The block after the current one is free; one too small for the window
    // is made anew.
    const size_t next = static_cast<size_t>(m_current + 1);
    const int size = count > 4096 ? count : 4096;
    if (next == m_blocks.size())
        m_blocks.push_back(Block{std::unique_ptr<CEngineVariant[]>(new CEngineVariant[size]), size, nullptr});
    else if (m_blocks[next].Size < count)
        m_blocks[next] = Block{std::unique_ptr<CEngineVariant[]>(new CEngineVariant[size]), size, nullptr};
    Block& block = m_blocks[next];
    block.TopBefore = m_top;
    m_current = static_cast<int>(next);
    m_blockStart = block.Slots.get();
    m_end = m_blockStart + block.Size;
    m_top = m_blockStart + count;
    return m_blockStart;
}

void OperandStack::ReturnToBlockBefore()
{
    CEngineVariant* const top = m_blocks[static_cast<size_t>(m_current)].TopBefore;
    --m_current;
    Block& block = m_blocks[static_cast<size_t>(m_current)];
    m_blockStart = block.Slots.get();
    m_end = m_blockStart + block.Size;
    m_top = top;
}

void OperandStack::Abandon()
{
    if (m_blocks.empty())
        return;
    m_current = 0;
    m_blockStart = m_blocks[0].Slots.get();
    m_end = m_blockStart + m_blocks[0].Size;
    m_top = m_blockStart;
}

void OperandStack::Shrink()
{
    if (m_blocks.empty())
        return;
    m_blocks.resize(1);
    Abandon();
    for (CEngineVariant* slot = m_blockStart; slot != m_end; ++slot)
        slot->SetInt(0);
}
