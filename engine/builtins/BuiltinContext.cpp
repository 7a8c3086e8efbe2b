#include "engine/builtins/BuiltinContext.h"

#include "engine/ScriptEngine.h"
#include "engine/builtins/BuiltinSupport.h"
#include "engine/support/PreciseSleep.h"

#include <mmsystem.h>

BuiltinContext::BuiltinContext(CPandrel_Script& engine) : m_engine(engine)
{
    m_keySender.SetGoOn([this] { return RunGoesOn(); });
}

void BuiltinContext::SetError(int code)
{
    m_engine.SetError(code);
}

int BuiltinContext::GetError() const
{
    return m_engine.GetError();
}

void BuiltinContext::ShowScriptError(const CString& message, int column)
{
    m_engine.ShowScriptError(message, column);
}

void BuiltinContext::ShowScriptErrorPlain(const CString& message, const char* detail)
{
    m_engine.ShowScriptErrorPlain(message, detail);
}

bool BuiltinContext::RunErrorsFatal() const
{
    return m_engine.m_runErrorsFatal != 0;
}

int BuiltinContext::GetRunState() const
{
    return m_engine.GetRunState();
}

int BuiltinContext::EnterWait(WaitState& wait, int runState)
{
    return m_engine.m_runLoop.EnterWait(wait, runState);
}

int BuiltinContext::TimedWait(WaitState& wait, int runState, double timeoutSeconds, CEngineVariant& result)
{
    wait.Timeout = BuiltinSupport::TimeoutMs(timeoutSeconds);
    wait.Start = timeGetTime();
    wait.Result.SetInt(1);
    const int status = EnterWait(wait, runState);
    result = wait.Result;
    return status;
}

bool BuiltinContext::PauseInWaitLoop(DWORD ms)
{
    WaitState pause;
    pause.Start = timeGetTime();
    pause.Timeout = ms ? ms : 1;
    EnterWait(pause, kRunStateDelay);
    return m_engine.GetRunState() != kRunStateStop && !m_engine.StopFlag;
}

bool BuiltinContext::RunGoesOn()
{
    m_engine.m_runLoop.PumpIfDue(false);
    return !m_engine.StopFlag && m_engine.GetRunState() != kRunStateStop;
}

bool BuiltinContext::PauseBetweenSteps(int ms)
{
    return EngineSupport::PreciseSleepWhile(ms, [this] { return RunGoesOn(); });
}

void BuiltinContext::NoteMouseButton(EngineSupport::MouseButton button, bool down)
{
    m_buttonsHeld[button] = down;
}

void BuiltinContext::NoteMouseMoved(POINT absolute)
{
    m_mousePoint = absolute;
    m_mouseMoved = true;
}

void BuiltinContext::ReleaseHeldInput()
{
    m_keySender.ReleaseHeldKeys();
    m_mouseMoved = false;
    for (int button = EngineSupport::kLeftButton; button <= EngineSupport::kMiddleButton; ++button) {
        if (m_buttonsHeld[button]) {
            EngineSupport::MouseButtonUp(static_cast<EngineSupport::MouseButton>(button));
            m_buttonsHeld[button] = false;
        }
    }
}

bool BuiltinContext::StartLongWait(DWORD ms)
{
    return m_engine.m_runLoop.StartLongWait(ms);
}

ScriptCallbacks& BuiltinContext::Callbacks()
{
    // What a builtin sets here (an Adlib function) the turns must not miss:
    // they otherwise look again only after the message pump.
    m_engine.m_runLoop.UnsettlePolls();
    return m_engine.m_runLoop.Callbacks();
}

void BuiltinContext::NoteProgramLaunched()
{
    m_engine.m_runLoop.WindowBinding().NoteProgramLaunched();
}

HWND& BuiltinContext::ToolTipWindow()
{
    return m_engine.m_toolTip;
}

const CEngineString& BuiltinContext::GetScriptName() const
{
    return m_engine.GetScriptName();
}

const CEngineString& BuiltinContext::GetScriptFullPath() const
{
    return m_engine.GetScriptFullPath();
}

const CEngineString& BuiltinContext::GetScriptDir() const
{
    return m_engine.GetScriptDir();
}

VariableScopes& BuiltinContext::Variables()
{
    return m_engine.GetVariables();
}

CPandrel_ScriptFile& BuiltinContext::Lines()
{
    return m_engine.m_lines;
}

bool BuiltinContext::LookupUserFunction(const char* name, int& firstLine, int& parameterCount, int& lastLine) const
{
    return m_engine.LookupUserFunction(name, firstLine, parameterCount, lastLine);
}
