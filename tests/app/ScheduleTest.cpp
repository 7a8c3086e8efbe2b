// The Schedule command end to end, through Wine's Task Scheduler: a job made
// with the wizard from the running program starts the program with
// "-a <name>", the macro's next Schedule shows it in the schedule list
// (whose Modify reports that Wine has no property sheet), and Delete there
// removes the job's file; then Schedule opens the wizard again. A job of
// every kind the wizard makes is listed at once with its next run. A job
// that the scheduler starts runs its macro.
#include "app/ScheduleJob.h"
#include "app/ScheduleTrigger.h"
#include "scheduling/ScheduledTask.h"
#include "tests/app/KestruneSession.h"
#include "tests/probe/KestruneProbe.h"
#include "tests/harness/Input.h"
#include "tests/harness/SchedulerService.h"
#include "tests/harness/TestFiles.h"
#include "tests/harness/WindowCapture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

using namespace kestrune_e2e;
using namespace kestrune_probe;
using testing_support::CentreOf;
using testing_support::ClickAt;

namespace {

const int kScheduleButton = 999;
const int kNextButton = 1074;
const int kScheduleListControl = 1107;
const int kModifyButton = 1108;
const int kDeleteButton = 1109;

struct CaptionSearch
{
    DWORD processId;
    const char* caption;
    HWND found;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM param)
{
    CaptionSearch& search = *reinterpret_cast<CaptionSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char caption[128] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (owner != search.processId || !IsWindowVisible(window) || strcmp(caption, search.caption) != 0)
        return TRUE;
    search.found = window;
    return FALSE;
}

// A visible top-level window of the process with this caption.
HWND WaitForCaption(DWORD processId, const char* caption, DWORD timeoutMs = 10000)
{
    CaptionSearch search = { processId, caption, nullptr };
    WaitUntil([&] {
        EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, timeoutMs);
    return search.found;
}

std::string ButtonText(HWND dialog, int id)
{
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void SavePicture(HWND window, const char* name)
{
    RECT rect;
    GetWindowRect(window, &rect);
    testing_support::WindowCapture::OfScreen(rect).SavePng(name);
}

// The width of a text in the dialogs' font, "MS Shell Dlg" at 8 points.
int DialogTextWidth(const std::string& text)
{
    HDC screen = GetDC(nullptr);
    HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, "MS Shell Dlg");
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size = {};
    GetTextExtentPoint32A(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// Starts a job's program as Wine's Task Scheduler does when the job's time
// comes: the program given apart, the job's parameters alone as the
// command line, in the job's folder, on a desktop of its own ("WinSta0"),
// not the user's. Returns the process's exit code, or STILL_ACTIVE when it
// runs on after the time.
DWORD RunAsTheSchedulerStartsIt(const CScheduledTask& job, DWORD timeoutMs)
{
    std::string parameters(job.GetParameters());
    std::string desktop = "WinSta0";
    STARTUPINFOA startup = { sizeof startup };
    startup.lpDesktop = &desktop[0];
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(job.GetApplicationName(), &parameters[0], nullptr, nullptr, FALSE, 0, nullptr,
                        job.GetWorkingDirectory(), &startup, &process)) {
        ADD_FAILURE() << "cannot start " << job.GetApplicationName().str() << " (error " << GetLastError() << ")";
        return 0;
    }
    CloseHandle(process.hThread);
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, 0xDEAD);
    CloseHandle(process.hProcess);
    return exitCode;
}

class Schedule : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(testing_support::StartTaskSchedulerService()); }
    void TearDown() override
    {
        TaskDelete(kJob);
        for (const std::string& job : m_jobs)
            TaskDelete(job.c_str());
    }

    std::string JobFile() const { return testing_support::TaskFolder() + "\\" + kJob; }

    static constexpr const char* kMacro = "Nightly backup";
    static constexpr const char* kJob = "BrenvikKestrune_Nightly backup.job";
    ScriptFolder m_scripts;
    std::vector<std::string> m_jobs;
};

TEST_F(Schedule, AJobMadeWithTheWizardIsListedAndDeletedThere)
{
    m_scripts.Write({ kMacro, "None", "None", "Copies the notes" });
    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    HWND list = MacroListOf(window);

    // Without a selected macro: the message, and nothing else.
    ClickButton(window, kScheduleButton);
    HWND box = WaitForDialog(kestrune.Id(), "No macro selected! Please select a macro from list above to run.", 10000);
    ASSERT_NE(box, nullptr);
    PressDialogButton(box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));

    // The wizard, daily at the time it offers: Next, Next, Finish.
    ASSERT_TRUE(ClickRow(list, kMacro));
    ClickButton(window, kScheduleButton);
    HWND wizard = WaitForCaption(kestrune.Id(), "Schedule Macro");
    ASSERT_NE(wizard, nullptr);
    SavePicture(wizard, "schedule-wizard-from-the-program");
    PressDialogButton(wizard, kNextButton);
    PressDialogButton(wizard, kNextButton);
    ASSERT_TRUE(WaitUntil([&] { return ButtonText(wizard, kNextButton) == "Finish"; }, 5000));
    PressDialogButton(wizard, kNextButton);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(wizard); }, 10000));

    ASSERT_TRUE(testing_support::FileExists(JobFile()));
    CScheduledTask job = LoadScheduledTask(CString(kJob));
    EXPECT_EQ(job.GetParameters(), "-a Nightly backup");
    EXPECT_EQ(job.GetApplicationName().CompareNoCase(KestruneExePath().c_str()), 0) << job.GetApplicationName().str();
    ASSERT_EQ(job.GetTriggerCount(), 1);
    EXPECT_EQ(job.GetTrigger(0).TriggerType, TASK_TIME_TRIGGER_DAILY);

    // Schedule again: the job in the schedule list.
    ClickButton(window, kScheduleButton);
    HWND schedule = WaitForCaption(kestrune.Id(), "Scheduled Macro");
    ASSERT_NE(schedule, nullptr);
    HWND rows = GetDlgItem(schedule, kScheduleListControl);
    std::vector<ListRow> listed = ReadListRows(rows);
    ASSERT_EQ(listed.size(), 1u);
    ASSERT_EQ(listed[0].texts.size(), 3u);
    EXPECT_EQ(listed[0].texts[0], "") << "Wine's scheduler describes no trigger";
    EXPECT_NE(listed[0].texts[1], "Never") << "a daily job runs next at a time";
    EXPECT_NE(listed[0].texts[1].find(", 20"), std::string::npos) << listed[0].texts[1];
    EXPECT_EQ(listed[0].texts[2], "Never");
    SavePicture(schedule, "schedule-list");

    // Modify: Wine's scheduler has no property sheet, and the list says so.
    PressDialogButton(schedule, kModifyButton);
    HWND failed = WaitForDialog(kestrune.Id(), "Error code: 0x80004001", 10000);
    ASSERT_NE(failed, nullptr);
    PressDialogButton(failed, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(failed); }, 5000));
    EXPECT_TRUE(testing_support::FileExists(JobFile()));

    // Delete there: the job's file goes, and its row; nothing is left to change.
    PressDialogButton(schedule, kDeleteButton);
    EXPECT_TRUE(WaitUntil([&] { return !testing_support::FileExists(JobFile()); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(rows, LVM_GETITEMCOUNT, 0, 0) == 0; }, 5000));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(schedule, kModifyButton)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(schedule, kDeleteButton)));
    PressDialogButton(schedule, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(schedule); }, 5000));

    // With the job gone, Schedule offers the wizard again.
    ClickButton(window, kScheduleButton);
    wizard = WaitForCaption(kestrune.Id(), "Schedule Macro");
    ASSERT_NE(wizard, nullptr);
    PressDialogButton(wizard, 1103);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(wizard); }, 5000));
}

// Every kind of job the wizard makes, saved into the Task Scheduler with
// the wizard's own trigger and name: Schedule lists each (Wine's scheduler,
// asked for the next run of the one of two weeks, never answers, and the
// program froze for good), with the next run the trigger gives, whole,
// time of day and all.
TEST_F(Schedule, EveryKindOfJobIsListedWithItsNextRun)
{
    // From Wednesday 6 March 2041 at 09:30.
    const SYSTEMTIME begin = { 2041, 3, 3, 6, 9, 30, 0, 0 };
    auto choice = [&](int kind) {
        ScheduleChoice made;
        made.kind = kind;
        made.startDate = made.startTime = made.now = begin;
        made.number = "1";
        made.months = 0xFFF;
        return made;
    };
    ScheduleChoice everyThreeDays = choice(kScheduleDaily), weekdays = choice(kScheduleDaily);
    everyThreeDays.dailyMode = kEveryNDays;
    everyThreeDays.number = "3";
    weekdays.dailyMode = kWeekdays;
    ScheduleChoice fortnightly = choice(kScheduleWeekly);
    fortnightly.number = "2";
    fortnightly.weekdays = TASK_MONDAY;
    ScheduleChoice fifteenth = choice(kScheduleMonthly), lastFriday = choice(kScheduleMonthly);
    fifteenth.number = "15";
    lastFriday.monthlyMode = kWeekdayOfMonth;
    lastFriday.whichWeek = 4;   // "last"
    lastFriday.weekday = 4;     // "Friday"

    const struct
    {
        const char* macro;
        ScheduleChoice choice;
        const char* next;
    } kinds[] = {
        { "Kind daily", choice(kScheduleDaily), "Wednesday, March 06, 2041  09:30:00" },
        { "Kind every 3 days", everyThreeDays, "Wednesday, March 06, 2041  09:30:00" },
        { "Kind weekdays", weekdays, "Wednesday, March 06, 2041  09:30:00" },
        { "Kind every 2 weeks", fortnightly, "Monday, March 18, 2041  09:30:00" },
        { "Kind the 15th", fifteenth, "Friday, March 15, 2041  09:30:00" },
        { "Kind the last Friday", lastFriday, "Friday, March 29, 2041  09:30:00" },
        { "Kind once", choice(kScheduleOnce), "Wednesday, March 06, 2041  09:30:00" },
        { "Kind at start-up", choice(kScheduleAtStartup), "Next startup" },
        { "Kind at log-on", choice(kScheduleAtLogon), "Next logon" },
    };
    for (const auto& kind : kinds) {
        m_scripts.Write({ kind.macro });
        TASK_TRIGGER trigger;
        CString message;
        ASSERT_TRUE(BuildScheduleTrigger(kind.choice, trigger, message)) << kind.macro << ": " << message.str();
        CScheduledTask job;
        job.SetApplicationName(KestruneExePath().c_str());
        job.SetParameters(ScheduleParameters(kind.macro));
        job.AddTrigger(trigger);
        ASSERT_EQ(job.SaveTask(ScheduleJobName(kind.macro), FALSE, FALSE), S_OK) << kind.macro;
        m_jobs.push_back(std::string(ScheduleJobName(kind.macro)));
    }

    KestruneProcess kestrune;
    HWND window = kestrune.WaitUntilReady();
    ASSERT_NE(window, nullptr);
    HWND list = MacroListOf(window);
    const int columnPadding = 6;
    for (const auto& kind : kinds) {
        ASSERT_TRUE(ClickRow(list, kind.macro)) << kind.macro;
        ClickButton(window, kScheduleButton);
        HWND schedule = WaitForCaption(kestrune.Id(), "Scheduled Macro", 5000);
        ASSERT_NE(schedule, nullptr) << kind.macro << ": no list";

        HWND rows = GetDlgItem(schedule, kScheduleListControl);
        std::vector<ListRow> listed = ReadListRows(rows);
        ASSERT_EQ(listed.size(), 1u) << kind.macro;
        ASSERT_EQ(listed[0].texts.size(), 3u) << kind.macro;
        EXPECT_EQ(listed[0].texts[1], kind.next) << kind.macro;
        EXPECT_GE(static_cast<int>(SendMessageA(rows, LVM_GETCOLUMNWIDTH, 1, 0)),
                  DialogTextWidth(listed[0].texts[1]) + columnPadding)
            << kind.macro << ": the next run is cut";
        if (kind.choice.kind == kScheduleWeekly)
            SavePicture(schedule, "schedule-list-every-2-weeks");
        BringToFront(schedule);
        ClickAt(CentreOf(GetDlgItem(schedule, IDOK)));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(schedule); }, 5000)) << kind.macro;
    }
}

// A job that the scheduler starts runs its macro, whose name has blanks,
// punctuation and a dot: with nobody running Kestrune the program runs it
// hidden and quits; with Kestrune running, the job's start hands it over and
// ends. Wine's scheduler starts a job with its parameters alone as the
// command line, without the program's path, on a desktop of its own: the
// program took "-a" for its path and started as if by hand, running
// nothing and staying for good; and a start with Kestrune running did not
// find its window, and the request was lost. (Wine's service itself is not
// asked to run the job: a weekly job of two weeks that another test saves
// hangs it for the rest of the session.)
TEST_F(Schedule, AJobThatTheSchedulerStartsRunsItsMacro)
{
    testing_support::TempFolder temp;
    const std::string log = temp / "ran.txt";
    const char* macro = "Backup & sync, v2.0 (night)";
    m_scripts.Write({ macro, "None", "None", "", 0, 0, 1, false, "", AppendLineScript(log, "ran") });

    // The job as the wizard makes it, daily at 23:59.
    ScheduleChoice daily;
    daily.kind = kScheduleDaily;
    GetLocalTime(&daily.now);
    daily.startDate = daily.startTime = daily.now;
    daily.startTime.wHour = 23;
    daily.startTime.wMinute = 59;
    TASK_TRIGGER trigger;
    CString message;
    ASSERT_TRUE(BuildScheduleTrigger(daily, trigger, message)) << message.str();
    CScheduledTask made;
    made.SetApplicationName(KestruneExePath().c_str());
    made.SetParameters(ScheduleParameters(macro));
    made.SetWorkingDirectory(temp.Path().c_str());
    made.AddTrigger(trigger);
    const std::string jobName(ScheduleJobName(macro));
    ASSERT_EQ(made.SaveTask(jobName.c_str(), FALSE, FALSE), S_OK);
    m_jobs.push_back(jobName);
    const CScheduledTask job = LoadScheduledTask(CString(jobName.c_str()));
    ASSERT_EQ(job.GetParameters(), ScheduleParameters(macro));

    EXPECT_EQ(RunAsTheSchedulerStartsIt(job, 30000), 18u) << "the run, then the quit";
    EXPECT_EQ(ReadLines(log), std::vector<std::string>{ "ran" });

    KestruneProcess kestrune;
    ASSERT_NE(kestrune.WaitUntilReady(), nullptr);
    EXPECT_EQ(RunAsTheSchedulerStartsIt(job, 30000), 0u) << "handed over";
    EXPECT_EQ(ReadLines(log), (std::vector<std::string>{ "ran", "ran" }));
    EXPECT_TRUE(kestrune.IsRunning());
}

}  // namespace
