// When a trigger runs its job next, worked out from the trigger itself.
//
// The scheduler's own answer (ITask::GetNextRunTime) cannot be had safely:
// Wine's never returns for a weekly trigger of two or more weeks, ignores
// the interval of one every n days and has none for the monthly kinds. The
// trigger record says all there is to know, so the job's next run is read
// from it.
//
// A trigger runs on the days its kind names, from its begin date up to its
// end date when it has one, at its start time, and then every
// MinutesInterval minutes for MinutesDuration minutes when it repeats.
// Weeks run from Sunday to Saturday: "every n weeks" counts them from the
// week of the begin date. A disabled trigger and the event kinds (at
// start-up, at log-on, when idle) give no time.
#pragma once

#include <windows.h>
#include <mstask.h>

// The trigger's first run after `now` (local time, to the minute: a run in
// now's minute is past); false when it has none.
bool TriggerNextRunTime(const TASK_TRIGGER& trigger, const SYSTEMTIME& now, SYSTEMTIME& next);
