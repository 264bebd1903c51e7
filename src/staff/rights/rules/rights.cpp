/*
 * Treats an employee's rights as a string of flags: the record number of a right in `pwsource`,
 * counted from 1, is the position of its flag. The lock-out check reads the same flags through
 * getcode.
 */
#include "staff/rights/rules/rights.h"

#include "core/error.h"
#include "core/text.h"
#include "data/current_branch.h"
#include "data/procedures/employees.h"
#include "data/tables/frame/pwsource.h"

namespace staff {

bool getcode(const QString& em_pwcode, qint64 position) {
  // A string that ends before the position gives an empty text here, so the right counts as not
  // held.
  return position > 0 && em_pwcode.mid(position - 1, 1) == "1";
}

QString putcode(const QString& em_pwcode, qint64 position, bool held) {
  const int width = Employ::em_pwcode.width;
  if (position < 1 || position > width) throw Refusal(QString("Es sind höchstens %1 Rechte möglich.").arg(width));
  return padded(em_pwcode, width).replace(position - 1, 1, held ? '1' : '0');
}

bool canBeAsked(const QString& right) { return !sameText(right, u"anpassung"); }

void refuseLockOut(const Session& session, const Rows<Employ>& staff) {
  const auto right = session.find<Pwsource>(Pwsource::pwkurz.is("mitarbeiter"));
  if (!right || !(*right)[Pwsource::pwfrage]) return;
  // One employee with login, password, this branch and the flag is enough; if the right is not
  // asked, this search is skipped.
  for (const Row<Employ>& employee : staff) {
    if (!employee[Employ::pwable] || isBlank(employee[Employ::em_pass])) continue;
    if (worksAt(employee, currentBranch()) && getcode(employee[Employ::em_pwcode], right->recno())) return;
  }
  throw Refusal(QString("Das Recht \"%1\" wird abgefragt, aber kein Mitarbeiter dieser Filiale mit Anmeldung und "
                        "Passwort hat es.\nSo käme niemand mehr in dieses Fenster.")
                    .arg((*right)[Pwsource::pwbez]));
}

}  // namespace staff
