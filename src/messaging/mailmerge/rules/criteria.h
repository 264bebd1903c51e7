#pragma once

#include "data/expression.h"
#include "data/session.h"
#include "data/tables/messaging/mailing.h"

// The rows of a recipient filter, the catalogue of criteria they choose from, and the condition they make together.
// Links, brackets and comparisons come from fixed sets, fields from the catalogue, and a typed value is only ever a
// value of the condition.

namespace messaging {

/// Customers only, or customers with their orders of one kind.
enum class Preselection { General = 1, Spectacles, ContactLenses, HearingAids };
/// The key by which the catalogue names a preselection: "allgemein", "brillen", "linsen", "hörgeräte".
QString keyOf(Preselection preselection);

/// One row of a filter, as the grid and the filter files hold it.
struct FilterRow {
  QString logisch;  // ".AND.", ".OR." or empty
  QString kl1;  // "", "(", "(("
  QString kriterium;  // the criterion's caption
  QString bedingung = "=";  // a comparison code
  QString wergwert;  // the value as typed
  QString kl2;  // "", ")", "))"
  QString art = "text";
  bool auswahl = false;  // the criterion offers examples
  bool lastrow = false;  // the row carries the add button
};

/// The comparisons as the grid shows them, with their codes.
const std::vector<std::pair<QString, QString>>& comparisons();

/// The criteria offered under a preselection, in catalogue order.
Rows<Mailing> offeredCriteria(const Session& session, Preselection preselection);
/// The example values of a criterion, as the value cell lists them.
QStringList examplesOf(const Session& session, const Row<Mailing>& criterion);

/// The typed value of a row's value by its kind. A value that does not suit a number kind is a Refusal.
Value typedValue(const QString& art, const QString& value);
/// The latest non-empty one of the dates; the empty date when all are empty.
QDate latestDate(std::initializer_list<QDate> dates);

/// Reads the rows of a filter file, refusing one whose links, brackets or comparisons lie outside their sets.
void checkFilterRow(const FilterRow& row, int number);

/// The condition of the rows that have a criterion, as one expression over the names `st.…`, `br.…`, `aufpreis.…`,
/// `cl.…` and `hg.…`. A row that forms no condition (an unknown criterion, a value that does not suit its kind, "$" on
/// a number, unbalanced brackets, a link in the first row) is a Refusal that names the row.
Expression conditionOf(const Session& session, const std::vector<FilterRow>& rows, Preselection preselection);

}  // namespace messaging
