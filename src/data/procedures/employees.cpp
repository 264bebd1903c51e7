/*
 * Finds staff and narrows them to a branch: employeesAt takes the sorted list of employees and
 * drops those whom worksAt turns down, which keeps the order.
 */
#include "data/procedures/employees.h"

#include "core/text.h"

std::optional<Row<Employ>> findEmployee(const Session& session, const QString& shortCode) {
  // isFilled keeps a blank short code from matching an employee whose own code is blank.
  return session.find<Employ>(Employ::em_kurz.isFilled() && Employ::em_kurz.is(shortCode));
}

bool worksAt(const Row<Employ>& employee, qint64 branch) {
  const QString list = employee[Employ::em_cfil];
  // An empty list sets no limit, so such an employee counts at every branch.
  return isBlank(list) || listContains(list, QString::number(branch));
}

Rows<Employ> employees(const Session& session) {
  return session.rows<Employ>(Employ::em_kurz.isFilled()).orderBy({Employ::sortnum}).all();
}

Rows<Employ> employeesAt(const Session& session, qint64 branch) {
  Rows<Employ> staff = employees(session);
  std::erase_if(staff, [branch](const Row<Employ>& employee) { return !worksAt(employee, branch); });
  return staff;
}

QString listedName(const Row<Employ>& employee) {
  return joinFilled({employee[Employ::em_name], employee[Employ::em_vorname], employee[Employ::em_titel]});
}
