/*
 * Decides how a task looks in a list, marks tasks done and deletes them, with one helper behind
 * both ways of deleting.
 */
#include "calendar/desk/rules/tasks.h"

#include "data/assignments.h"

namespace calendar {
namespace {

int deleteAll(Session& session, const Condition& which) {
  Transaction transaction{session};
  int deleted = 0;
  for (Row<Tasks> task : session.rows<Tasks>(which).all()) {
    // The stamp has to be stored while the row still exists, so the update stands before the
    // removal.
    task.assign(changeStamp("D"));
    // Forced: only the change stamp, which never counts, before the row goes.
    session.update(task, Force::Yes);
    session.remove(task);
    ++deleted;
  }
  transaction.commit();
  return deleted;
}

}  // namespace

QColor taskColour(const Row<Tasks>& task, QDate today) {
  if (task[Tasks::erledigt]) return Qt::black;
  const QDate due = task[Tasks::enddat];
  // A task due today is still green, and so is one without a valid date.
  return due.isValid() && due < today ? QColor(255, 0, 0) : QColor(0, 128, 0);
}

QString priorityPicture(const QString& priority) {
  const QString plain = priority.trimmed();
  if (plain == "1") return "prtdown";
  if (plain == "2") return "prtmiddle";
  if (plain == "3") return "prthight";
  return {};
}

void markTaskDone(Session& session, qint64 task_nr) {
  Transaction transaction{session};
  auto task = session.find<Tasks>(Tasks::task_nr == task_nr);
  // A missing or already done task ends here without an update, so a repeated call writes nothing.
  if (!task || (*task)[Tasks::erledigt]) return;
  task->set(Tasks::erledigt, true);
  session.update(*task);
  transaction.commit();
}

int deleteTask(Session& session, qint64 task_nr) { return deleteAll(session, Tasks::task_nr == task_nr); }

int deleteDoneTasks(Session& session) { return deleteAll(session, Tasks::erledigt == true); }

}  // namespace calendar
