// The @macros: values of the system, the clock and the running script.
#pragma once

#include "engine/EngineString.h"
#include "engine/EngineVariant.h"

// What the macros read of the engine.
struct AtMacroSources
{
    int Error;                              // @error
    const CEngineString& ScriptFullPath;
    const CEngineString& ScriptName;
    const CEngineString& ScriptDir;
};

// The macro of that name (without regard to case), or -1.
int AtMacroIndex(const char* name);
// The macro's value now.
void EvaluateAtMacro(int macro, const AtMacroSources& sources, CEngineVariant& result);
