// The main of every test program: no crash or critical-error dialog may ever
// wait for a user under Wine, so such errors fail the test instead.
//
// GoogleTest keeps per-thread state (SCOPED_TRACE's stack, the reporter of
// results that SUCCEED and failures use) and, on Windows, starts a thread
// that watches each thread with such state, when the first piece of it is
// made. In a program that runs one short case that is often moments before
// the program ends, and Wine 8 ends a process whose thread is still starting
// with a crash in its own signal handler: a SIGSEGV after the case passed.
// So the main thread's watcher is started, and running, before any case.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

volatile LONG g_threadsStarted = 0;

// The system calls this in each new thread before the thread's own function.
void NTAPI CountStartedThread(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_ATTACH)
        InterlockedIncrement(&g_threadsStarted);
}

void StartTheWatcherOfThisThread()
{
    const LONG before = g_threadsStarted;
    { testing::ScopedTrace firstStateOfThisThread(__FILE__, __LINE__, "start-up"); }
    const DWORD start = GetTickCount();
    while (g_threadsStarted == before && GetTickCount() - start < 10000)
        Sleep(1);
}

}  // namespace

// Between the C run time's own markers (.CRT$XLA and .CRT$XLZ), so that the
// program's thread-local storage directory lists it.
extern "C" {
__attribute__((section(".CRT$XLK"), used)) PIMAGE_TLS_CALLBACK kestrune_count_started_thread = CountStartedThread;
}

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    StartTheWatcherOfThisThread();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
