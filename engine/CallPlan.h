// What the engine keeps of a call (of a builtin or a user function) once it
// has read it from the tokens: where each argument begins and its compiled
// form, so that the call made again reads no token but its arguments'.
#pragma once

#include "engine/CompiledStatement.h"
#include "engine/EngineVariant.h"

#include <vector>

struct UserFunctionEntry;

struct CallPlan
{
    // A call whose arguments are whole expressions apart by commas, as many
    // as the callee takes, none of them for a ByRef parameter: such a call
    // runs from the plan. Any other call is read from its tokens each time.
    bool Regular = false;
    int Limit = 0;        // the end of the token range the plan was made for
    int Close = 0;        // the ")" that ends the arguments
    const UserFunctionEntry* Function = nullptr;   // a user function's entry
    int Builtin = -1;                               // or a builtin's index
    struct Argument
    {
        // The expression up to the ")" that ends the arguments: its compiled
        // form (null for a lone literal or variable), first token and place.
        ExpressionRef Expression;
        int Column = 0;                                 // its first token's
        // A lone literal's value, kept here so that the call reads no
        // token: a recorded macro runs most of its calls once.
        bool IsLiteral = false;
        CEngineVariant Literal;
    };
    std::vector<Argument> Arguments;
    // Every argument is a literal, a variable or an expression on numbers
    // alone: evaluating them calls nothing.
    bool SimpleArguments = false;
    // A user function's call whose arguments call nothing and whose
    // parameters have names of their own: its arguments can be evaluated
    // straight into the parameters of the scope the call will have.
    bool BindsInPlace = false;
    int Count = 0;   // Arguments.size()
};
