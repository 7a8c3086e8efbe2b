// desktop_holder: keeps a test session's desktop up for as long as the
// session lasts (tools/wine-session.sh --hold-desktop starts it and the
// session's end stops it).
//
// Wine ends the desktop's process a moment after the last program on the
// desktop has gone, and the next program that needs the desktop starts that
// process again, which then keeps the program's standard output and error
// open. A test started so would keep CTest waiting for the end of its output
// until the test's time limit, long after it had passed. With this program
// on the desktop from the session's start, no test ever starts it.
//
//   desktop_holder <file to create once the desktop is up>
#include <windows.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    GetDesktopWindow();   // waits until the desktop's process has made it
    const HANDLE ready = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(ready);
    Sleep(INFINITE);
}
