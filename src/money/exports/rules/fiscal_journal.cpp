/*
 * Builds the journal as one text in memory and writes it in a single step at the end. Each row has
 * three parts in a fixed order: the receipt line's own columns, the customer's columns and the
 * revenue account. Headings and values are drawn from the same two field lists, which keeps each
 * value under its heading. Customers are read beforehand into a hash by number, so walking the
 * lines needs no customer query for each of them.
 */
#include "money/exports/rules/fiscal_journal.h"

#include "core/files.h"
#include "core/shop_folders.h"
#include "data/tables/customers/stamm.h"
#include "formats/outgoing_text.h"
#include "formats/separated_text.h"
#include "money/exports/rules/chart_of_accounts.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

// The order here is the order of the columns, for headings and values alike.
constexpr FieldInfo lineFields[] = {
    Bonstati::bon_id,  Bonstati::bonnum,    Bonstati::filiale, Bonstati::kassa_nr, Bonstati::losung,  Bonstati::datum,
    Bonstati::zeit,    Bonstati::pos,       Bonstati::kurznam, Bonstati::gruppe,   Bonstati::artikel, Bonstati::art_nr,
    Bonstati::stk,     Bonstati::preis,     Bonstati::p_mwst,  Bonstati::b_mwst,   Bonstati::betrag,  Bonstati::stornop,
    Bonstati::stornob, Bonstati::bemerkung, Bonstati::kassier, Bonstati::zahlart};
constexpr FieldInfo customerFields[] = {Stamm::cspkd_nr, Stamm::kd_nr, Stamm::name, Stamm::vorname};

QString cellOf(const Value& value) {
  // In quotes, a quote doubled; a line break would end the record. The tax adviser opens the journal in a spreadsheet.
  static const OutgoingFormat quoted{.reserved = "\"", .release = '"', .formulas = Formulas::AsText};
  switch (value.type()) {
    case FieldType::Text: return '"' + outgoingText(value.toText(), quoted) + '"';
    case FieldType::Decimal: return value.toDecimal().toString(2);
    case FieldType::Logical: return value.toBool() ? "T" : "F";
    default: return value.toText();
  }
}

/// The journal's fields of those who have bought in the period, by customer number.
QHash<qint64, Record> customersOf(const Session& session, Period period) {
  // A nameless table definition with just these four fields, so that the rows of a free SELECT can
  // be read by field.
  const auto table =
      std::make_shared<TableDef>(QString(), std::vector(std::begin(customerFields), std::end(customerFields)));
  QStringList columns;
  for (const FieldInfo& field : table->fields()) columns << field.name;
  // Number 0 is left out, so a receipt line with kd_nr 0 finds no customer later. Both end days of
  // the period count.
  const QString select = "SELECT " + columns.join(", ") +
                         " FROM {stamm} WHERE kd_nr IN "
                         "(SELECT kd_nr FROM {bonstati} WHERE kd_nr <> 0 AND datum BETWEEN ? AND ?)";
  QHash<qint64, Record> customers;
  for (const Record& row : session.sqlexecute(table, select, {period.from, period.to}))
    customers.insert(row[Stamm::kd_nr], row);
  return customers;
}

}  // namespace

QStringList journalColumns() {
  QStringList names;
  for (const FieldInfo& field : lineFields) names << field.name;
  return names;
}

std::vector<Value> journalValues(const Row<Bonstati>& line) {
  // Changes a copy, so the caller's line keeps its own b_mwst. Three pieces at 119.00 each show
  // the VAT within 119.00, not within 357.00.
  Row<Bonstati> shown = line;
  // The journal gives the VAT of one piece, not that of the line.
  shown.set(Bonstati::b_mwst, vatIn(line[Bonstati::preis], line[Bonstati::p_mwst]));
  std::vector<Value> values;
  for (const FieldInfo& field : lineFields) values.push_back(shown.value(field));
  return values;
}

QString journalLine(const std::vector<Value>& values) {
  QStringList cells;
  for (const Value& value : values) cells << cellOf(value);
  return cells.join(',') + "\r\n";
}

QString exportfiskaljournal(const Session& session, const Fibu& job) {
  // Asked for first, since it throws when the file cannot be written, and no line has been read by
  // then.
  const QString file =
      job.file("fiskaljournal_rk_" + compactDate(job.period.from) + "_bis_" + compactDate(job.period.to) + ".csv");
  QStringList header = journalColumns();
  for (const FieldInfo& field : customerFields) header << field.name;
  QString text = separatedLine(header << "gegenkonto", ',');

  const ChartOfAccounts accounts(session);
  const auto customers = customersOf(session, job.period);
  // Just the period selects: the branch and the closing in `job` are not applied.
  session.rows<Bonstati>(Bonstati::datum.within(job.period)).forEach([&](const Row<Bonstati>& line) {
    const auto customer = customers.constFind(line[Bonstati::kd_nr]);
    std::vector<Value> values = journalValues(line);
    // Without a customer record the journal names whom the receipt was made out to.
    for (const FieldInfo& field : customerFields) {
      // Four cells are added in either case, as a skipped one would shift the account into a wrong
      // column. Without a customer record, cspkd_nr and kd_nr stay empty.
      if (customer != customers.cend())
        values.push_back(customer->value(field));
      else if (qstrcmp(field.name, Stamm::name.name) == 0)
        values.push_back(line.value(Bonstati::name));
      else if (qstrcmp(field.name, Stamm::vorname.name) == 0)
        values.push_back(line.value(Bonstati::vorname));
      else
        values.push_back(Value());
    }
    values.push_back(accounts.revenueAccount(line[Bonstati::kurznam], line[Bonstati::filiale]));
    text += journalLine(values);
  });
  const std::optional<Folder::Entry> journal = chosenFile(file, true);
  journal->folder.write(journal->name, toWindows1252(text));
  return file;
}

}  // namespace money
