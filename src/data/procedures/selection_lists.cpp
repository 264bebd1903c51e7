/*
 * Manages lists of choices kept as columns of Popdat and Clpopdat, where each filled cell is an
 * entry. Adding therefore fills a blank cell and removing blanks one; no row is inserted or
 * deleted. Most functions reach the cells through one query helper, while entryByNumber goes
 * straight to a record.
 */
#include "data/procedures/selection_lists.h"

#include "core/text.h"
#include "data/tables/frame/clpopdat.h"
#include "data/tables/frame/popdat.h"

namespace {

const TablePtr& tableWith(const FieldInfo& column) {
  // A column that Popdat lacks is taken to be one of Clpopdat's, without a check.
  return tableOf<Popdat>()->indexOf(column) >= 0 ? tableOf<Popdat>() : tableOf<Clpopdat>();
}

AnyQuery cells(const Session& session, const FieldInfo& column, const Condition& condition) {
  return {session.database(), tableWith(column), condition};
}

}  // namespace

QStringList selectionList(const Session& session, const FieldOf<QString>& column) {
  QStringList entries;
  for (const Value& entry : cells(session, column, column.isFilled()).values(column))
    entries << entry.toText().trimmed();
  return entries;
}

std::vector<Record> selectionRows(const Session& session, const FieldOf<QString>& column, const Condition& filter) {
  return cells(session, column, column.isFilled() && filter).records();
}

std::optional<Record> findEntry(const Session& session, const FieldOf<QString>& column, const QString& entry) {
  const std::vector<Record> rows = selectionRows(session, column, column.is(entry));
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

QString entryByNumber(const Session& session, const FieldOf<QString>& column, qint64 recno) {
  const auto row = session.findRecno(tableWith(column), recno);
  return row ? (*row)[column].trimmed() : QString();
}

QString defaultEntry(const Session& session, const FieldOf<QString>& column) {
  // The default is whatever record 1 holds, so it is empty when that cell is blank, even if others
  // are filled.
  return entryByNumber(session, column, 1);
}

EntryAdded addEntry(Session& session, const FieldOf<QString>& column, const QString& entry,
                    const std::vector<Assignment>& companions) {
  if (isBlank(entry)) throw Refusal("Bitte einen Text für den Eintrag eingeben!");
  Transaction transaction{session};
  // A list takes one entry at a time, so that an entry added on two workstations at once is there once.
  transaction.lock(topicOf<Popdat>(), column.name);
  // Compared at the column's width: with a width of 5, "Abcdefg" is looked up as "Abcde".
  if (findEntry(session, column, entry.trimmed().left(column.width))) return EntryAdded::AlreadyThere;
  // The companions are written to the same row as the entry, in one update.
  std::vector<Assignment> values = companions;
  values.push_back(column.to(entry.trimmed()));
  AnyQuery firstBlank = cells(session, column, column.isEmpty());
  // Without the limit the update would fill every blank cell of the column. When no cell is blank
  // it changes no row, which means the list is full.
  firstBlank.setLimit(1);
  if (firstBlank.update(values) == 0) return EntryAdded::ListFull;
  transaction.commit();
  return EntryAdded::Yes;
}

bool removeEntry(Session& session, const FieldOf<QString>& column, const QString& entry) {
  AnyQuery cell = cells(session, column, column.isFilled() && column.is(entry));
  // If an entry is there twice, one call clears only one of them. The cleared cell is free for
  // addEntry again.
  cell.setLimit(1);
  return cell.update({column.to({})}) > 0;
}
