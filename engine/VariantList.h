// CVariantList: the arguments of a builtin call, in order. Reading past the
// end gives a spare number 0, so a handler that reads a missing optional
// argument reads 0. A list either holds its variants (filled by Append;
// clearing keeps them for the next use, so a list that is refilled call
// after call stops allocating) or reads those of a call where they were
// evaluated (the machine's operand stack), nothing copied.
#pragma once

#include "engine/EngineVariant.h"

#include <stddef.h>

#include <vector>

class CVariantList
{
public:
    CVariantList()
    {
        m_items.reserve(4);
        m_first = m_items.data();
    }
    // The `count` variants from `first` on, where they are; such a list
    // takes no Append.
    CVariantList(CEngineVariant* first, int count) : m_first(first), m_count(count), m_size(count) {}
    // A list moves with its variants; a copy would read the other's.
    CVariantList(CVariantList&&) = default;
    CVariantList& operator=(CVariantList&&) = default;

    // Appends a copy of `value` (which may be one of the list's own items).
    void Append(const CEngineVariant& value);
    // Appends an item holding whatever its slot held before, for the caller
    // to set. The reference stays valid until the next Append.
    CEngineVariant& AppendNew()
    {
        if (m_count == m_size)
            Grow();
        CEngineVariant& item = m_first[m_count++];
        if (item.IsArray())
            item.SetInt(0);   // a copied array is not kept for reuse
        return item;
    }
    // The index-th argument (0-based), or the spare number 0.
    CEngineVariant& GetItem(int index)
    {
        return static_cast<unsigned>(index) < static_cast<unsigned>(m_count) ? m_first[index] : Spare();
    }
    int GetCount() const { return m_count; }
    void Clear() { m_count = 0; }

private:
    void Grow()
    {
        m_items.emplace_back();
        m_first = m_items.data();
        ++m_size;
    }
    CEngineVariant& Spare();
    std::vector<CEngineVariant> m_items;   // a list that holds its variants: the first m_count are in use
    CEngineVariant* m_first = nullptr;     // the first variant, held or read
    int m_count = 0;
    // m_items.size(), kept as a count: working it out from the vector's
    // ends on every append costs a division.
    int m_size = 0;
    CEngineVariant m_spare;
};
