// Running a line's code: the dispatch of its instructions, expressions,
// variables and calls. Statements are in MachineStatements.cpp, the ones
// that open and close blocks in MachineBlocks.cpp.
#include "engine/Machine.h"

#include "engine/AtMacros.h"
#include "engine/Operators.h"
#include "engine/ScriptEngine.h"
#include "engine/UserFunctionList.h"

ScriptMachine::ScriptMachine(CPandrel_Script& engine) : m_engine(engine), m_variables(engine.m_variables) {}

void ScriptMachine::Drop(CEngineVariant& slot)
{
    if (slot.IsArray()) {
        slot.SetInt(0);   // an array's elements are not kept for reuse; texts are
    } else if (slot.IsReference()) {
        CEngineVariant::UnpinElement(slot.GetTarget());
        slot.SetInt(0);
    }
}

CEngineVariant* ScriptMachine::Find(const uint32_t* words, const FrameLayout* home)
{
    return FindVariable(words[0], words[1], home);
}

CEngineVariant* ScriptMachine::FindIn(const uint32_t* words, const FrameLayout* home, int scope)
{
    return m_variables.FindIn(static_cast<int>(words[0]) - 1, static_cast<int>(words[1]), home, scope);
}

void ScriptMachine::NoteResolution(CEngineVariant* found, uint32_t name)
{
    if (found != m_variables.FindById(static_cast<int>(name)))
        m_engine.ReportResolutionFault(static_cast<int>(name));
}

CEngineVariant* ScriptMachine::ElementOf(CEngineVariant* variable, const CEngineVariant* subscripts, int count)
{
    if (!variable)
        return nullptr;
    const int used = count < kMaxArrayDimensions ? count : kMaxArrayDimensions;
    int values[kMaxArrayDimensions];
    for (int i = 0; i < used; ++i)
        values[i] = const_cast<CEngineVariant&>(subscripts[i]).GetInt();
    return variable->ElementAt(values, used);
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
    const FrameLayout* const home = script.LayoutAt(code[1]);
    CEngineVariant* sp = base + literals;
    Line line{code, pc, base, sp, home, nextLine};
    // Out of line, a statement reads and moves the line's place and stack.
    auto statement = [&](bool (ScriptMachine::*run)(Line&, uint32_t), uint32_t word) {
        line.Pc = pc;
        line.Sp = sp;
        const bool ok = (this->*run)(line, word);
        pc = line.Pc;
        sp = line.Sp;
        return ok;
    };
    const uint32_t* onFailure = nullptr;   // kSetCatch's target
    // The number path's values, and the general code it falls back on.
    double numbers[kNumberDepth];
    bool integral[kNumberDepth];
    int numberTop = 0;
    const uint32_t* general = nullptr;
    int status = 0;

    for (;;) {
        const uint32_t word = *pc;
        bool ok = true;
        switch (OpOf(word)) {
        case kEnd:
            goto done;
        case kPushConst:
            sp++->Assign(script.Constant(ImmediateOf(word)));
            ++pc;
            break;
        case kPushConstFar:
            sp++->Assign(script.Constant(pc[1]));
            pc += 2;
            break;
        case kPushText:
            sp++->Assign(expanding ? base[ImmediateOf(word)] : script.Constant(pc[1]));
            pc += 2;
            break;
        case kPushVar:
            if (CEngineVariant* variable = FindVariable(pc[1], pc[2], home)) {
                sp++->Assign(*variable);
                pc += 4;
            } else {
                ok = Fail(kErrorUndeclared, static_cast<int>(pc[3]));
            }
            break;
        case kPushMacro: {
            const AtMacroSources sources{m_engine.m_error, m_engine.m_scriptFullPath, m_engine.m_scriptName,
                                         m_engine.m_scriptDir};
            EvaluateAtMacro(static_cast<int>(ImmediateOf(word)), sources, *sp++);
            ++pc;
            break;
        }
        case kCheckArray: {
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            if (!variable)
                ok = Fail(kErrorUndeclared, static_cast<int>(pc[3]));
            else if (!variable->IsArray())
                ok = Fail(kErrorSubscriptOfNonArray, static_cast<int>(pc[4]));
            pc += 5;
            break;
        }
        case kCheckDeclared:
            if (!FindVariable(pc[1], pc[2], home))
                ok = Fail(kErrorUndeclared, static_cast<int>(pc[3]));
            pc += 4;
            break;
        case kSubscript: {
            const int subscript = sp[-1].GetInt();
            if (subscript < 0) {
                ok = Fail(kErrorBadSubscript, static_cast<int>(pc[1]));
                break;
            }
            sp[-1].SetInt(subscript);
            pc += 2;
            break;
        }
        case kPushElement:
        case kPushElementReference: {
            // The variable is found again: a subscript may have run a
            // function that changed it.
            const int count = static_cast<int>(ImmediateOf(word));
            CEngineVariant* element = ElementOf(FindVariable(pc[1], pc[2], home), sp - count, count);
            if (!element) {
                ok = Fail(kErrorWrongSubscripts, static_cast<int>(pc[3]));
                break;
            }
            for (int i = 0; i < count; ++i)
                Drop(*--sp);
            if (OpOf(word) == kPushElement) {
                sp++->Assign(*element);
            } else {
                CEngineVariant::PinElement(element);
                sp++->SetReference(element);
            }
            pc += 4;
            break;
        }
        case kPushReference:
            if (CEngineVariant* variable = FindVariable(pc[1], pc[2], home)) {
                CEngineVariant::PinElement(variable);
                sp++->SetReference(variable);
                pc += 4;
            } else {
                ok = Fail(kErrorUndeclared, static_cast<int>(pc[3]));
            }
            break;
        case kPop:
            Drop(*--sp);
            ++pc;
            break;
        case kOperator: {
            const int op = static_cast<int>(ImmediateOf(word));
            if (IsUnary(op)) {
                ApplyOperator<true>(op, sp[-1], sp[-1]);
            } else {
                ApplyOperator<true>(op, sp[-2], sp[-1]);
                Drop(*--sp);
            }
            ++pc;
            break;
        }
        case kOperatorGeneral: {
            const int op = static_cast<int>(ImmediateOf(word));
            if (IsUnary(op)) {
                ApplyOperator<false>(op, sp[-1], sp[-1]);
            } else {
                ApplyOperator<false>(op, sp[-2], sp[-1]);
                Drop(*--sp);
            }
            ++pc;
            break;
        }
        case kShortCircuit: {
            // AND or OR whose left side decides: the right side is skipped.
            const uint32_t immediate = ImmediateOf(word);
            const bool truth = sp[-1].IsTrue();
            if (truth != ((immediate & 0xFF) == kOpOr)) {
                pc += 3;
            } else if ((immediate >> 8) & kSkipFails) {
                ok = Fail(kErrorInExpression, static_cast<int>(pc[2]));
            } else {
                sp[-1].SetInt(truth ? 1 : 0);
                pc = code + pc[1];
            }
            break;
        }
        case kJump:
            pc = code + pc[1];
            break;
        case kJumpIfNotArray: {
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            pc = variable && variable->IsArray() ? pc + 4 : code + pc[3];
            break;
        }
        case kIfThen: {
            const bool truth = sp[-1].IsTrue();
            Drop(*--sp);
            pc = truth ? pc + 2 : code + pc[1];
            break;
        }

        // ---- The number path ----
        case kNumeric:
            numberTop = 0;
            general = code + pc[1];
            pc += 2;
            break;
        case kNumVar: {
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            if (!variable || !variable->IsNumber()) {
                pc = general;   // the general code reads it, and reports what is wrong
                break;
            }
            integral[numberTop] = false;
            numbers[numberTop++] = variable->NumberValue();
            pc += 3;
            break;
        }
        case kNumConst:
            integral[numberTop] = false;
            numbers[numberTop++] = script.Constant(ImmediateOf(word)).NumberValue();
            ++pc;
            break;
        case kNumOp: {
            const int op = static_cast<int>(ImmediateOf(word));
            const bool unary = IsUnary(op);
            double& left = numbers[numberTop - (unary ? 1 : 2)];
            const NumberResult kind = ApplyToNumbers(op, left, numbers[numberTop - 1], left);
            if (!unary)
                --numberTop;
            integral[numberTop - 1] = kind == kIntegerResult;
            ++pc;
            break;
        }
        case kNumShort: {
            double& left = numbers[numberTop - 1];
            const bool truth = left != 0.0;
            if (truth == (ImmediateOf(word) == kOpOr)) {
                left = truth ? 1 : 0;
                integral[numberTop - 1] = true;
                pc = code + pc[1];
            } else {
                pc += 2;
            }
            break;
        }
        case kNumElement: {
            // An operand that is not a number, or a subscript that does not
            // fit: the general code reads it, and reports what is wrong.
            const int count = static_cast<int>(ImmediateOf(word));
            CEngineVariant* array = FindVariable(pc[1], pc[2], home);
            const uint32_t* at = pc + 3;
            int subscripts[kMaxArrayDimensions];
            bool fits = array && array->IsArray();
            for (int i = 0; fits && i < count; ++i) {
                CEngineVariant* subscript = nullptr;
                if (at[0] == 0) {
                    subscripts[i] = const_cast<CEngineVariant&>(script.Constant(at[1])).GetInt();
                    at += 2;
                } else {
                    subscript = FindVariable(at[1], at[2], home);
                    fits = subscript != nullptr;
                    subscripts[i] = fits ? subscript->GetInt() : 0;
                    at += 3;
                }
                fits = fits && subscripts[i] >= 0;
            }
            CEngineVariant* element = fits ? array->ElementAt(subscripts, count) : nullptr;
            if (!element || !element->IsNumber()) {
                pc = general;
                break;
            }
            integral[numberTop] = false;
            numbers[numberTop++] = element->NumberValue();
            pc = at;
            break;
        }
        case kNumDone:
            if (integral[0])
                sp++->SetInt(numbers[0] != 0.0 ? 1 : 0);
            else
                sp++->SetNumber(numbers[0]);
            pc = code + pc[1];
            break;
        case kNumStore: {
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            if (integral[0])
                variable->SetInt(numbers[0] != 0.0 ? 1 : 0);
            else
                variable->SetNumber(numbers[0]);
            pc += 3;
            break;
        }
        case kNumIfThen:
            pc = numbers[0] != 0.0 ? code + pc[1] + 2 : code + pc[2];
            break;

        // ---- Calls and errors ----
        case kCallBuiltin:
        case kCallUser: {
            const int count = static_cast<int>(pc[1]);
            CEngineVariant* arguments = sp - count;
            const int callee = static_cast<int>(ImmediateOf(word));
            ok = (OpOf(word) == kCallBuiltin ? CallBuiltin(callee, arguments, count)
                                             : CallUser(callee, arguments, count)) == 0;
            sp = arguments + 1;
            pc += 2;
            break;
        }
        case kError:
            ok = Fail(static_cast<ScriptError>(ImmediateOf(word)), static_cast<int>(pc[1]));
            break;
        case kSetCatch:
            onFailure = code + pc[1];
            pc += 2;
            break;
        case kClearCatch:
            onFailure = nullptr;
            ++pc;
            break;

        // ---- Assignments ----
        case kDeclareForAssign:
            if (!FindVariable(pc[1], pc[2], home)) {
                ok = statement(&ScriptMachine::DeclareForAssign, word);
                if (!ok)
                    break;
            }
            pc += 4;
            break;
        case kStore: {
            CEngineVariant* target = FindVariable(pc[1], pc[2], home);
            if (!target) {
                ok = Fail(kErrorWrongSubscripts, static_cast<int>(pc[3]));
                break;
            }
            target->Swap(sp[-1]);
            Drop(*--sp);
            pc += 4;
            break;
        }
        default:
            ok = statement(&ScriptMachine::RunStatement, word);
            break;
        }
        if (!ok) {
            // A failure within a Dim's expression is reported once more as
            // the Dim's own.
            if (onFailure) {
                pc = onFailure;
                onFailure = nullptr;
                continue;
            }
            status = 1;
            break;
        }
    }

done:
    for (CEngineVariant* slot = base + literals; slot < sp; ++slot)
        Drop(*slot);
    m_stack.Release(reserved);
    return status;
}
