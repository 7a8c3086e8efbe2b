// Running a line's code: the dispatch of its instructions, expressions,
// variables and calls. Statements are in MachineStatements.cpp, the ones
// that open and close blocks in MachineBlocks.cpp.
#include "engine/Machine.h"

#include "engine/AtMacros.h"
#include "engine/Operators.h"
#include "engine/RunLoopLevels.h"
#include "engine/ScriptEngine.h"
#include "engine/UserFunctionList.h"

#include <string.h>

ScriptMachine::ScriptMachine(CPandrel_Script& engine) : m_engine(engine), m_variables(engine.m_variables) {}

CEngineVariant* ScriptMachine::ApplyOnStack(int op, CEngineVariant* sp, bool numbersFirst)
{
    CEngineVariant& left = IsUnary(op) ? sp[-1] : sp[-2];
    if (numbersFirst)
        ApplyOperator<true>(op, left, sp[-1]);
    else
        ApplyOperator<false>(op, left, sp[-1]);
    if (IsUnary(op))
        return sp;
    Drop(*--sp);
    return sp;
}

void ScriptMachine::DropStorage(CEngineVariant& slot)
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
    // The builtin reads its arguments where they are and sets its result in
    // the slot after them, which then takes the first one's place.
    CVariantList list(arguments, count);
    CEngineVariant& result = arguments[count];
    const int status = m_engine.CallBuiltinByIndex(builtin, list, result);
    if (count > 0) {
        arguments[0].Swap(result);
        for (int i = 1; i <= count; ++i)
            Drop(arguments[i]);
    }
    // A stop during the builtin (a wait that the end key ended) ends the
    // statement: nothing more of the line may run.
    return status != 0 || m_engine.m_runState == kRunStateStop ? 1 : 0;
}

// Inline in Run: a level of recursion costs a native frame fewer, and the
// processor predicts the returns of that many more levels.
inline __attribute__((always_inline)) int ScriptMachine::CallUser(int function, CEngineVariant* arguments, int count)
{
    // A new frame for the call, its parameters bound to the arguments: the
    // value in its operand slot, which the frame names as the parameter
    // (nothing is copied), or for a ByRef parameter the caller's variable.
    // A parameter named twice takes what comes last, through the alias when
    // the first was ByRef.
    const ScriptCode& code = m_engine.m_code;
    const CompiledFunction& callee = code.Functions[static_cast<size_t>(function)];
    const FrameLayout* layout = code.LayoutAt(static_cast<uint32_t>(callee.Layout));
    VariableFrame& frame = m_variables.PushFrame(layout);
    const int* slots = callee.ParameterSlots.data();
    for (int i = 0; i < count; ++i) {
        CEngineVariant& argument = arguments[i];
        CEngineVariant* const variable = argument.IsReference() ? argument.GetTarget() : &argument;
        if (callee.DistinctParameters)
            frame.Bind(slots[i], variable);
        else if (argument.IsReference())
            frame.SetAlias(layout->NameAt(slots[i]), variable);
        else
            frame.Set(layout->NameAt(slots[i]), argument);
    }
    // The result takes the slot after the arguments; the callee's lines
    // run above this line's slots.
    CEngineVariant& returned = arguments[count];
    const int status = m_engine.m_runLoop.RunLevel(callee.FirstLine + 1, false, returned, 0);
    m_variables.PopFrame();
    // The parameters' values go with the call (an array, a reference), as
    // the frame's own do.
    for (int i = 0; i < count; ++i)
        Drop(arguments[i]);
    arguments[0].Swap(returned);
    // A stop inside the function (Exit, the end key) ends the caller's statement too.
    return status != 0 || m_engine.m_runState == kRunStateStop ? 1 : 0;
}

void ScriptMachine::Abandon()
{
    m_stack.Abandon();
    m_carriedCount = 0;
}

const uint32_t* ScriptMachine::RunNumbers(const uint32_t* code, const uint32_t* pc, const FrameLayout* home,
                                          CEngineVariant* top, int& pushed)
{
    // The values on plain numbers, and the general code to fall back on
    // (reading has no effects: the general code reads the operands again).
    const ScriptCode& script = m_engine.m_code;
    const uint32_t* const general = code + pc[1];
    pc += 2;
    double numbers[kNumberDepth];
    bool integral[kNumberDepth];
    int numberTop = 0;
    for (;;) {
        const uint32_t word = *pc;
        switch (OpOf(word)) {
        case kNumVar: {
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            if (!variable || !variable->IsNumber())
                return general;   // the general code reads it, and reports what is wrong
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
            if (!element || !element->IsNumber())
                return general;
            integral[numberTop] = false;
            numbers[numberTop++] = element->NumberValue();
            pc = at;
            break;
        }
        case kNumCall: {
            // The builtin takes the numbers as its arguments. A result that
            // is not a number goes on in the general code, from just after
            // the call, with the values so far on the operand stack.
            const int count = static_cast<int>(pc[1]);
            numberTop -= count;
            if (const BuiltinOnNumbers onNumbers = m_engine.GetBuiltin(static_cast<int>(ImmediateOf(word))).OnNumbers) {
                // A function of its numbers alone: its value here.
                m_engine.StartBuiltinCall();
                numbers[numberTop] = onNumbers(numbers + numberTop);
                integral[numberTop++] = false;
                pc += 3;
                break;
            }
            CEngineVariant* const slots = m_stack.Reserve(count + 1);
            for (int i = 0; i < count; ++i)
                slots[i].SetNumber(numbers[numberTop + i]);
            const int status = CallBuiltin(static_cast<int>(ImmediateOf(word)), slots, count);
            if (status == 0 && slots[0].IsNumber()) {
                integral[numberTop] = false;
                numbers[numberTop++] = slots[0].NumberValue();
                m_stack.Release(slots);
                pc += 3;
                break;
            }
            if (status != 0) {
                m_stack.Release(slots);
                return nullptr;
            }
            CEngineVariant* const values = top ? top : m_carried;
            for (int i = 0; i < numberTop; ++i) {
                SetNumberValue(values[i], numbers[i], integral[i]);
            }
            values[numberTop].Swap(slots[0]);
            m_stack.Release(slots);
            if (top)
                pushed = numberTop + 1;
            else
                m_carriedCount = numberTop + 1;
            return general + pc[2];
        }
        case kNumDone:
            SetNumberValue(*top, numbers[0], integral[0]);
            pushed = 1;
            return code + pc[1];
        case kNumStore: {
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            SetNumberValue(*variable, numbers[0], integral[0]);
            return pc + 3;
        }
        case kNumIfThen:
            return numbers[0] != 0.0 ? code + pc[1] + 2 : code + pc[2];
        case kNumTruth:
            m_branchTruth = numbers[0] != 0.0;
            return code + pc[1] + 1;
        case kNumReturn:
            SetNumberValue(*m_engine.m_returnValue, numbers[0], integral[0]);
            m_engine.m_returnFlag = 1;
            return pc + 1;
        default:
            return pc;   // not reached: a number path ends in kNumDone, kNumStore, kNumIfThen or kNumReturn
        }
    }
}

inline __attribute__((always_inline)) bool ScriptMachine::PairOperand(const uint32_t* words, const FrameLayout* home,
                                                                   double& value)
{
    if (words[0] == 0) {
        memcpy(&value, words + 1, sizeof value);
        return true;
    }
    CEngineVariant* variable = FindVariable(words[1], words[2], home);
    if (!variable || !variable->IsNumber())
        return false;   // the general code reads it, and reports what is wrong
    value = variable->NumberValue();
    return true;
}

const uint32_t* ScriptMachine::RunNumberPair(const uint32_t* code, const uint32_t* pc, const FrameLayout* home,
                                             CEngineVariant* top, int& pushed)
{
    double left, right;
    if (!PairOperand(pc + 2, home, left) || !PairOperand(pc + 5, home, right))
        return code + pc[1];
    const uint32_t immediate = ImmediateOf(*pc);
    double value = 0.0;
    const bool integral = ApplyToNumbers(static_cast<int>(immediate & 0xFF), left, right, value) ==
                          kIntegerResult;
    const uint32_t* ending = pc + 8;
    switch (immediate >> 8) {
    case kEndValue:
        SetNumberValue(*top, value, integral);
        pushed = 1;
        return code + ending[0];
    case kEndStore: {
        CEngineVariant* variable = FindVariable(ending[0], ending[1], home);
        SetNumberValue(*variable, value, integral);
        return ending + 2;
    }
    case kEndIfThen:
        return value != 0.0 ? code + ending[0] + 2 : code + ending[1];
    case kEndTruth:
        m_branchTruth = value != 0.0;
        return code + ending[0] + 1;
    default:   // kEndReturn
        SetNumberValue(*m_engine.m_returnValue, value, integral);
        m_engine.m_returnFlag = 1;
        return ending;
    }
}

bool ScriptMachine::StoreQuickly(const uint32_t* code, const uint32_t* at, int& line)
{
    // [kDeclareForAssign] then a number path that stores: the variable is
    // there, and the path on numbers runs to its end (else the general run
    // does all).
    const FrameLayout* const home = m_engine.m_code.LayoutAt(code[1]);
    if (ImmediateOf(at[0]) != 0)
        return StoreElementQuickly(code, at, home);
    if (!FindVariable(at[1], at[2], home))
        return false;
    const uint32_t* pc = at + 4;
    const uint32_t word = *pc;
    if (OpOf(word) == kNumPair && (ImmediateOf(word) >> 8) == kEndStore) {
        double left, right;
        if (!PairOperand(pc + 2, home, left) || !PairOperand(pc + 5, home, right))
            return false;
        double value = 0.0;
        const bool integral =
            ApplyToNumbers(static_cast<int>(ImmediateOf(word) & 0xFF), left, right, value) ==
            kIntegerResult;
        CEngineVariant* variable = FindVariable(pc[8], pc[9], home);
        SetNumberValue(*variable, value, integral);
        return true;
    }
    if (OpOf(word) == kNumeric && ImmediateOf(word) == kEndStore) {
        int pushed = 0;
        const uint32_t* const next = RunNumbers(code, pc, home, nullptr, pushed);
        if (next == code + pc[1])
            return false;
        if (next && m_carriedCount > 0)
            Run(code, line, next);   // a builtin's result that is not a number
        return true;
    }
    return false;
}

bool ScriptMachine::StoreElementQuickly(const uint32_t* code, const uint32_t* at, const FrameLayout* home)
{
    // [kDeclareForAssign|1] [kJumpIfNotArray], each subscript a constant or
    // a plain variable and its kSubscript, [kCheckElement], a number path
    // that gives its value, [kStoreElement] [kEnd]: the checks of the
    // general code in its order, none of which has an effect, then the
    // store. Anything else, or a check that fails, leaves the line to the
    // general run, which reads it all again and reports what is wrong.
    CEngineVariant* array = FindVariable(at[1], at[2], home);
    if (!array || !array->IsArray() || OpOf(at[4]) != kJumpIfNotArray)
        return false;
    const ScriptCode& script = m_engine.m_code;
    const uint32_t* pc = at + 8;
    int subscripts[kMaxArrayDimensions];
    int count = 0;
    for (; OpOf(*pc) != kCheckElement; ++count) {
        if (count == kMaxArrayDimensions)
            return false;
        CEngineVariant* subscript = nullptr;
        if (OpOf(*pc) == kPushConst) {
            subscript = const_cast<CEngineVariant*>(&script.Constant(ImmediateOf(*pc)));
            if (!subscript->IsNumber())
                return false;
            pc += 1;
        } else if (OpOf(*pc) == kPushVar) {
            subscript = FindVariable(pc[1], pc[2], home);
            if (!subscript || !subscript->IsNumber())
                return false;
            pc += 4;
        } else {
            return false;
        }
        if (OpOf(*pc) != kSubscript || (subscripts[count] = subscript->GetInt()) < 0)
            return false;
        pc += 2;
    }
    if (ImmediateOf(*pc) != static_cast<uint32_t>(count))
        return false;
    CEngineVariant* target = array->ElementAt(subscripts, count);
    if (!target)
        return false;
    pc += 4;
    const uint32_t word = *pc;
    CEngineVariant value;
    int pushed = 0;
    const uint32_t* next = nullptr;
    if (OpOf(word) == kNumPair && (ImmediateOf(word) >> 8) == kEndValue)
        next = RunNumberPair(code, pc, home, &value, pushed);
    else if (OpOf(word) == kNumeric && ImmediateOf(word) == kEndValue)
        next = RunNumbers(code, pc, home, &value, pushed);
    if (!pushed || *next != Instruction(kStoreElement, static_cast<uint32_t>(count)) ||
        next[4] != Instruction(kEnd))
        return false;
    target->Swap(value);
    return true;
}

int ScriptMachine::RunTest(const uint32_t* test)
{
    // A condition on numbers decides without the stack.
    int unused = 0;
    const uint32_t first = test[3];
    if (test[0] == Instruction(kLine) &&
        ((OpOf(first) == kNumPair && (ImmediateOf(first) >> 8) == kEndTruth) ||
         (OpOf(first) == kNumeric && ImmediateOf(first) == kEndTruth))) {
        const FrameLayout* const home = m_engine.m_code.LayoutAt(test[1]);
        int pushed = 0;
        const uint32_t* const next = OpOf(first) == kNumPair ? RunNumberPair(test, test + 3, home, nullptr, pushed)
                                                           : RunNumbers(test, test + 3, home, nullptr, pushed);
        if (!next)
            return 1;   // a builtin of the condition failed
        return *next == Instruction(kEnd) && m_carriedCount == 0 ? 0 : Run(test, unused, next);
    }
    return Run(test, unused);
}

int ScriptMachine::RunLines(int& line)
{
    // The run loop's turn for this line is quiet: its turns for the lines
    // that follow are taken here, as long as they are.
    CPandrel_Script& engine = m_engine;
    const ScriptCode& script = engine.m_code;
    const uint32_t* code = script.EntryOf(line);
    for (;;) {
        engine.m_currentLine = line++;
        engine.m_runLoop.NoteLineRun();
        if (code[0] != Instruction(kLine))
            Run(code, line);   // its literals are read afresh
        else
            RunQuickly(code, line);
        if (engine.m_returnFlag || !engine.m_runLoop.TurnPollsNothing())
            return kLookAgain;
        if (!engine.m_runLoop.TurnIsQuiet())
            return kPumpDue;
        code = script.EntryOf(line);
        if (!code)
            return kFullTurn;
    }
}

inline __attribute__((always_inline)) void ScriptMachine::RunQuickly(const uint32_t* code, int& line)
{
    // The commonest statements, whole or after a single-line If's condition,
    // need no stack: nothing to do, `$v = e` and `Return e` on numbers (and
    // `If e Then`, whose false condition ends the line), the block
    // statements' conditions on numbers and the statements that read them,
    // `Return $v`, Next, WEnd, EndFunc. Anything else runs from where these
    // leave it.
    const uint32_t* pc = code + 3;
    for (;;) {
        const uint32_t word = *pc;
        switch (OpOf(word)) {
        case kEnd:
            return;
        case kDeclareForAssign:
            if (StoreQuickly(code, pc, line))
                return;
            break;
        case kNumPair:
        case kNumeric:
            if ((OpOf(word) == kNumPair ? (ImmediateOf(word) >> 8) : ImmediateOf(word)) != kEndValue) {
                const FrameLayout* const home = m_engine.m_code.LayoutAt(code[1]);
                int pushed = 0;
                pc = OpOf(word) == kNumPair ? RunNumberPair(code, pc, home, nullptr, pushed)
                                            : RunNumbers(code, pc, home, nullptr, pushed);
                if (!pc)
                    return;   // a builtin of the path failed
                if (m_carriedCount > 0)
                    break;    // a builtin's result that is not a number: the general code goes on
                continue;
            }
            break;
        case kPushVar:
            if (pc[4] == Instruction(kReturn) && pc[5] == Instruction(kEnd)) {
                if (CEngineVariant* variable = FindVariable(pc[1], pc[2], m_engine.m_code.LayoutAt(code[1]))) {
                    m_engine.m_returnValue->Assign(*variable);
                    m_engine.m_returnFlag = 1;
                    return;
                }
            }
            break;
        case kReturnNothing:
            if (pc[1] == Instruction(kEnd)) {
                m_engine.m_returnFlag = 1;
                return;
            }
            break;
        case kNext:
            if (pc[1] == Instruction(kEnd)) {
                Next(line);
                return;
            }
            break;
        case kSelect:
            if (pc[2] == Instruction(kEnd)) {
                Select(m_engine.m_code.Walks[pc[1]], line);
                return;
            }
            break;
        case kCase:
        case kElse:
            if (pc[1] == Instruction(kEnd)) {
                if (OpOf(word) == kCase)
                    LeaveBranch(m_selectStack, kErrorCaseWithoutSelect, line);
                else
                    LeaveBranch(m_ifStack, ImmediateOf(word) ? kErrorElseIfWithoutIf : kErrorElseWithoutIf, line);
                return;
            }
            break;
        case kEndIf:
        case kEndSelect:
            if (pc[1] == Instruction(kEnd)) {
                CloseBlock(OpOf(word) == kEndIf ? m_ifStack : m_selectStack);
                return;
            }
            break;
        case kIfBlock:
        case kWhile:
            if (pc[2] == Instruction(kEnd)) {
                const BlockWalk& walk = m_engine.m_code.Walks[pc[1]];
                if (OpOf(word) == kIfBlock)
                    BlockIf(walk, m_branchTruth, line);
                else
                    While(walk, m_branchTruth, line);
                return;
            }
            break;
        case kUntil:
            if (pc[1] == Instruction(kEnd)) {
                Until(m_branchTruth, line);
                return;
            }
            break;
        case kWend:
            if (pc[1] == Instruction(kEnd)) {
                Wend(line);
                return;
            }
            break;
        default:
            break;
        }
        Run(code, line, pc);
        return;
    }
}

const uint32_t* ScriptMachine::Step(const uint32_t* code, const uint32_t* pc, CEngineVariant*& sp,
                                    const FrameLayout* home, int& nextLine)
{
    // The instructions that run at most once or twice in a line: out of the
    // run loop, which keeps its own few values at hand.
    const ScriptCode& script = m_engine.m_code;
    const uint32_t word = *pc;
    bool ok = true;
    switch (OpOf(word)) {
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
        case kJumpIfNotArray: {
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            pc = variable && variable->IsArray() ? pc + 4 : code + pc[3];
            break;
        }
        case kDeclareForAssign:
            if (!FindVariable(pc[1], pc[2], home) && !DeclareForAssign(pc, ImmediateOf(word) != 0)) {
                ok = false;
                break;
            }
            pc += 4;
            break;
        case kCheckElement:
            // The element is chosen before the right side runs, and again after it.
            if (!ElementOf(FindVariable(pc[1], pc[2], home), sp - ImmediateOf(word), static_cast<int>(ImmediateOf(word))))
                ok = Fail(kErrorWrongSubscripts, static_cast<int>(pc[3]));
            pc += 4;
            break;
        case kStoreElement: {
            const int count = static_cast<int>(ImmediateOf(word));
            CEngineVariant* variable = FindVariable(pc[1], pc[2], home);
            CEngineVariant* target =
                variable && variable->IsArray() ? ElementOf(variable, sp - 1 - count, count) : nullptr;
            if (!target) {
                ok = Fail(kErrorWrongSubscripts, static_cast<int>(pc[3]));
                break;
            }
            target->Swap(sp[-1]);
            for (int i = 0; i <= count; ++i)
                Drop(*--sp);
            pc += 4;
            break;
        }
        case kAppendInPlace:
            pc = AppendInPlace(code, pc, home);
            break;
        case kAppendTail:
            FindVariable(pc[1], pc[2], home)->Concatenate(sp[-1]);
            Drop(*--sp);
            pc += 3;
            break;
        case kDeclareScoped:
            DeclareScoped(static_cast<int>(ImmediateOf(word)), pc, home);
            pc += 3;
            break;
        case kDimSize: {
            const int size = sp[-1].GetInt();
            if (size < 1) {
                ok = Fail(kErrorBadSubscript, static_cast<int>(pc[1]));
                break;
            }
            sp[-1].SetInt(size);
            pc += 2;
            break;
        }
        case kMakeArray: {
            const int count = static_cast<int>(ImmediateOf(word));
            ok = MakeArray(pc, home, sp - count, count);
            for (int i = 0; i < count; ++i)
                Drop(*--sp);
            pc += 5;
            break;
        }
        case kStoreScoped:
            FindIn(pc + 1, home, static_cast<int>(ImmediateOf(word)))->Swap(sp[-1]);
            Drop(*--sp);
            pc += 3;
            break;
        case kIfBlock:
            ok = BlockIf(script.Walks[pc[1]], m_branchTruth, nextLine);
            pc += 2;
            break;
        case kElse:
            ok = LeaveBranch(m_ifStack, ImmediateOf(word) ? kErrorElseIfWithoutIf : kErrorElseWithoutIf, nextLine);
            ++pc;
            break;
        case kEndIf:
            CloseBlock(m_ifStack);
            ++pc;
            break;
        case kWhile:
            ok = While(script.Walks[pc[1]], m_branchTruth, nextLine);
            pc += 2;
            break;
        case kWend:
            ok = Wend(nextLine);
            ++pc;
            break;
        case kDo:
            ok = Do(script.Walks[pc[1]]);
            pc += 2;
            break;
        case kUntil:
            ok = Until(m_branchTruth, nextLine);
            ++pc;
            break;
        case kForDeclare:
            ok = ForDeclare(pc, home);
            pc += 4;
            break;
        case kForStart:
            FindVariable(pc[1], pc[2], home)->Swap(sp[-1]);
            Drop(*--sp);
            pc += 3;
            break;
        case kFor:
            ok = For(pc, home, sp[-2], sp[-1], nextLine);
            Drop(*--sp);
            Drop(*--sp);
            pc += 4;
            break;
        case kNext:
            ok = Next(nextLine);
            ++pc;
            break;
        case kDropAbandoned:
            DropAbandonedBlocks(m_engine.m_currentLine);
            ++pc;
            break;
        case kExitLoop: {
            const int levels = sp[-1].GetInt();
            Drop(*--sp);
            ok = ExitLoop(levels, nextLine);
            ++pc;
            break;
        }
        case kContinueCheck:
            DropAbandonedBlocks(m_engine.m_currentLine);
            if (!InnermostOfThisLevel(m_loopStack))
                ok = Fail(kErrorNotInLoop, -1);
            ++pc;
            break;
        case kContinueLoop:
            ContinueLoop(nextLine);
            ++pc;
            break;
        case kSelect:
            ok = Select(script.Walks[pc[1]], nextLine);
            pc += 2;
            break;
        case kCase:
            ok = LeaveBranch(m_selectStack, kErrorCaseWithoutSelect, nextLine);
            ++pc;
            break;
        case kEndSelect:
            CloseBlock(m_selectStack);
            ++pc;
            break;
        case kSetNextLine:
            nextLine = static_cast<int>(pc[1]);
            pc += 2;
            break;
        case kReturnNothing:
            m_engine.m_returnFlag = 1;   // ends this level at the top of the next turn
            ++pc;
            break;
        case kExitCode:
            g_ScriptExitCode = sp[-1].GetInt();
            Drop(*--sp);
            ++pc;
            break;
        case kExit:
            m_engine.m_runState = kRunStateStop;
            ++pc;
            break;
        case kGoto: {
            // An unknown tag: nothing happens.
            const int tag = m_engine.m_tags.Find(script.Labels[ImmediateOf(word)]);
            if (tag > 0)
                nextLine = tag + 1;
            ++pc;
            break;
        }
        case kBranchTruth:
            m_branchTruth = sp[-1].IsTrue();
            Drop(*--sp);
            ++pc;
            break;
        default:
            ++pc;
            break;
    }
    return ok ? pc : nullptr;
}

int ScriptMachine::Run(const uint32_t* code, int& nextLine, const uint32_t* start)
{
    const ScriptCode& script = m_engine.m_code;
    int status = 0;

    // The header: the line's function, its stack, the string literals read
    // afresh when environment variables expand.
    const uint32_t flags = ImmediateOf(code[0]);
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
    if (start)
        pc = start;   // a line without literals, part of it run already
    const FrameLayout* const home = script.LayoutAt(code[1]);
    CEngineVariant* sp = base + literals;
    // The values a number path handed over with its start.
    for (int i = 0; i < m_carriedCount; ++i)
        sp++->Swap(m_carried[i]);
    m_carriedCount = 0;
    const uint32_t* onFailure = nullptr;   // kSetCatch's target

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
        case kPop:
            Drop(*--sp);
            ++pc;
            break;
        case kOperator: {
            // Two numbers on top: the operator's rule on numbers here, the
            // rest by its general rule.
            const int op = static_cast<int>(ImmediateOf(word));
            double value;
            NumberResult result;
            if (!IsUnary(op) && sp[-2].IsNumber() && sp[-1].IsNumber() &&
                (result = ApplyToNumbers(op, sp[-2].NumberValue(), sp[-1].NumberValue(), value)) != kNotOnNumbers) {
                --sp;
                SetNumberValue(sp[-1], value, result == kIntegerResult);
            } else {
                sp = ApplyOnStack(op, sp, true);
            }
            ++pc;
            break;
        }
        case kOperatorGeneral:
            sp = ApplyOnStack(static_cast<int>(ImmediateOf(word)), sp, false);
            ++pc;
            break;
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
        case kIfThen: {
            const bool truth = sp[-1].IsTrue();
            Drop(*--sp);
            pc = truth ? pc + 2 : code + pc[1];
            break;
        }
        case kNumeric: {
            int pushed = 0;
            pc = RunNumbers(code, pc, home, sp, pushed);
            ok = pc != nullptr;   // a builtin of the path failed
            sp += pushed;
            break;
        }
        case kNumPair: {
            int pushed = 0;
            pc = RunNumberPair(code, pc, home, sp, pushed);
            sp += pushed;
            break;
        }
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
        case kReturn:
            m_engine.m_returnValue->Swap(sp[-1]);
            Drop(*--sp);
            m_engine.m_returnFlag = 1;
            ++pc;
            break;
        default: {
            CEngineVariant* top = sp;
            pc = Step(code, pc, top, home, nextLine);
            sp = top;
            ok = pc != nullptr;
            break;
        }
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
    m_stack.Release(base);
    return status;
}
