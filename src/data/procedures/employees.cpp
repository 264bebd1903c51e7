#include "data/procedures/employees.h"

#include "core/text.h"

std::optional<Row<Employ>> findEmployee(const Session& session, const QString& shortCode) {
  return session.find<Employ>(Employ::em_kurz.isFilled() && Employ::em_kurz.is(shortCode));
}

bool worksAt(const Row<Employ>& employee, qint64 branch) {
  const QString list = employee[Employ::em_cfil];
  return isBlank(list) || listContains(list, QString::number(branch));
}

QString funcverkaufer(const Session& session, const QString& shortCode) {
  const Row<Employ> employee = findEmployee(session, shortCode).value_or(Row<Employ>());
  const QStringList parts{employee[Employ::em_titel].trimmed(), employee[Employ::em_vorname].trimmed(),
                          employee[Employ::em_name].trimmed()};
  return padded(parts.join(' ').trimmed(), 50);
}
