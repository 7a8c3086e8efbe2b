#include "engine/VariantList.h"

#include <stddef.h>

void CVariantList::Append(const CEngineVariant& value)
{
    if (m_size > 0 && &value >= m_first && &value < m_first + m_size) {
        CEngineVariant copy(value);   // growing the list would move it
        AppendNew() = static_cast<CEngineVariant&&>(copy);
        return;
    }
    AppendNew().Assign(value);
}

CEngineVariant& CVariantList::Spare()
{
    // A handler may have changed the spare through its reference: hand it out fresh.
    m_spare.SetNumber(0.0);
    return m_spare;
}
