/*
 * Writes two files for each pair of daily closing and branch: one with the customers' accounts,
 * one with the bookings of their invoices. Both entry points only choose closings and a condition;
 * exportClosings does the work. It reads lines and customers, groups the lines by invoice, obtains
 * the file paths, numbers the customers and only then builds the records. That order matters,
 * because the records contain the debit-customer numbers and the paths must be known to be
 * writable before customers are changed.
 */
#include "money/exports/rules/rzl_export.h"

#include "core/paths.h"
#include "data/tables/customers/stamm.h"
#include "money/exports/rules/chart_of_accounts.h"

namespace money {
namespace {

using NumberedFields = std::vector<std::pair<int, QString>>;

Condition isPaymentForm() { return Bonstati::zahlart.beginsWith("ZAHLSCHEIN"); }
QString rzlDate(QDate date) { return date.toString("ddMMyyyy"); }

/// A record of `count` fields, numbered from 1. The last one is followed by a separator too.
QStringList record(int count, const NumberedFields& fields) {
  // One value more than `count`, left empty, yields the closing separator: two fields with only
  // the first set to "a" become "a;;". Numbers must lie between 1 and `count`; fields not given
  // stay empty.
  QStringList values(count + 1);
  for (const auto& [number, value] : fields) values[number - 1] = value;
  return values;
}

// Name and address come from the receipt line, while country, bank details and the SEPA date come
// from the customer record. A blank country counts as AT.
QStringList writekto01(const Row<Bonstati>& line, const Row<Stamm>& customer, const QString& debtor) {
  const QString country = customer[Stamm::land].trimmed();
  return record(26, {{1, debtor},
                     {2, "5"},
                     {5, line[Bonstati::anrede].trimmed()},
                     {6, line[Bonstati::name].trimmed().toUpper() + ' ' + line[Bonstati::vorname].trimmed()},
                     {7, line[Bonstati::strasse].trimmed()},
                     {8, line[Bonstati::ort].trimmed()},
                     {13, country.isEmpty() ? "AT" : country},
                     {14, line[Bonstati::plz].trimmed()},
                     {15, "11"},
                     {16, "J"},
                     {18, customer[Stamm::ktonr].trimmed()},
                     {20, "0"},
                     {21, customer[Stamm::abbu] ? "J" : ""},
                     {23, customer[Stamm::blz].trimmed()},
                     {24, debtor},
                     {25, rzlDate(customer[Stamm::sepaseit])},
                     {26, "2"}});
}

QStringList writebu01(const Row<Bonstati>& line, NumberedFields fields) {
  const QString invoice = line[Bonstati::rechnum].trimmed();
  // These numbers must not overlap with those the callers pass: `record` fills in order, so a
  // value here would replace theirs.
  fields.insert(fields.end(), {{4, rzlDate(line[Bonstati::datum])},
                               {6, "EUR"},
                               {14, "AR"},
                               {15, invoice},
                               {16, "1"},
                               {18, "2"},
                               {19, "0"},
                               {24, "A-AR" + invoice}});
  return record(35, fields);
}

/// The head record of an invoice, then one record for each of its lines.
QList<QStringList> bookingsOf(const Rows<Bonstati>& lines, const QString& debtor, const ChartOfAccounts& accounts) {
  // An invoice with one line names the revenue account in its head record and has "1" in field 20
  // of both records. With several lines the head leaves the account empty and has "4", and each
  // line record has "3".
  const bool isSplit = lines.size() > 1;
  const auto account = [&](const Row<Bonstati>& line) { return accounts.holauswgruppen(line[Bonstati::kurznam]); };
  QList<QStringList> records;
  Decimal total;
  for (const auto& line : lines) {
    total += line[Bonstati::betrag];
    // Net and VAT add up to the line's amount, so the line records together match the head's
    // total: 120.00 with 20.00 VAT is written as 100.00 and 20.00. The point is fixed here,
    // whatever the decimal separator of the system.
    records << writebu01(line, {{1, account(line)},
                                {2, debtor},
                                {7, "0"},
                                {8, exportAmount(line[Bonstati::betrag] - line[Bonstati::b_mwst], '.')},
                                {9, exportAmount(line[Bonstati::b_mwst], '.')},
                                {17, line[Bonstati::p_mwst].toString(0)},
                                {20, isSplit ? "3" : "1"},
                                {35, isSplit ? "" : "0"}});
  }
  const Row<Bonstati>& first = lines.front();
  // Put in front afterwards, since the total is known only after the loop. It is padded to ten
  // characters, so 250.00 gets four leading blanks. `lines` must not be empty.
  records.prepend(writebu01(first, {{1, debtor},
                                    {2, isSplit ? "" : account(first)},
                                    {3, first[Bonstati::rechnum].trimmed()},
                                    {7, exportAmount(total, '.').rightJustified(10)},
                                    {8, "0"},
                                    {9, "0"},
                                    {17, "20"},
                                    {20, isSplit ? "4" : "1"}}));
  return records;
}

}  // namespace

// Ends with the separator that Fibu::ExportPath requires.
QString rzlFolder() { return programPath("rzlexport\\"); }

namespace {

/// A daily closing of a branch.
using Closing = std::pair<qint64, qint64>;
/// The lines of each invoice, by invoice and receipt number.
using Invoices = std::map<std::pair<QString, QString>, Rows<Bonstati>>;

/// The files of each of these closings that has a line paid by payment form meeting `chosen`. The lines are read in one
/// statement, their customers in another.
int exportClosings(Session& session, const std::vector<qint64>& closings, const Condition& chosen,
                   const QString& folder) {
  // `chosen` is left out of the statement on purpose of the result: it picks closings, not lines.
  // One matching line is enough for all payment-form lines of that closing and branch to be
  // exported.
  const Condition ofClosings = Bonstati::losung.in(closings) && isPaymentForm();
  // Sorted by position within closing and branch, so the front line of an invoice, which supplies
  // its address and date, is its first.
  const auto lines =
      session.rows<Bonstati>(ofClosings).orderBy({Bonstati::losung, Bonstati::filiale, Bonstati::pos}).all();
  std::vector<qint64> kd_nrs;
  for (const auto& line : lines) kd_nrs.push_back(line[Bonstati::kd_nr]);
  Debtors debtors = debtorsOf(session, kd_nrs);
  const auto closingOf = [](const Row<Bonstati>& line) {
    return Closing{line[Bonstati::losung], line[Bonstati::filiale]};
  };
  std::set<Closing> isChosen;
  for (const auto& line : lines) {
    if (chosen.matches(line)) isChosen.insert(closingOf(line));
  }

  std::map<Closing, Invoices> invoices;
  for (const auto& line : lines) {
    const Closing closing = closingOf(line);
    // Lines whose customer has no record are left out, which is why `debtors.at` below finds each
    // customer it is asked for. The receipt number in the key keeps two receipts with the same
    // invoice number apart.
    if (isChosen.contains(closing) && debtors.contains(line[Bonstati::kd_nr]))
      invoices[closing][{line[Bonstati::rechnum], line[Bonstati::bonnum]}].push_back(line);
  }
  const Fibu job{.ExportPath = folder};
  std::map<Closing, std::pair<QString, QString>> files;
  kd_nrs.clear();
  for (const auto& [closing, ofClosing] : invoices) {
    const QString suffix = QString("%1_fil%2.txt").arg(closing.first).arg(closing.second);
    // Closing 812 of branch 3 gives "yol_to_rzl_kto_812_fil3.txt". A path that cannot be written
    // throws here, before any customer has been given a number.
    files[closing] = {job.file("yol_to_rzl_kto_" + suffix), job.file("yol_to_rzl_bu_" + suffix)};
    // The list now holds one customer for each invoice, in the order of closing, branch, invoice
    // and receipt number. New debit-customer numbers follow this order, and customers without an
    // exported invoice get none.
    for (const auto& [key, lines] : ofClosing) kd_nrs.push_back(lines.front()[Bonstati::kd_nr]);
  }
  numberDebtors(session, debtors, kd_nrs);

  const ChartOfAccounts accounts(session);
  for (const auto& [closing, ofClosing] : invoices) {
    QList<QStringList> accountRecords;
    QList<QStringList> bookings;
    for (const auto& [key, lines] : ofClosing) {
      const Row<Stamm>& customer = debtors.at(lines.front()[Bonstati::kd_nr]);
      const QString debtor = QString::number(customer[Stamm::cspkd_nr]);
      // Written for each invoice, so a customer with two invoices in a closing has two account
      // records.
      accountRecords << writekto01(lines.front(), customer, debtor);
      bookings << bookingsOf(lines, debtor, accounts);
    }
    writeBookings(files[closing].first, accountRecords);
    writeBookings(files[closing].second, bookings);
  }
  // Counts pairs of closing and branch: one closing number with invoices in two branches counts as
  // two.
  return int(invoices.size());
}

}  // namespace

bool rzlexport(Session& session, qint64 closing, qint64 branch, const QString& folder) {
  return exportClosings(session, {closing}, Bonstati::filiale == branch, folder) > 0;
}

int exportrzl(Session& session, const Fibu& job) {
  // Lines without a closing number above 0 belong to no closing that could be exported.
  const Condition paid = job.lines() && Bonstati::losung > 0 && isPaymentForm();
  const QList<qint64> closings = session.rows<Bonstati>(paid).distinct(Bonstati::losung);
  // The job's condition is passed on to choose among the branches of these closings, since the
  // closing number alone would bring in other branches too.
  return closings.empty() ? 0
                          : exportClosings(session, {closings.begin(), closings.end()}, job.lines(), job.ExportPath);
}

}  // namespace money
