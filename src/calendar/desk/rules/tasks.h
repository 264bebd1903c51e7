#pragma once

#include <QColor>

#include "data/session.h"
#include "data/tables/calendar/tasks.h"

namespace calendar {

/// Done tasks are black, tasks due before today red, the others green.
QColor taskColour(const Row<Tasks>& task, QDate today);
/// The picture of a priority "1" to "3"; empty for none.
QString priorityPicture(const QString& priority);

/// Marks a task done; a done task stays done.
void markTaskDone(Session& session, qint64 task_nr);
/// Deletes one task, or all done ones, each with the stamp "D" of its deletion. Answers how many were deleted.
int deleteTask(Session& session, qint64 task_nr);
int deleteDoneTasks(Session& session);

}  // namespace calendar
