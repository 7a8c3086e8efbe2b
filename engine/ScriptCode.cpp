#include "engine/ScriptCode.h"

#include <string.h>

void ScriptCode::Reset(int lineCount)
{
    const size_t count = static_cast<size_t>(lineCount > 0 ? lineCount : 0);
    m_lineEntries.assign(count, nullptr);
    m_lineKinds.assign(count, kKindOther);
    m_blocks.clear();
    m_blockUsed = m_blockSize = kBlockWords;
    m_constants.clear();
    m_constantIndex.clear();
    Layouts.clear();
    Layouts.push_back(nullptr);
    NoteLayouts();
    Functions.clear();
    Walks.clear();
    Branches.clear();
    Labels.clear();
}

const uint32_t* ScriptCode::Store(const std::vector<uint32_t>& code)
{
    if (m_blockUsed + code.size() > m_blockSize) {
        m_blockSize = code.size() > static_cast<size_t>(kBlockWords) ? code.size() : static_cast<size_t>(kBlockWords);
        m_blocks.push_back(std::unique_ptr<uint32_t[]>(new uint32_t[m_blockSize]));
        m_blockUsed = 0;
    }
    uint32_t* at = m_blocks.back().get() + m_blockUsed;
    memcpy(at, code.data(), code.size() * sizeof(uint32_t));
    m_blockUsed += code.size();
    return at;
}

uint32_t ScriptCode::AddConstant(const CEngineVariant& value)
{
    // The key: the kind, then the number's bits or the text.
    CEngineVariant copy(value);
    std::string key;
    if (copy.IsString()) {
        key = "s";
        key.append(copy.GetString(), static_cast<size_t>(copy.GetStringLength()));
    } else {
        const double number = copy.GetNumber();
        key = "n";
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    auto found = m_constantIndex.find(key);
    if (found != m_constantIndex.end())
        return found->second;
    const uint32_t index = static_cast<uint32_t>(m_constants.size());
    m_constants.push_back(value);
    m_constantIndex.emplace(std::move(key), index);
    return index;
}

void ScriptCode::NoteLayouts()
{
    m_layoutsAt.clear();
    for (const std::unique_ptr<FrameLayout>& layout : Layouts)
        m_layoutsAt.push_back(layout.get());
}

void ScriptCode::ForgetConstantIndex()
{
    std::unordered_map<std::string, uint32_t>().swap(m_constantIndex);
    m_constants.shrink_to_fit();
}

size_t ScriptCode::GetBytes() const
{
    size_t bytes = m_blocks.size() * kBlockWords * sizeof(uint32_t) + m_lineEntries.size() * sizeof(void*) +
                   m_lineKinds.size() + m_constants.size() * sizeof(CEngineVariant);
    for (const CEngineVariant& constant : m_constants)
        if (constant.HoldsText())
            bytes += static_cast<size_t>(const_cast<CEngineVariant&>(constant).GetStringLength()) + 16;
    return bytes;
}
