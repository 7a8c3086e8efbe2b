#include "engine/ValueStack.h"

CEngineVariant* OperandStack::ReserveInNextBlock(int count)
{
    // The block after the current one is free; one too small for the window
    // is made anew.
    const size_t next = static_cast<size_t>(m_current + 1);
    const int size = count > 4096 ? count : 4096;
    if (next == m_blocks.size())
        m_blocks.push_back(Block{std::unique_ptr<CEngineVariant[]>(new CEngineVariant[size]), size, 0});
    else if (m_blocks[next].Size < count)
        m_blocks[next] = Block{std::unique_ptr<CEngineVariant[]>(new CEngineVariant[size]), size, 0};
    m_current = static_cast<int>(next);
    Block& block = m_blocks[next];
    block.Used = count;
    return block.Slots.get();
}

void ArgumentListPool::AddList()
{
    m_lists.push_back(std::make_unique<CVariantList>());
}
