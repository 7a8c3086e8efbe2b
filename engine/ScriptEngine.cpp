#include "engine/ScriptEngine.h"

#include "base/InitOrder.h"
#include "engine/RunLoopLevels.h"
#include "engine/ScriptFile.h"
#include "engine/builtins/BuiltinContext.h"

#include <mmsystem.h>

// Built after g_OsVersion and before the line store (which it is handed,
// and reads only once running) and the application.
KESTRUNE_INIT_SCRIPT_ENGINE CPandrel_Script g_ScriptEngine(g_ScriptFile);

BYTE g_TrayIconDebug = 0;
int g_ScriptExitCode = 0;

CPandrel_Script::CPandrel_Script(CPandrel_ScriptFile& lines) : m_lines(lines), m_context(new BuiltinContext(*this))
{
    // Every other field starts at its declared default.
    m_builtins = GetBuiltinTable();
    m_builtinCount = kBuiltinCount;
}

CPandrel_Script::~CPandrel_Script()
{
    if (m_toolTip)
        DestroyWindow(m_toolTip);

    // A sound that SoundPlay left playing.
    char answer[256] = "";
    mciSendStringA("status PlayMe mode", answer, sizeof answer, nullptr);
    if (answer[0])
        mciSendStringA("close PlayMe", nullptr, 0, nullptr);

    ScriptHotKeySlot* hotKeys = m_runLoop.Callbacks().HotKeys;
    for (int id = 0; id < kScriptHotKeySlots; ++id) {
        if (hotKeys[id].InUse) {
            UnregisterHotKey(nullptr, id);
            hotKeys[id].InUse = false;
        }
    }
    // The open files close with the context.
}

int CPandrel_Script::CallFunction(int line, bool keepScope, bool restoreError, CEngineVariant* returned,
                                  int initialReturn)
{
    CEngineVariant unused;   // the level's Return value when the caller wants none
    if (keepScope)
        m_variables.PushFrame(LayoutOfLine(line));
    const int status = m_runLoop.RunLevel(line, restoreError, returned ? *returned : unused, initialReturn);
    if (keepScope)
        m_variables.PopFrame();
    return status;
}
