#include "scheduling/NextRunTime.h"

#include <algorithm>

namespace {

const int kMinutesPerDay = 24 * 60;
const ULONGLONG kFileTimeTicksPerDay = 10000000ULL * 60 * kMinutesPerDay;
// Far enough for the rarest day a trigger can name: a 29th of February
// comes round within eight years.
const long long kDaysToSearch = 9 * 366;

// Days counted from 1 January 1601, the start of the system's file times;
// false for a date that does not exist.
bool DayNumberOf(WORD year, WORD month, WORD day, long long& number)
{
    SYSTEMTIME date = {};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    FILETIME time;
    if (!::SystemTimeToFileTime(&date, &time))
        return false;
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    number = static_cast<long long>(ticks / kFileTimeTicksPerDay);
    return true;
}

// The time that many minutes after the start of day 0, with its weekday.
SYSTEMTIME TimeOf(long long minutes)
{
    const ULONGLONG ticks = static_cast<ULONGLONG>(minutes) * (kFileTimeTicksPerDay / kMinutesPerDay);
    FILETIME time = { static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32) };
    SYSTEMTIME date = {};
    ::FileTimeToSystemTime(&time, &date);
    return date;
}

// 0 Sunday ... 6 Saturday: day 0 was a Monday.
int WeekdayOf(long long day)
{
    return static_cast<int>((day + 1) % 7);
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Whether the trigger runs on that day (its begin date given as a day too).
bool RunsOn(const TASK_TRIGGER& trigger, long long day, long long beginDay)
{
    const SYSTEMTIME date = TimeOf(day * kMinutesPerDay);
    const WORD weekdayBit = static_cast<WORD>(1u << date.wDayOfWeek);   // TASK_SUNDAY is bit 0
    const WORD monthBit = static_cast<WORD>(1u << (date.wMonth - 1));   // TASK_JANUARY is bit 0
    switch (trigger.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
        return day == beginDay;
    case TASK_TIME_TRIGGER_DAILY:
        return (day - beginDay) % std::max<WORD>(trigger.Type.Daily.DaysInterval, 1) == 0;
    case TASK_TIME_TRIGGER_WEEKLY: {
        const WEEKLY& weekly = trigger.Type.Weekly;
        if (!(weekly.rgfDaysOfTheWeek & weekdayBit))
            return false;
        const long long weeks = ((day - WeekdayOf(day)) - (beginDay - WeekdayOf(beginDay))) / 7;
        return weeks % std::max<WORD>(weekly.WeeksInterval, 1) == 0;
    }
    case TASK_TIME_TRIGGER_MONTHLYDATE:
        return (trigger.Type.MonthlyDate.rgfMonths & monthBit) &&
               (trigger.Type.MonthlyDate.rgfDays & (1u << (date.wDay - 1)));
    case TASK_TIME_TRIGGER_MONTHLYDOW: {
        const MONTHLYDOW& monthly = trigger.Type.MonthlyDOW;
        if (!(monthly.rgfMonths & monthBit) || !(monthly.rgfDaysOfTheWeek & weekdayBit))
            return false;
        if (monthly.wWhichWeek == TASK_LAST_WEEK)
            return date.wDay + 7 > DaysInMonth(date.wYear, date.wMonth);
        return (date.wDay - 1) / 7 + 1 == monthly.wWhichWeek;
    }
    default:
        return false;   // the event kinds
    }
}

}  // namespace

bool TriggerNextRunTime(const TASK_TRIGGER& trigger, const SYSTEMTIME& now, SYSTEMTIME& next)
{
    if ((trigger.rgFlags & TASK_TRIGGER_FLAG_DISABLED) || trigger.TriggerType > TASK_TIME_TRIGGER_MONTHLYDOW)
        return false;
    long long beginDay = 0, today = 0;
    if (!DayNumberOf(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay, beginDay) ||
        !DayNumberOf(now.wYear, now.wMonth, now.wDay, today))
        return false;
    long long lastDay = beginDay + kDaysToSearch;
    if (trigger.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE) {
        long long endDay = 0;
        if (!DayNumberOf(trigger.wEndYear, trigger.wEndMonth, trigger.wEndDay, endDay))
            return false;
        lastDay = endDay;
    }

    const long long nowMinute = today * kMinutesPerDay + now.wHour * 60 + now.wMinute;
    const int startMinute = trigger.wStartHour * 60 + trigger.wStartMinute;
    const bool repeats = trigger.MinutesInterval > 0 && trigger.MinutesDuration > 0;
    // A day's repetitions may reach into the days after it.
    const long long reach = repeats ? (startMinute + trigger.MinutesDuration) / kMinutesPerDay : 0;
    const long long firstDay = std::max(beginDay, today - reach);
    lastDay = std::min(lastDay, firstDay + kDaysToSearch);

    for (long long day = firstDay; day <= lastDay; ++day) {
        if (!RunsOn(trigger, day, beginDay))
            continue;
        const long long start = day * kMinutesPerDay + startMinute;
        long long run = start;
        if (run <= nowMinute && repeats) {
            run += ((nowMinute - start) / trigger.MinutesInterval + 1) * trigger.MinutesInterval;
            if (run - start >= trigger.MinutesDuration)
                continue;
        }
        if (run > nowMinute) {
            next = TimeOf(run);
            return true;
        }
    }
    return false;
}
