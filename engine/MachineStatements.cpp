// Statements at run time: assignments and declarations, Return, Exit and
// Goto. Each instruction does what its statement does at that point of
// the line, the compiler having checked what the tokens alone decide.
#include "engine/Machine.h"

#include "engine/ScriptEngine.h"

bool ScriptMachine::RunStatement(Line& line, uint32_t word)
{
    const uint32_t* const at = line.Pc;
    switch (OpOf(word)) {
    case kCheckElement:
        // The element is chosen before the right side runs, and again after it.
        if (!ElementOf(Find(at + 1, line.Home), line.Sp - ImmediateOf(word), static_cast<int>(ImmediateOf(word))))
            return Fail(kErrorWrongSubscripts, static_cast<int>(at[3]));
        line.Pc += 4;
        return true;
    case kStoreElement: {
        const int count = static_cast<int>(ImmediateOf(word));
        CEngineVariant* variable = Find(at + 1, line.Home);
        CEngineVariant* target =
            variable && variable->IsArray() ? ElementOf(variable, line.Sp - 1 - count, count) : nullptr;
        if (!target)
            return Fail(kErrorWrongSubscripts, static_cast<int>(at[3]));
        target->Swap(line.Top());
        line.Pop(count + 1);
        line.Pc += 4;
        return true;
    }
    case kAppendInPlace:
        return AppendInPlace(line);
    case kAppendTail:
        Find(at + 1, line.Home)->Concatenate(line.Top());
        line.Pop();
        line.Pc += 3;
        return true;
    case kDeclareScoped: {
        const int scope = static_cast<int>(ImmediateOf(word));
        if (!FindIn(at + 1, line.Home, scope)) {
            CEngineVariant empty;
            empty.SetString("");
            m_engine.m_variables.DeclareIn(static_cast<int>(at[2]), scope, empty);
        }
        line.Pc += 3;
        return true;
    }
    case kDimSize: {
        const int size = line.Top().GetInt();
        if (size < 1)
            return Fail(kErrorBadSubscript, static_cast<int>(at[1]));
        line.Top().SetInt(size);
        line.Pc += 2;
        return true;
    }
    case kMakeArray:
        if (!MakeArray(line, static_cast<int>(ImmediateOf(word))))
            return false;
        line.Pc += 5;
        return true;
    case kStoreScoped:
        FindIn(at + 1, line.Home, static_cast<int>(ImmediateOf(word)))->Swap(line.Top());
        line.Pop();
        line.Pc += 3;
        return true;
    case kSetNextLine:
        line.NextLine = static_cast<int>(at[1]);
        line.Pc += 2;
        return true;
    case kReturn:
        m_engine.m_returnValue->Swap(line.Top());
        line.Pop();
        m_engine.m_returnFlag = 1;
        ++line.Pc;
        return true;
    case kReturnNothing:
        m_engine.m_returnFlag = 1;   // ends this level at the top of the next turn
        ++line.Pc;
        return true;
    case kExitCode:
        g_ScriptExitCode = line.Top().GetInt();
        line.Pop();
        ++line.Pc;
        return true;
    case kExit:
        m_engine.m_runState = kRunStateStop;
        ++line.Pc;
        return true;
    case kGoto: {
        // An unknown tag: nothing happens.
        const int tag = m_engine.m_tags.Find(m_engine.m_code.Labels[ImmediateOf(word)]);
        if (tag > 0)
            line.NextLine = tag + 1;
        ++line.Pc;
        return true;
    }
    case kBranchTruth:
        m_branchTruth = line.PopTruth();
        ++line.Pc;
        return true;
    default:
        return RunBlockStatement(line, word);
    }
}

bool ScriptMachine::DeclareForAssign(Line& line, uint32_t word)
{
    // A variable not declared yet is declared (automatic scope, the empty
    // string) unless declarations are a must or it is given subscripts.
    const uint32_t* const at = line.Pc;
    const int column = static_cast<int>(at[3]);
    if (m_engine.m_mustDeclareVars == 1)
        return Fail(kErrorUndeclared, column);
    if (ImmediateOf(word))
        return Fail(kErrorMustDimArray, column);
    CEngineVariant empty;
    empty.SetString("");
    m_engine.m_variables.DeclareIn(static_cast<int>(at[2]), kScopeAuto, empty);
    return true;
}

bool ScriptMachine::MakeArray(Line& line, int count)
{
    // Dim $v[n]...: the sizes on top; ReDim keeps the elements that fit
    // both shapes. A failed Dim leaves the variable the number 0.
    const uint32_t* const at = line.Pc;
    const int scope = static_cast<int>(at[3] & 0xFF);
    const bool reDim = (at[3] >> 8) != 0;
    CEngineVariant* variable = FindIn(at + 1, line.Home, scope);
    CEngineVariant old;
    if (reDim && variable->IsArray())
        old = static_cast<CEngineVariant&&>(*variable);
    variable->ClearSubscripts();
    for (int i = 0; i < count; ++i)
        variable->PushSubscript(line.Sp[i - count].GetInt());
    line.Pop(count);
    if (!variable->CreateArray())
        return Fail(kErrorArrayTooLarge, static_cast<int>(at[4]));
    if (old.IsArray())
        variable->CopyElementsFrom(old);
    return true;
}

bool ScriptMachine::AppendInPlace(Line& line)
{
    // `$v = $v & ...` appends in place when $v is a string or a number and
    // what the rest reads is declared and no array; otherwise the right
    // side is evaluated as written.
    const uint32_t* const at = line.Pc;
    CEngineVariant* variable = Find(at + 1, line.Home);
    bool holds = variable && (variable->IsString() || variable->IsNumber());
    const int reads = static_cast<int>(at[3]);
    for (int i = 0; holds && i < reads; ++i) {
        CEngineVariant* read = Find(at + 4 + 2 * i, line.Home);
        holds = read && !read->IsArray();
    }
    if (holds)
        line.Pc = at + 5 + 2 * reads;
    else
        line.Jump(at[4 + 2 * reads]);
    return true;
}
