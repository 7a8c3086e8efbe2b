// The variables of a running script: the global ones, and a frame of local
// ones for each running call that opens a scope (a user function, Call,
// Adlib, a script hot key). Names compare without regard to case.
//
// Compiled lines name a variable by its id (Names.h) and, inside a user
// function, by its slot: the place of its name in the function's layout,
// which every frame of the function shares. A frame holds a pointer per
// slot (null: not declared in this frame), to a value of its own or, for a
// ByRef parameter, to the caller's variable. The global variables are found
// by id. Nothing is cached: a slot is where the variable is.
#pragma once

#include "engine/EngineVariant.h"
#include "engine/Names.h"

#include <memory>
#include <utility>
#include <vector>

enum VariableScope
{
    kScopeAuto = 0,     // the running function's scope, else the global one
    kScopeLocal = 1,
    kScopeGlobal = 2
};

// The names a user function's lines use, each a slot: its parameters first,
// in the order of the Func line, then the others as its lines name them.
class FrameLayout
{
public:
    // The slot of a name, added when it has none.
    int AddName(int name);
    // The slot of a name, or -1.
    int SlotOf(int name) const;
    int GetCount() const { return static_cast<int>(m_names.size()); }
    int NameAt(int slot) const { return m_names[static_cast<size_t>(slot)]; }

private:
    std::vector<int> m_names;                    // by slot
    std::vector<std::pair<int, int>> m_slots;    // (name, slot), sorted by name
};

// One running call's local variables.
class VariableFrame
{
public:
    VariableFrame() = default;
    VariableFrame(const VariableFrame&) = delete;
    VariableFrame& operator=(const VariableFrame&) = delete;

    const FrameLayout* GetLayout() const { return m_layout; }
    // The variable at a slot of the frame's layout, or null.
    CEngineVariant* AtSlot(int slot) const
    {
        return static_cast<unsigned>(slot) < static_cast<unsigned>(m_count) ? m_slots[static_cast<size_t>(slot)]
                                                                             : nullptr;
    }
    // The variable of that name, or null.
    CEngineVariant* Find(int name) const;
    // Assigns `value` to the variable (through an alias, to the aliased
    // variable), declaring it when the frame does not have it.
    CEngineVariant* Set(int name, const CEngineVariant& value);
    // Points the name at `target`, a variable the frame does not own.
    void SetAlias(int name, CEngineVariant* target);
    // A parameter bound at its slot, in a frame just opened: to the
    // caller's variable (ByRef), or to the argument's own value where it
    // lies, in the caller's operand stack, which keeps it until the call
    // returns.
    void Bind(int slot, CEngineVariant* variable) { m_slots[static_cast<size_t>(slot)] = variable; }

private:
    friend class VariableScopes;
    // A name outside the frame's layout (a line of another function run in
    // this frame, or a frame with no layout).
    struct Extra
    {
        int Name;
        CEngineVariant* Value;                 // Owned, or the aliased variable
        std::unique_ptr<CEngineVariant> Owned;
    };
    // The slot of a name in the frame, or -1 when it is not in the layout.
    int SlotIn(int name) const
    {
        const int slot = m_layout ? m_layout->SlotOf(name) : -1;
        return slot < m_count ? slot : -1;
    }
    Extra* FindExtra(int name);
    // A frame not in use has every slot null (Close leaves it so).
    void Open(const FrameLayout* layout)
    {
        m_layout = layout;
        m_count = layout ? layout->GetCount() : 0;
        if (m_own.size() < static_cast<size_t>(m_count))
            Grow();
    }
    // The values go with the call; a plain number needs nothing done.
    void Close()
    {
        CEngineVariant* own = m_own.data();
        CEngineVariant** slots = m_slots.data();
        for (int i = 0; i < m_count; ++i) {
            slots[i] = nullptr;
            if (own[i].HoldsStorage())
                own[i].SetInt(0);
        }
        if (!m_extras.empty())
            m_extras.clear();
    }
    // Room for the slots of a larger layout. Nothing points into a frame
    // that is not in use: its values may move.
    void Grow();

    const FrameLayout* m_layout = nullptr;
    int m_count = 0;                            // slots in use
    std::vector<CEngineVariant*> m_slots;
    std::vector<CEngineVariant> m_own;          // a value of its own for each slot
    std::vector<Extra> m_extras;
};

// The global variables in the order they were made.
class GlobalVariables
{
public:
    int GetCount() const { return static_cast<int>(m_order.size()); }
    const char* NameAt(int index) const { return m_names->NameOf(m_order[static_cast<size_t>(index)]); }
    CEngineVariant* ValueAt(int index) const { return m_values[static_cast<size_t>(m_order[static_cast<size_t>(index)])]; }

private:
    friend class VariableScopes;
    explicit GlobalVariables(const NameTable& names) : m_names(&names) {}
    CEngineVariant* Find(int name) const
    {
        return static_cast<unsigned>(name) < m_values.size() ? m_values[static_cast<size_t>(name)] : nullptr;
    }
    CEngineVariant* Set(int name, const CEngineVariant& value);
    void Clear();

    const NameTable* m_names;
    std::vector<CEngineVariant*> m_values;                 // by name; null: not declared
    std::vector<int> m_order;                              // names, as they were declared
    std::vector<std::unique_ptr<CEngineVariant>> m_store;
};

class VariableScopes
{
public:
    VariableScopes() : m_globals(m_names) {}
    VariableScopes(const VariableScopes&) = delete;
    VariableScopes& operator=(const VariableScopes&) = delete;

    // ---- By name: Eval, IsDeclared, the tests ----
    // Declares (or assigns) a variable: scopes auto and local write into the
    // top frame when there is one, else into the global table; global writes
    // into the global table. Returns the variable.
    CEngineVariant* Declare(const char* name, const CEngineVariant& value, int scope);
    // Auto looks in the top frame, then the global table; local only in the
    // top frame (the global table when there is none); global only in the
    // global table.
    CEngineVariant* Lookup(const char* name, int scope) const;
    // Makes `name` an alias of `target` in the top frame; false when there is
    // no frame or no target.
    bool DeclareAlias(const char* name, CEngineVariant* target);
    // -1 when the name is in the top frame, 1 in the global table, else 0.
    int IsDeclared(const char* name) const;
    // A frame with no layout, and its end.
    void PushScope() { PushFrame(nullptr); }
    void PopScope() { PopFrame(); }

    // ---- By id and slot: compiled lines ----
    NameTable& Names() { return m_names; }
    // The variable `name` (at `slot` of `home`, the layout of the function
    // whose line names it; -1 outside) in the scope given, or null.
    CEngineVariant* Find(int slot, int name, const FrameLayout* home) const
    {
        if (m_top) {
            const bool atSlot = m_top->m_layout == home &&
                                static_cast<unsigned>(slot) < static_cast<unsigned>(m_top->m_count);
            CEngineVariant* local = atSlot ? m_top->m_slots[static_cast<size_t>(slot)] : m_top->Find(name);
            if (local)
                return local;
        }
        return m_globals.Find(name);
    }
    CEngineVariant* FindIn(int slot, int name, const FrameLayout* home, int scope) const;
    CEngineVariant* DeclareIn(int name, int scope, const CEngineVariant& value);
    // The same by id alone, as a line run outside its function's frame finds
    // it: for checking that a slot found the right variable.
    CEngineVariant* FindById(int name) const
    {
        CEngineVariant* local = m_top ? m_top->Find(name) : nullptr;
        return local ? local : m_globals.Find(name);
    }
    // Opens a frame with `layout` (null: none) on top, and closes it.
    VariableFrame& PushFrame(const FrameLayout* layout)
    {
        if (m_depth == static_cast<int>(m_frames.size()))
            AddFrame();
        m_top = m_frames[static_cast<size_t>(m_depth++)].get();
        m_top->Open(layout);
        return *m_top;
    }
    void PopFrame()
    {
        if (!m_top)
            return;
        m_top->Close();
        --m_depth;
        m_top = m_depth > 0 ? m_frames[static_cast<size_t>(m_depth - 1)].get() : nullptr;
    }
    VariableFrame* Top() const { return m_top; }

    const GlobalVariables& GetGlobals() const { return m_globals; }
    // Destroys every variable, global ones included, and forgets the names;
    // GetNamesGeneration changes, so that lines compiled with the old ids
    // are compiled again.
    void Clear();
    unsigned GetNamesGeneration() const { return m_namesGeneration; }

private:
    void AddFrame();

    NameTable m_names;
    GlobalVariables m_globals;
    // The frames: the first m_depth in use, bottom first; the rest serve the
    // next calls.
    std::vector<std::unique_ptr<VariableFrame>> m_frames;
    int m_depth = 0;
    VariableFrame* m_top = nullptr;
    unsigned m_namesGeneration = 1;
};
