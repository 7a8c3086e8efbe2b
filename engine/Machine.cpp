// Running a line's code: the dispatch of its instructions, expressions,
// variables and calls. Statements are in MachineStatements.cpp, the ones
// that open and close blocks in MachineBlocks.cpp.
#include "engine/Machine.h"

#include "engine/AtMacros.h"
#include "engine/Operators.h"
#include "engine/ScriptEngine.h"
#include "engine/UserFunctionList.h"

ScriptMachine::ScriptMachine(CPandrel_Script& engine) : m_engine(engine) {}

void ScriptMachine::Drop(CEngineVariant& slot)
{
    if (slot.IsArray()) {
        slot.SetInt(0);   // an array's elements are not kept for reuse; texts are
    } else if (slot.IsReference()) {
        CEngineVariant::UnpinElement(slot.GetTarget());
        slot.SetInt(0);
    }
}

CEngineVariant* ScriptMachine::FindVariable(uint32_t slotWord, uint32_t name, const FrameLayout* home)
{
    CEngineVariant* found = m_engine.m_variables.Find(static_cast<int>(slotWord) - 1, static_cast<int>(name), home);
    if (m_verifyResolution && found != m_engine.m_variables.FindById(static_cast<int>(name)))
        m_engine.ReportResolutionFault(static_cast<int>(name));
    return found;
}

CEngineVariant* ScriptMachine::Find(const uint32_t* words, const FrameLayout* home)
{
    return FindVariable(words[0], words[1], home);
}

CEngineVariant* ScriptMachine::FindIn(const uint32_t* words, const FrameLayout* home, int scope)
{
    return m_engine.m_variables.FindIn(static_cast<int>(words[0]) - 1, static_cast<int>(words[1]), home, scope);
}

CEngineVariant* ScriptMachine::ElementOf(CEngineVariant* variable, const Line& line, int count, int above)
{
    if (!variable)
        return nullptr;
    const int used = count < kMaxArrayDimensions ? count : kMaxArrayDimensions;
    int subscripts[kMaxArrayDimensions];
    const CEngineVariant* first = line.Sp - above - count;
    for (int i = 0; i < used; ++i)
        subscripts[i] = const_cast<CEngineVariant&>(first[i]).GetInt();
    return variable->ElementAt(subscripts, used);
}

bool ScriptMachine::Fail(ScriptError error, int column)
{
    m_engine.Report(error, column);
    return false;
}

int ScriptMachine::CallBuiltin(int builtin, CEngineVariant* arguments, int count)
{
    // The arguments go into a list of their own (their storage changes
    // places, nothing is copied); the result takes the first one's slot.
    CVariantList& list = m_argumentLists.Acquire();
    for (int i = 0; i < count; ++i)
        list.AppendNew().Swap(arguments[i]);
    const int status = m_engine.CallBuiltinByIndex(builtin, list, arguments[0]);
    m_argumentLists.Release();
    // A stop during the builtin (a wait that the end key ended) ends the
    // statement: nothing more of the line may run.
    return status != 0 || m_engine.m_runState == kRunStateStop ? 1 : 0;
}

int ScriptMachine::CallUser(int function, CEngineVariant* arguments, int count)
{
    // A new frame for the call, its parameters bound to the arguments: a
    // value moved in, or for a ByRef parameter the caller's variable. A
    // parameter named twice takes what comes last, through the alias when
    // the first was ByRef.
    const ScriptCode& code = m_engine.m_code;
    const CompiledFunction& callee = code.Functions[static_cast<size_t>(function)];
    const FrameLayout* layout = code.LayoutAt(static_cast<uint32_t>(callee.Layout));
    VariableFrame& frame = m_engine.m_variables.PushFrame(layout);
    for (int i = 0; i < count; ++i) {
        CEngineVariant& argument = arguments[i];
        const int slot = callee.ParameterSlots[static_cast<size_t>(i)];
        if (callee.DistinctParameters) {
            if (argument.IsReference())
                frame.BindAlias(slot, argument.GetTarget());
            else
                frame.BindValue(slot, static_cast<CEngineVariant&&>(argument));
        } else if (argument.IsReference()) {
            frame.SetAlias(layout->NameAt(slot), argument.GetTarget());
        } else {
            frame.Set(layout->NameAt(slot), argument);
        }
    }
    // The result takes the slot after the arguments; the callee's lines
    // run above this line's slots.
    CEngineVariant& returned = arguments[count];
    const int status = m_engine.RunLevel(callee.FirstLine + 1, false, returned, 0);
    m_engine.m_variables.PopFrame();
    if (callee.AnyByRef)
        for (int i = 0; i < count; ++i)
            Drop(arguments[i]);
    arguments[0].Swap(returned);
    // A stop inside the function (Exit, the end key) ends the caller's statement too.
    return status != 0 || m_engine.m_runState == kRunStateStop ? 1 : 0;
}

void ScriptMachine::Abandon()
{
    m_stack.Abandon();
    m_argumentLists.Abandon();
}

int ScriptMachine::Run(const uint32_t* code, int& nextLine)
{
    // The header: the line's function, its stack, the string literals read
    // afresh when environment variables expand.
    const uint32_t flags = ImmediateOf(code[0]);
    const ScriptCode& script = m_engine.m_code;
    int reserved = static_cast<int>(code[2]);
    const uint32_t* pc = code + 3;
    int literals = 0;
    if (flags & kLineExpands) {
        literals = static_cast<int>(pc[0]);
        reserved += literals;
    }
    CEngineVariant* const base = m_stack.Reserve(reserved);
    const bool expanding = literals > 0 && m_engine.m_expandEnvStrings == 1;
    if (flags & kLineExpands) {
        if (expanding)
            for (int i = 0; i < literals; ++i)
                m_engine.ExpandLiteral(script.Constant(pc[1 + i]), base[i]);
        pc += 1 + literals;
    }
    Line line{code, pc, base, base + literals, script.LayoutAt(code[1]), nextLine};
    const uint32_t* onFailure = nullptr;   // kSetCatch's target
    int status = 0;

    for (;;) {
        const uint32_t word = *line.Pc;
        const uint32_t* const at = line.Pc;
        bool ok = true;
        switch (OpOf(word)) {
        case kEnd:
            goto done;
        case kPushConst:
            line.Sp++->Assign(script.Constant(ImmediateOf(word)));
            ++line.Pc;
            break;
        case kPushConstFar:
            line.Sp++->Assign(script.Constant(at[1]));
            line.Pc += 2;
            break;
        case kPushText:
            line.Sp++->Assign(expanding ? base[ImmediateOf(word)] : script.Constant(at[1]));
            line.Pc += 2;
            break;
        case kPushVar:
            if (CEngineVariant* variable = Find(at + 1, line.Home)) {
                line.Sp++->Assign(*variable);
                line.Pc += 4;
            } else {
                ok = Fail(kErrorUndeclared, static_cast<int>(at[3]));
            }
            break;
        case kPushMacro: {
            const AtMacroSources sources{m_engine.m_error, m_engine.m_scriptFullPath, m_engine.m_scriptName,
                                         m_engine.m_scriptDir};
            EvaluateAtMacro(static_cast<int>(ImmediateOf(word)), sources, *line.Sp++);
            ++line.Pc;
            break;
        }
        case kCheckArray: {
            CEngineVariant* variable = Find(at + 1, line.Home);
            if (!variable)
                ok = Fail(kErrorUndeclared, static_cast<int>(at[3]));
            else if (!variable->IsArray())
                ok = Fail(kErrorSubscriptOfNonArray, static_cast<int>(at[4]));
            line.Pc += 5;
            break;
        }
        case kCheckDeclared:
            if (!Find(at + 1, line.Home))
                ok = Fail(kErrorUndeclared, static_cast<int>(at[3]));
            line.Pc += 4;
            break;
        case kSubscript: {
            const int subscript = line.Top().GetInt();
            if (subscript < 0) {
                ok = Fail(kErrorBadSubscript, static_cast<int>(at[1]));
                break;
            }
            line.Top().SetInt(subscript);
            line.Pc += 2;
            break;
        }
        case kPushElement:
        case kPushElementReference: {
            // The variable is found again: a subscript may have run a
            // function that changed it.
            const int count = static_cast<int>(ImmediateOf(word));
            CEngineVariant* element = ElementOf(Find(at + 1, line.Home), line, count, 0);
            if (!element) {
                ok = Fail(kErrorWrongSubscripts, static_cast<int>(at[3]));
                break;
            }
            line.Pop(count);
            if (OpOf(word) == kPushElement) {
                line.Sp++->Assign(*element);
            } else {
                CEngineVariant::PinElement(element);
                line.Sp++->SetReference(element);
            }
            line.Pc += 4;
            break;
        }
        case kPushReference:
            if (CEngineVariant* variable = Find(at + 1, line.Home)) {
                CEngineVariant::PinElement(variable);
                line.Sp++->SetReference(variable);
                line.Pc += 4;
            } else {
                ok = Fail(kErrorUndeclared, static_cast<int>(at[3]));
            }
            break;
        case kPop:
            line.Pop();
            ++line.Pc;
            break;
        case kOperator:
        case kOperatorGeneral: {
            const int op = static_cast<int>(ImmediateOf(word));
            CEngineVariant& right = line.Top();
            CEngineVariant& left = IsUnary(op) ? right : line.Sp[-2];
            if (OpOf(word) == kOperator)
                ApplyOperator<true>(op, left, right);
            else
                ApplyOperator<false>(op, left, right);
            if (!IsUnary(op))
                line.Pop();
            ++line.Pc;
            break;
        }
        case kShortCircuit: {
            // AND or OR whose left side decides: the right side is skipped.
            const uint32_t immediate = ImmediateOf(word);
            const bool truth = line.Top().IsTrue();
            if (truth != ((immediate & 0xFF) == kOpOr)) {
                line.Pc += 3;
            } else if ((immediate >> 8) & kSkipFails) {
                ok = Fail(kErrorInExpression, static_cast<int>(at[2]));
            } else {
                line.Top().SetInt(truth ? 1 : 0);
                line.Jump(at[1]);
            }
            break;
        }
        case kJump:
            line.Jump(at[1]);
            break;
        case kJumpIfNotArray: {
            CEngineVariant* variable = Find(at + 1, line.Home);
            if (variable && variable->IsArray())
                line.Pc += 4;
            else
                line.Jump(at[3]);
            break;
        }
        case kIfThen:
            if (line.PopTruth())
                line.Pc += 2;
            else
                line.Jump(at[1]);
            break;
        case kCallBuiltin:
        case kCallUser: {
            const int count = static_cast<int>(at[1]);
            CEngineVariant* arguments = line.Sp - count;
            const int callee = static_cast<int>(ImmediateOf(word));
            ok = (OpOf(word) == kCallBuiltin ? CallBuiltin(callee, arguments, count)
                                             : CallUser(callee, arguments, count)) == 0;
            line.Sp = arguments + 1;
            line.Pc += 2;
            break;
        }
        case kError:
            ok = Fail(static_cast<ScriptError>(ImmediateOf(word)), static_cast<int>(at[1]));
            break;
        case kSetCatch:
            onFailure = line.Code + at[1];
            line.Pc += 2;
            break;
        case kClearCatch:
            onFailure = nullptr;
            ++line.Pc;
            break;
        default:
            ok = RunStatement(line, word);
            break;
        }
        if (!ok) {
            // A failure within a Dim's expression is reported once more as
            // the Dim's own.
            if (onFailure) {
                line.Pc = onFailure;
                onFailure = nullptr;
                continue;
            }
            status = 1;
            break;
        }
    }

done:
    for (CEngineVariant* slot = base + literals; slot < line.Sp; ++slot)
        Drop(*slot);
    m_stack.Release(reserved);
    return status;
}
