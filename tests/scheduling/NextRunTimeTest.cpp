// When a job runs next, worked out from its triggers: every kind and
// option of a trigger, seen from one fixed moment.
#include "scheduling/NextRunTime.h"
#include "scheduling/ScheduledTask.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

namespace {

// Wednesday, 5 March 2031, 10:00:30.
const SYSTEMTIME kNow = { 2031, 3, 3, 5, 10, 0, 30, 0 };

TASK_TRIGGER At(TASK_TRIGGER_TYPE type, WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    TASK_TRIGGER trigger = {};
    trigger.cbTriggerSize = sizeof trigger;
    trigger.TriggerType = type;
    trigger.wBeginYear = year;
    trigger.wBeginMonth = month;
    trigger.wBeginDay = day;
    trigger.wStartHour = hour;
    trigger.wStartMinute = minute;
    return trigger;
}

TASK_TRIGGER Daily(WORD interval, WORD day, WORD hour)
{
    TASK_TRIGGER trigger = At(TASK_TIME_TRIGGER_DAILY, 2031, 3, day, hour, 0);
    trigger.Type.Daily.DaysInterval = interval;
    return trigger;
}

// From the begin date Wednesday 5 March 2031.
TASK_TRIGGER Weekly(WORD interval, WORD days, WORD hour)
{
    TASK_TRIGGER trigger = At(TASK_TIME_TRIGGER_WEEKLY, 2031, 3, 5, hour, 0);
    trigger.Type.Weekly.WeeksInterval = interval;
    trigger.Type.Weekly.rgfDaysOfTheWeek = days;
    return trigger;
}

TASK_TRIGGER MonthlyDate(int dayOfMonth, WORD months)
{
    TASK_TRIGGER trigger = At(TASK_TIME_TRIGGER_MONTHLYDATE, 2031, 3, 5, 9, 0);
    trigger.Type.MonthlyDate.rgfDays = 1u << (dayOfMonth - 1);
    trigger.Type.MonthlyDate.rgfMonths = months;
    return trigger;
}

TASK_TRIGGER MonthlyWeekday(WORD whichWeek, WORD days, WORD months)
{
    TASK_TRIGGER trigger = At(TASK_TIME_TRIGGER_MONTHLYDOW, 2031, 3, 5, 9, 0);
    trigger.Type.MonthlyDOW.wWhichWeek = whichWeek;
    trigger.Type.MonthlyDOW.rgfDaysOfTheWeek = days;
    trigger.Type.MonthlyDOW.rgfMonths = months;
    return trigger;
}

TASK_TRIGGER Repeating(TASK_TRIGGER trigger, DWORD interval, DWORD duration)
{
    trigger.MinutesInterval = interval;
    trigger.MinutesDuration = duration;
    return trigger;
}

TASK_TRIGGER EndingOn(TASK_TRIGGER trigger, WORD day)
{
    trigger.rgFlags |= TASK_TRIGGER_FLAG_HAS_END_DATE;
    trigger.wEndYear = 2031;
    trigger.wEndMonth = 3;
    trigger.wEndDay = day;
    return trigger;
}

TASK_TRIGGER Disabled(TASK_TRIGGER trigger)
{
    trigger.rgFlags |= TASK_TRIGGER_FLAG_DISABLED;
    return trigger;
}

// "2031-03-17 Mon 09:00", or "none".
std::string Text(bool found, const SYSTEMTIME& time)
{
    if (!found)
        return "none";
    static const char* const kDays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    char text[64];
    snprintf(text, sizeof text, "%04d-%02d-%02d %s %02d:%02d", time.wYear, time.wMonth, time.wDay,
             time.wDayOfWeek < 7 ? kDays[time.wDayOfWeek] : "?", time.wHour, time.wMinute);
    return text;
}

TEST(NextRunTime, EveryKindOfTriggerRunsNextWhenItsRecordSays)
{
    const WORD everyMonth = 0xFFF;
    const struct
    {
        const char* what;
        TASK_TRIGGER trigger;
        const char* next;
    } cases[] = {
        { "once, later today", At(TASK_TIME_TRIGGER_ONCE, 2031, 3, 5, 10, 30), "2031-03-05 Wed 10:30" },
        { "once, in now's minute", At(TASK_TIME_TRIGGER_ONCE, 2031, 3, 5, 10, 0), "none" },
        { "once, yesterday", At(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 11, 0), "none" },
        { "daily, today's run past", Daily(1, 1, 9), "2031-03-06 Thu 09:00" },
        { "daily, today's run to come", Daily(1, 1, 11), "2031-03-05 Wed 11:00" },
        { "every 3 days from the 1st", Daily(3, 1, 9), "2031-03-07 Fri 09:00" },
        { "every 3 days from the 2nd", Daily(3, 2, 11), "2031-03-05 Wed 11:00" },
        { "every 365 days", Daily(365, 1, 9), "2032-02-29 Sun 09:00" },
        { "daily from a later begin", Daily(1, 20, 8), "2031-03-20 Thu 08:00" },
        { "weekdays", Weekly(1, 0x3E, 9), "2031-03-06 Thu 09:00" },
        { "weekly on Sunday", Weekly(1, TASK_SUNDAY, 9), "2031-03-09 Sun 09:00" },
        // Weeks run Sunday to Saturday: the begin date's week is 2-8 March.
        { "every 2 weeks, Monday", Weekly(2, TASK_MONDAY, 9), "2031-03-17 Mon 09:00" },
        { "every 2 weeks, Friday", Weekly(2, TASK_FRIDAY, 9), "2031-03-07 Fri 09:00" },
        { "every 2 weeks, Wednesday past", Weekly(2, TASK_WEDNESDAY, 9), "2031-03-19 Wed 09:00" },
        { "every 2 weeks, Wednesday to come", Weekly(2, TASK_WEDNESDAY, 11), "2031-03-05 Wed 11:00" },
        { "every 3 weeks, Sunday", Weekly(3, TASK_SUNDAY, 9), "2031-03-23 Sun 09:00" },
        { "every 52 weeks, Monday", Weekly(52, TASK_MONDAY, 9), "2032-03-01 Mon 09:00" },
        { "weekly, no day", Weekly(1, 0, 9), "none" },
        { "monthly, the 15th", MonthlyDate(15, everyMonth), "2031-03-15 Sat 09:00" },
        { "monthly, the 5th past", MonthlyDate(5, everyMonth), "2031-04-05 Sat 09:00" },
        { "monthly, the 31st", MonthlyDate(31, everyMonth), "2031-03-31 Mon 09:00" },
        { "the 31st of April", MonthlyDate(31, TASK_APRIL), "none" },
        { "the 29th of February", MonthlyDate(29, TASK_FEBRUARY), "2032-02-29 Sun 09:00" },
        { "the 1st of January", MonthlyDate(1, TASK_JANUARY), "2032-01-01 Thu 09:00" },
        { "first Monday", MonthlyWeekday(TASK_FIRST_WEEK, TASK_MONDAY, everyMonth), "2031-04-07 Mon 09:00" },
        { "fourth Friday", MonthlyWeekday(TASK_FOURTH_WEEK, TASK_FRIDAY, everyMonth), "2031-03-28 Fri 09:00" },
        { "third Friday", MonthlyWeekday(TASK_THIRD_WEEK, TASK_FRIDAY, everyMonth), "2031-03-21 Fri 09:00" },
        { "last Monday", MonthlyWeekday(TASK_LAST_WEEK, TASK_MONDAY, everyMonth), "2031-03-31 Mon 09:00" },
        { "last Friday of May", MonthlyWeekday(TASK_LAST_WEEK, TASK_FRIDAY, TASK_MAY), "2031-05-30 Fri 09:00" },
        { "at start-up", At(TASK_EVENT_TRIGGER_AT_SYSTEMSTART, 2031, 3, 5, 10, 0), "none" },
        { "at log-on", At(TASK_EVENT_TRIGGER_AT_LOGON, 2031, 3, 5, 10, 0), "none" },
        { "when idle", At(TASK_EVENT_TRIGGER_ON_IDLE, 2031, 3, 5, 10, 0), "none" },
        { "disabled", Disabled(Daily(1, 1, 11)), "none" },
        { "ended yesterday", EndingOn(Daily(1, 1, 9), 4), "none" },
        { "ends tomorrow", EndingOn(Daily(1, 1, 9), 6), "2031-03-06 Thu 09:00" },
        { "ends today, after its run", EndingOn(Daily(1, 1, 9), 5), "none" },
        { "every 30 minutes from 08:00 for 3 hours", Repeating(Daily(1, 1, 8), 30, 180), "2031-03-05 Wed 10:30" },
        { "every hour from 08:00 for 2 hours", Repeating(Daily(1, 1, 8), 60, 120), "2031-03-06 Thu 08:00" },
        { "every hour from 23:00 for 13 hours", Repeating(Daily(1, 1, 23), 60, 780), "2031-03-05 Wed 11:00" },
        { "a begin date that does not exist", At(TASK_TIME_TRIGGER_ONCE, 2031, 2, 30, 11, 0), "none" },
    };
    for (const auto& c : cases) {
        SYSTEMTIME next = {};
        const bool found = TriggerNextRunTime(c.trigger, kNow, next);
        EXPECT_EQ(Text(found, next), c.next) << c.what;
    }
}

TEST(NextRunTime, AJobRunsNextAtItsEarliestTriggerUnlessItIsDisabled)
{
    CScheduledTask task;
    EXPECT_EQ(task.NextRunTimeAfter(kNow).wYear, 0) << "no trigger";
    task.AddTrigger(MonthlyDate(15, 0xFFF));
    task.AddTrigger(At(TASK_EVENT_TRIGGER_AT_LOGON, 2031, 3, 5, 10, 0));
    task.AddTrigger(Weekly(2, TASK_FRIDAY, 9));
    task.AddTrigger(Disabled(Daily(1, 1, 11)));
    EXPECT_EQ(Text(true, task.NextRunTimeAfter(kNow)), "2031-03-07 Fri 09:00");

    task.SetFlags(task.GetFlags() | TASK_FLAG_DISABLED);
    EXPECT_EQ(task.NextRunTimeAfter(kNow).wYear, 0);
}

}  // namespace
