#include "engine/BlockStack.h"

unsigned BlockStack::s_pushes = 0;

BlockRecord& BlockStack::PushNew()
{
    ++s_pushes;
    if (m_count == static_cast<int>(m_records.size()))
        m_records.emplace_back();
    BlockRecord& record = m_records[static_cast<size_t>(m_count++)];
    record.Kind = kBlockIf;
    record.StartLine = 0;
    record.EndLine = 0;
    record.Limit.SetInt(0);
    record.Step.SetInt(0);
    record.IfDepth = 0;
    record.SelectDepth = 0;
    record.CallLevel = 0;
    record.CounterSlot = 0;
    record.CounterName = 0;
    record.CounterHome = nullptr;
    return record;
}
