#include "engine/VariableScopes.h"

#include <algorithm>

int FrameLayout::AddName(int name)
{
    const int found = SlotOf(name);
    if (found >= 0)
        return found;
    const int slot = static_cast<int>(m_names.size());
    m_names.push_back(name);
    auto at = std::lower_bound(m_slots.begin(), m_slots.end(), std::make_pair(name, 0));
    m_slots.insert(at, std::make_pair(name, slot));
    return slot;
}

int FrameLayout::SlotOf(int name) const
{
    auto at = std::lower_bound(m_slots.begin(), m_slots.end(), std::make_pair(name, 0));
    return at != m_slots.end() && at->first == name ? at->second : -1;
}

VariableFrame::Extra* VariableFrame::FindExtra(int name)
{
    for (Extra& extra : m_extras)
        if (extra.Name == name)
            return &extra;
    return nullptr;
}

CEngineVariant* VariableFrame::Find(int name) const
{
    const int slot = SlotIn(name);
    if (slot >= 0)
        return m_slots[static_cast<size_t>(slot)];
    for (const Extra& extra : m_extras)
        if (extra.Name == name)
            return extra.Value;
    return nullptr;
}

CEngineVariant* VariableFrame::Set(int name, const CEngineVariant& value)
{
    const int slot = SlotIn(name);
    if (slot >= 0) {
        CEngineVariant*& variable = m_slots[static_cast<size_t>(slot)];
        if (!variable)
            variable = &m_own[static_cast<size_t>(slot)];
        variable->Assign(value);
        return variable;
    }
    if (Extra* extra = FindExtra(name)) {
        extra->Value->Assign(value);
        return extra->Value;
    }
    m_extras.push_back(Extra{name, nullptr, std::make_unique<CEngineVariant>(value)});
    m_extras.back().Value = m_extras.back().Owned.get();
    return m_extras.back().Value;
}

void VariableFrame::SetAlias(int name, CEngineVariant* target)
{
    const int slot = SlotIn(name);
    if (slot >= 0) {
        CEngineVariant& own = m_own[static_cast<size_t>(slot)];
        if (m_slots[static_cast<size_t>(slot)] == &own)
            own.SetInt(0);   // the value it held goes
        m_slots[static_cast<size_t>(slot)] = target;
        return;
    }
    if (Extra* extra = FindExtra(name)) {
        extra->Owned.reset();
        extra->Value = target;
        return;
    }
    m_extras.push_back(Extra{name, target, nullptr});
}

void VariableFrame::Grow()
{
    m_own.resize(static_cast<size_t>(m_count));
    m_slots.resize(static_cast<size_t>(m_count));
}

CEngineVariant* GlobalVariables::Set(int name, const CEngineVariant& value)
{
    if (static_cast<size_t>(name) >= m_values.size())
        m_values.resize(static_cast<size_t>(name) + 1, nullptr);
    CEngineVariant*& variable = m_values[static_cast<size_t>(name)];
    if (variable) {
        variable->Assign(value);
    } else {
        m_store.push_back(std::make_unique<CEngineVariant>(value));
        variable = m_store.back().get();
        m_order.push_back(name);
    }
    return variable;
}

void GlobalVariables::Clear()
{
    m_values.clear();
    m_order.clear();
    m_store.clear();
}

CEngineVariant* VariableScopes::Declare(const char* name, const CEngineVariant& value, int scope)
{
    const int id = m_names.Intern(NameTable::Upper(name).c_str());
    if (scope != kScopeGlobal && m_top)
        return m_top->Set(id, value);
    return m_globals.Set(id, value);
}

CEngineVariant* VariableScopes::Lookup(const char* name, int scope) const
{
    const int id = m_names.Find(name);
    if (id == NameTable::kNone)
        return nullptr;
    switch (scope) {
    case kScopeAuto: return FindById(id);
    case kScopeLocal: return m_top ? m_top->Find(id) : m_globals.Find(id);
    default: return m_globals.Find(id);
    }
}

bool VariableScopes::DeclareAlias(const char* name, CEngineVariant* target)
{
    if (!m_top || !target)
        return false;
    m_top->SetAlias(m_names.Intern(NameTable::Upper(name).c_str()), target);
    return true;
}

int VariableScopes::IsDeclared(const char* name) const
{
    const int id = m_names.Find(name);
    if (id == NameTable::kNone)
        return 0;
    if (m_top && m_top->Find(id))
        return -1;
    return m_globals.Find(id) ? 1 : 0;
}

CEngineVariant* VariableScopes::FindIn(int slot, int name, const FrameLayout* home, int scope) const
{
    switch (scope) {
    case kScopeAuto: return Find(slot, name, home);
    case kScopeLocal: return m_top ? m_top->Find(name) : m_globals.Find(name);
    default: return m_globals.Find(name);
    }
}

CEngineVariant* VariableScopes::DeclareIn(int name, int scope, const CEngineVariant& value)
{
    if (scope != kScopeGlobal && m_top)
        return m_top->Set(name, value);
    return m_globals.Set(name, value);
}

void VariableScopes::AddFrame()
{
    m_frames.push_back(std::make_unique<VariableFrame>());
}

void VariableScopes::Clear()
{
    while (m_top)
        PopFrame();
    m_globals.Clear();
    m_names.Clear();
    ++m_namesGeneration;
}
