/*
 * Shows a branch's employees in a grid and lets the user reorder them. The rows live in listed_, a
 * working copy, and each change of order goes through showRows(), which replaces all of them. A
 * change in listed_ moves employee_ to the same recid, and an edit of employee_ is copied back to
 * the chosen row. The new order reaches employee_ only when savesort() is called.
 */
#include "staff/employees/windows/employee_list.h"

#include "core/text.h"
#include "frame/ui.h"

namespace staff {

EmployeeList::EmployeeList(const Cursor<Employ>& employee) : employee_(employee) {
  const auto name = [](const Record& row) {
    return joinFilled({row[Employ::em_name], row[Employ::em_vorname], row[Employ::em_anrede], row[Employ::em_titel]});
  };
  const auto address = [](const Record& row) {
    return joinFilled({row[Employ::em_plz], row[Employ::em_ort], row[Employ::em_strasse]});
  };
  auto* grid = new Grid("lstSource", listed_,
                        {{.caption = "Kürzel", .field = Employ::em_kurz, .chars = 10},
                         {.caption = "Name", .value = name, .chars = 23, .stretch = true},
                         {.caption = "Anschrift", .value = address, .chars = 32, .stretch = true},
                         {.caption = "Telefon", .field = Employ::telefon, .chars = 22}});
  const auto mover = [this](const QString& name, const QString& icon, const QString& tip, int rows) {
    return ui::iconButton(name, icon, tip, [=, this] { moveCurrent(rows); })->enabledWhen([=, this] {
      return !listed_.eof() && position() + rows >= 0 && position() + rows < listed_.count();
    });
  };
  ui::fill(this, ui::row({ui::grow(grid->setVisibleRows(4)),
                          ui::column({mover("cmdUp", "arrow-up", "in allen Listen weiter oben zeigen", -1),
                                      mover("cmdDown", "arrow-down", "in allen Listen weiter unten zeigen", 1)})}));
  listed_.changed().listen(this, [this](AnyCursor::Change) { setemploy(); });
  employee_.changed().listen(this, [this](AnyCursor::Change change) { followEmployee(change); });
}

void EmployeeList::listview(qint64 branch) {
  Rows<Employ> rows = employee_.rows();
  std::erase_if(rows, [&](const Row<Employ>& row) { return branch != 0 && row[Employ::em_main] != branch; });
  showRows(std::move(rows), 0);
}

void EmployeeList::addCurrent() {
  Rows<Employ> rows = listed_.rows();
  rows.push_back(employee_.row());
  showRows(rows, int(rows.size()) - 1);
}

// Searching for the rows moves employee_, so the chosen recid is read first and chosen again at
// the end. If that employee is gone too, choose() fails and the first row stays current.
void EmployeeList::dropDeleted() {
  const qint64 chosen = listed_[Employ::recid];
  Rows<Employ> rows = listed_.rows();
  std::erase_if(rows,
                [this](const Row<Employ>& row) { return !employee_.locate(Employ::recid == row[Employ::recid]); });
  showRows(std::move(rows), 0);
  choose(chosen);
}

// Record numbers must run from 1 without gaps, because position() takes the row index from
// recno(). With chosen = 2 the third row has number 3, and go(3) makes it current.
void EmployeeList::showRows(Rows<Employ> rows, int chosen) {
  for (size_t i = 0; i < rows.size(); ++i) rows[i].markStored(qint64(i) + 1);
  listed_.ftablerevert();
  listed_.setRows(rows);
  listed_.go(chosen + 1);
}

void EmployeeList::setemploy() {
  // Comparing the recids first ends the circle: when an edit copied into listed_ comes back here
  // as a change, the employee is already current and nothing moves.
  if (listed_[Employ::recid] != employee_[Employ::recid]) employee_.locate(Employ::recid == listed_[Employ::recid]);
}

void EmployeeList::followEmployee(AnyCursor::Change change) {
  if (change == AnyCursor::Change::Edited && listed_[Employ::recid] == employee_[Employ::recid])
    listed_.copyFrom(employee_.record());
}

bool EmployeeList::choose(qint64 recid) {
  const qint64 before = listed_.recno();
  if (listed_.locate(Employ::recid == recid)) return true;
  listed_.go(before);
  return false;
}

void EmployeeList::step(int rows) {
  const int target = position() + rows;
  if (target >= 0 && target < listed_.count()) listed_.go(target + 1);
}

void EmployeeList::moveCurrent(int rows) {
  Rows<Employ> all = listed_.rows();
  std::swap(all.at(position()), all.at(position() + rows));
  showRows(std::move(all), position() + rows);
}

// place goes up only for an employee who is found, so the numbers have no gaps: of A, B and C with
// B deleted, A gets 1 and C gets 2. The searches move employee_, and setemploy() brings it back to
// the chosen row.
void EmployeeList::savesort() {
  qint64 place = 0;
  for (const Row<Employ>& row : listed_.rows()) {
    if (employee_.locate(Employ::recid == row[Employ::recid])) employee_.set(Employ::sortnum, ++place);
  }
  setemploy();
}

}  // namespace staff
