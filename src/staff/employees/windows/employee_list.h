#pragma once

#include "data/tables/frame/employ.h"
#include "frame/controls/grid.h"

namespace staff {

/// The employees of a branch in the order that the user gives them. It lists copies of the rows, so that an employee
/// stays in place while being edited; choosing one makes it current in the window's cursor.
class EmployeeList : public QWidget {
 public:
  explicit EmployeeList(const Cursor<Employ>& employee);

  /// Lists those whose home is this branch, or all for 0, and chooses the first.
  void listview(qint64 branch);
  /// Puts the current employee, who is not listed yet, at the end.
  void addCurrent();
  /// Takes those off the list who have been deleted, and keeps the order of the others.
  void dropDeleted();
  /// False when that employee is not listed.
  bool choose(qint64 recid);
  /// One row up or down, but not beyond an end.
  void step(int rows);
  /// Numbers the listed employees from 1. The changes stay pending.
  void savesort();

 private:
  int position() const { return int(listed_.recno()) - 1; }
  void showRows(Rows<Employ> rows, int chosen);
  void setemploy();
  void followEmployee(AnyCursor::Change change);
  void moveCurrent(int rows);

  Cursor<Employ> employee_;
  Cursor<Employ> listed_ = workingList<Employ>();
};

}  // namespace staff
