#pragma once

#include "data/session.h"
#include "data/tables/frame/employ.h"

/// The employee with that short code, case and outer blanks aside. A blank code is nobody's.
std::optional<Row<Employ>> findEmployee(const Session& session, const QString& shortCode);
/// Whether the employee's list of branches is empty or holds this one.
bool worksAt(const Row<Employ>& employee, qint64 branch);
/// Everybody who has a short code, in the order in which the staff is listed.
Rows<Employ> employees(const Session& session);
/// Those of them who work at the branch.
Rows<Employ> employeesAt(const Session& session, qint64 branch);
/// "Berger Anna Mag.", as lists to choose from name an employee.
QString listedName(const Row<Employ>& employee);
