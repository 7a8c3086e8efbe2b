// Statements at run time that the dispatch hands out: declarations, arrays
// and the in-place append. Each does what its statement does at that point
// of the line, the compiler having checked what the tokens alone decide.
#include "engine/Machine.h"

#include "engine/ScriptEngine.h"

bool ScriptMachine::DeclareForAssign(const uint32_t* at, bool subscripted)
{
    // A variable not declared yet is declared (automatic scope, the empty
    // string) unless declarations are a must or it is given subscripts.
    const int column = static_cast<int>(at[3]);
    if (m_engine.m_mustDeclareVars == 1)
        return Fail(kErrorUndeclared, column);
    if (subscripted)
        return Fail(kErrorMustDimArray, column);
    CEngineVariant empty;
    empty.SetString("");
    m_variables.DeclareIn(static_cast<int>(at[2]), kScopeAuto, empty);
    return true;
}

void ScriptMachine::DeclareScoped(int scope, const uint32_t* at, const FrameLayout* home)
{
    // Dim, Local, Global: a variable not in the scope yet is declared there
    // first, holding the empty string.
    if (FindIn(at + 1, home, scope))
        return;
    CEngineVariant empty;
    empty.SetString("");
    m_variables.DeclareIn(static_cast<int>(at[2]), scope, empty);
}

bool ScriptMachine::MakeArray(const uint32_t* at, const FrameLayout* home, CEngineVariant* sizes, int count)
{
    // Dim $v[n]...: ReDim keeps the elements that fit both shapes. A failed
    // Dim leaves the variable the number 0.
    const int scope = static_cast<int>(at[3] & 0xFF);
    const bool reDim = (at[3] >> 8) != 0;
    CEngineVariant* variable = FindIn(at + 1, home, scope);
    CEngineVariant old;
    if (reDim && variable->IsArray())
        old = static_cast<CEngineVariant&&>(*variable);
    variable->ClearSubscripts();
    for (int i = 0; i < count; ++i)
        variable->PushSubscript(sizes[i].GetInt());
    if (!variable->CreateArray())
        return Fail(kErrorArrayTooLarge, static_cast<int>(at[4]));
    if (old.IsArray())
        variable->CopyElementsFrom(old);
    return true;
}

const uint32_t* ScriptMachine::AppendInPlace(const uint32_t* code, const uint32_t* at, const FrameLayout* home)
{
    // `$v = $v & ...` appends in place when $v is a string or a number and
    // what the rest reads is declared and no array; otherwise the right
    // side is evaluated as written.
    CEngineVariant* variable = Find(at + 1, home);
    bool holds = variable && (variable->IsString() || variable->IsNumber());
    const int reads = static_cast<int>(at[3]);
    for (int i = 0; holds && i < reads; ++i) {
        CEngineVariant* read = Find(at + 4 + 2 * i, home);
        holds = read && !read->IsArray();
    }
    return holds ? at + 5 + 2 * reads : code + at[4 + 2 * reads];
}
