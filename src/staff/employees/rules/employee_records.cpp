/*
 * Keeps employee records in order: it tidies typed codes and branch lists, derives colour texts
 * from colour numbers, hashes passwords and deletes an employee with the rows that belong to him.
 * The password step leaves its changes pending in the cursor, while the colour rewrite and the
 * deletion commit a transaction of their own.
 */
#include "staff/employees/rules/employee_records.h"

#include <QRegularExpression>

#include "core/colours.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "data/tables/staff/employsecure.h"
#include "staff/rights/rules/rights.h"

namespace staff {

// Trimming comes last, so a blank uncovered by a removed sign goes too: ". kw" becomes "KW".
QString cleanShortCode(const QString& typed) { return typed.toUpper().remove(QRegularExpression("[.:!-]")).trimmed(); }

QString cleanBranchList(const QString& typed) {
  QString list;
  for (const QString& number : typed.split(QRegularExpression("\\D"), Qt::SkipEmptyParts)) {
    // Going through a number drops leading zeros, "01" becoming "1;". A number too large for an
    // int becomes "0;".
    list += QString::number(number.toInt()) + ';';
  }
  return list;
}

std::optional<QColor> calendarColour(const Row<Employ>& employee) {
  const QString text = employee[Employ::em_colorgb].remove(' ');
  return text.startsWith("RGB(", Qt::CaseInsensitive) ? parseRgb(text) : std::nullopt;
}

void rewriteColourTexts(Session& session) {
  Transaction transaction{session};
  for (Row<Employ>& employee : session.rows<Employ>().all()) {
    const qint64 number = employee[Employ::em_color];
    employee.set(Employ::em_colorgb, number < 0 ? "" : rgbText(number == 0 ? Qt::white : colourOfNumber(number)));
    if (employee.isChanged()) session.update(employee);
  }
  transaction.commit();
}

void giveDefaultPasswords(const Cursor<Employ>& employees) {
  const qint64 current = employees.recno();
  for (const Row<Employ>& employee : employees.rows()) {
    const QString stored = employee[Employ::em_pass];
    if (isPasswordHash(stored) || !employees.go(employee.recno())) continue;
    // A stored text that is not yet a hash is hashed as it stands; only an empty one gets the
    // default.
    employees.set(Employ::em_pass, hashPassword(stored.isEmpty() ? oSettings.DefaultEmployeePassword : stored));
  }
  employees.go(current);
}

void deleteEmployee(Session& session, const Cursor<Employ>& employee) {
  Rows<Employ> remaining = employee.rows();
  std::erase_if(remaining, [&](const Row<Employ>& row) { return row.recno() == employee.recno(); });
  // Checked against the list without this employee, before anything is removed.
  refuseLockOut(session, remaining);
  Transaction transaction{session};
  // Needs the code of the current row and so comes before the row is deleted.
  session.rows<Employsecure>(Employsecure::eskurz.is(employee[Employ::em_kurz])).remove();
  employee.newtabledelete();
  employee.newtableupdate();
  transaction.commit();
}

}  // namespace staff
