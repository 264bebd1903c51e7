#pragma once

#include "core/folder.h"
#include "core/numbers.h"
#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/money/bonstati.h"
#include "formats/outgoing_text.h"
#include "money/rules/vat_rates.h"

namespace money {

/// One export of the register's bookings to an accounting program.
struct Fibu {
  /// A real folder, ending with a separator.
  QString ExportPath;
  /// 0 for all branches.
  qint64 ShopId = 0;
  Period period;
  /// Not 0: only the lines of this daily closing, after which the files are then named.
  qint64 LosId = 0;
  int Zahlungsziel = 0;
  QString DatenbesitzerFuerAnsehen;
  /// Of the lines that the preparation gives a rate.
  VatRates rates;

  /// With the folder and the values of the settings.
  static Fibu of(Period period, qint64 branch);
  /// The receipt lines of the period and the branch.
  Condition lines() const;
  /// The path of a file in the export folder. An Error when it cannot be written, so call it before changing anything.
  QString file(const QString& name) const;
  /// The same file in the folder that holds it, for a writer that takes one.
  Folder::Entry entry(const QString& name) const;
};

/// One record of a file that an accounting program reads, with CR LF: values separated by ";" and never quoted, so a
/// ";" or a control character in a value becomes a blank and a letter beyond Windows-1252 its closest one. A file that
/// people also open in a spreadsheet has its formulas written `Formulas::AsText`.
QString bookingLine(QStringList values, Formulas formulas = Formulas::Kept);
/// A file of such records in Windows-1252.
void writeBookings(const QString& path, const QList<QStringList>& records);
/// "_20261224_140509".
QString timeStamp();
/// Two decimals and no blanks.
QString exportAmount(Decimal amount, QChar separator = decimalSeparator());

/// The customers of an export's bookings by customer number, read in one statement for each thousand of them; a
/// number without a customer has none.
using Debtors = std::map<qint64, Row<Stamm>>;
Debtors debtorsOf(const Session& session, const std::vector<qint64>& kd_nrs);
/// Gives each of these customers who has no debit-customer number yet the next one, in the order of `kd_nrs`.
void numberDebtors(Session& session, Debtors& debtors, const std::vector<qint64>& kd_nrs);

}  // namespace money
