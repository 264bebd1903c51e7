/*
 * Carries the rows of a recipient filter between three forms: the records of the grid, the plain
 * rows from which conditions are built, and dBase files. Writing passes the records on as they
 * are. Reading checks the structure first and then each row, and the first fault throws a Refusal,
 * so a caller gets the whole filter or nothing. The criteria are looked up in the Mailing table,
 * which also tells the preselection they belong to.
 */
#include "messaging/mailmerge/rules/filter_files.h"

#include "data/dbase_rows.h"

namespace messaging {

// A new row calls itself the last one; clearing `lastrow` in the row before it is left to the
// caller.
Row<NewMail> newFilterRow(bool first) {
  return {NewMail::logisch.to(first ? "" : ".AND."), NewMail::bedingung.to("="), NewMail::art.to("text"),
          NewMail::lastrow.to(true)};
}

FilterRow filterRowOf(const Record& row) {
  return {.logisch = row.value(NewMail::logisch).toText(),
          .kl1 = row.value(NewMail::kl1).toText(),
          .kriterium = row.value(NewMail::kriterium).toText(),
          .bedingung = row.value(NewMail::bedingung).toText(),
          .wergwert = row.value(NewMail::wergwert).toText(),
          .kl2 = row.value(NewMail::kl2).toText(),
          .art = row.value(NewMail::art).toText(),
          .auswahl = row.value(NewMail::auswahl).toBool(),
          .lastrow = row.value(NewMail::lastrow).toBool()};
}

std::vector<FilterRow> filterRowsOf(const std::vector<Record>& rows) {
  std::vector<FilterRow> filter;
  for (const Record& row : rows) filter.push_back(filterRowOf(row));
  return filter;
}

void writeFilterFile(const Folder::Entry& file, const std::vector<Record>& rows) {
  writeDbase(file, *tableOf<NewMail>(), rows);
}

Rows<NewMail> readFilterFile(const Session& session, const Folder::Entry& filter) {
  const TablePtr file = dbaseStructure(filter);
  const TablePtr expected = tableOf<NewMail>();
  // The field counts are compared first, so one index serves both lists. Names must match in
  // order, without regard to case; types and widths are not compared.
  bool same = file->fields().size() == expected->fields().size();
  for (size_t index = 0; same && index < file->fields().size(); ++index) {
    same = QString(file->fields()[index].name).compare(expected->fields()[index].name, Qt::CaseInsensitive) == 0;
  }
  if (!same) throw Refusal(QString("%1 ist keine Filterdatei.").arg(filter.folder.pathOf(filter.name)));
  const Rows<NewMail> rows = readDbase<NewMail>(filter);
  QStringList known;
  for (const Row<Mailing>& criterion : session.rows<Mailing>().all()) known << criterion[Mailing::text].trimmed();
  int number = 0;
  for (const Row<NewMail>& row : rows) {
    // The number is raised here, so the message about a missing criterion below names the same
    // row, counted from 1.
    checkFilterRow(filterRowOf(row), ++number);
    const QString criterion = row[NewMail::kriterium].trimmed();
    if (!criterion.isEmpty() && !known.contains(criterion))
      throw Refusal(QString("Filterbedingung %1: das Feld \"%2\" gibt es nicht mehr.").arg(number).arg(criterion));
  }
  return rows;
}

Preselection preselectionOf(const Session& session, const std::vector<Record>& rows) {
  // Later rows win: a criterion for spectacles in row 1 and one for contact lenses in row 3 give
  // ContactLenses. A criterion of no order kind, or one not found, leaves the result as it is.
  Preselection preselection = Preselection::General;
  for (const Record& row : rows) {
    const auto criterion = session.find<Mailing>(Mailing::text == row.value(NewMail::kriterium).toText().trimmed());
    if (!criterion) continue;
    const QString fuer = (*criterion)[Mailing::dm_fuer].trimmed();
    for (const Preselection kind : {Preselection::Spectacles, Preselection::ContactLenses, Preselection::HearingAids}) {
      if (fuer == keyOf(kind)) preselection = kind;
    }
  }
  return preselection;
}

}  // namespace messaging
