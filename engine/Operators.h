// The operators of expressions: one routine per operator. Its first branch
// takes two numbers (the common case of loops and conditions) by the
// operator's rule on numbers (ApplyToNumbers, which the machine's number
// path takes too); the rest is the variants' general rule (EngineVariant.h).
// With the fast paths off (kNumbersFirst false) the general rule takes
// numbers as well, which must give the same.
#pragma once

#include "engine/EngineVariant.h"

#include <math.h>

// Operator codes, as the precedence parser and the code hold them.
enum OperatorCode
{
    kOpLess, kOpGreater, kOpLessEqual, kOpGreaterEqual, kOpNotEqual, kOpEqual, kOpEqualExact,
    kOpAnd, kOpOr, kOpConcatenate, kOpNot, kOpAdd, kOpSubtract, kOpMultiply, kOpDivide, kOpPower,
    kOpNegate, kOpOpenBracket, kOpCloseBracket, kOpEnd
};

inline bool IsUnary(int code)
{
    return code == kOpNot || code == kOpNegate;
}

// The C library's pow gives exact powers of integers and the sign of a
// negative base; a zero base keeps its own rule (0 ^ 0 and 0 ^ -n are 1).
inline double Power(double base, double exponent)
{
    if (base == 0.0)
        return exponent <= 0.0 ? 1.0 : 0.0;
    return pow(base, exponent);
}

// Whether a comparison holds for an order of its operands (-1, 0, 1, or
// CEngineVariant::kUnordered).
inline bool ComparisonHolds(int code, int order)
{
    switch (code) {
    case kOpLess: return order == -1;
    case kOpGreater: return order == 1;
    case kOpLessEqual: return order == -1 || order == 0;
    case kOpGreaterEqual: return order == 1 || order == 0;
    case kOpNotEqual: return order != 0;
    default: return order == 0;   // kOpEqual
    }
}

// What an operator makes of two numbers (of one, for NOT and negate: `a`):
// the integers 1 and 0 of comparisons and logic (and NOT), the numbers of
// arithmetic. kNotOnNumbers for "==" and "&", which read texts.
enum NumberResult
{
    kNotOnNumbers,
    kIntegerResult,   // as SetInt holds it
    kNumberResult     // as SetNumber holds it
};
// Puts a value on numbers into `target`, as its kind says: a comparison's
// or logic's truth as the integer 1 or 0, anything else as the number.
inline void SetNumberValue(CEngineVariant& target, double value, bool integral)
{
    if (integral)
        target.SetInt(value != 0.0 ? 1 : 0);
    else
        target.SetNumber(value);
}
inline __attribute__((always_inline)) NumberResult ApplyToNumbers(int code, double a, double b, double& value)
{
    // The comparisons of two numbers as ComparisonHolds judges their order
    // (a NaN is unordered: only "<>" holds).
    switch (code) {
    case kOpLess: value = a < b ? 1 : 0; return kIntegerResult;
    case kOpGreater: value = a > b ? 1 : 0; return kIntegerResult;
    case kOpLessEqual: value = a <= b ? 1 : 0; return kIntegerResult;
    case kOpGreaterEqual: value = a >= b ? 1 : 0; return kIntegerResult;
    case kOpNotEqual: value = a != b ? 1 : 0; return kIntegerResult;
    case kOpEqual: value = a == b ? 1 : 0; return kIntegerResult;
    case kOpAnd: value = a != 0.0 && b != 0.0 ? 1 : 0; return kIntegerResult;
    case kOpOr: value = a != 0.0 || b != 0.0 ? 1 : 0; return kIntegerResult;
    case kOpNot: value = trunc(a) == 0.0 ? 1 : 0; return kIntegerResult;
    case kOpNegate: value = a * -1.0; return kNumberResult;
    case kOpAdd: value = a + b; return kNumberResult;
    case kOpSubtract: value = a - b; return kNumberResult;
    case kOpMultiply: value = a * b; return kNumberResult;
    case kOpDivide: value = a / b; return kNumberResult;
    case kOpPower: value = Power(a, b); return kNumberResult;
    default: return kNotOnNumbers;
    }
}

// Applies `code` to `left` (and `right` for two operands): `left` becomes
// the result.
template <bool kNumbersFirst>
inline __attribute__((always_inline)) void ApplyOperator(int code, CEngineVariant& left, CEngineVariant& right)
{
    if (kNumbersFirst && left.IsNumber() && (IsUnary(code) || right.IsNumber())) {
        double value;
        switch (ApplyToNumbers(code, left.NumberValue(), right.NumberValue(), value)) {
        case kIntegerResult: left.SetInt(value != 0.0 ? 1 : 0); return;
        case kNumberResult: left.SetNumber(value); return;
        case kNotOnNumbers: break;
        }
    }
    switch (code) {
    case kOpLess: case kOpGreater: case kOpLessEqual: case kOpGreaterEqual: case kOpNotEqual: case kOpEqual:
        left.SetInt(ComparisonHolds(code, left.OrderTo(right)) ? 1 : 0);
        break;
    case kOpEqualExact: left.SetInt(left.EqualExact(right) ? 1 : 0); break;
    case kOpAnd: left.SetInt(left.And(right) ? 1 : 0); break;
    case kOpOr: left.SetInt(left.Or(right) ? 1 : 0); break;
    case kOpConcatenate: left.Concatenate(right); break;
    case kOpNot: left.Not(); break;
    case kOpNegate: {
        CEngineVariant minusOne;
        minusOne.SetInt(-1);
        left.Multiply(minusOne);
        break;
    }
    case kOpAdd: left.Add(right); break;
    case kOpSubtract: left.Subtract(right); break;
    case kOpMultiply: left.Multiply(right); break;
    case kOpDivide: left.Divide(right); break;
    case kOpPower: left.SetNumber(Power(left.GetNumber(), right.GetNumber())); break;
    default: break;
    }
}
