#pragma once

#include "data/session.h"
#include "data/tables/frame/feldvorgaben.h"
#include "data/tables/frame/memdat.h"

// What the list pages of the presets window do to the shop's data. Positions count from 0.

/// Moves one element to another position; false when either position is not in the list (any more).
template <class List>
bool moveElement(List& list, int from, int to) {
  if (std::min(from, to) < 0 || std::max(from, to) >= std::ssize(list)) return false;
  auto element = list[from];
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, element);
  return true;
}

/// Stores the rows' order in one of their fields, counted from 1.
template <class T>
void storeOrder(Session& session, Rows<T> rows, const Field<T, qint64>& position) {
  Transaction transaction{session};
  // Forced: the callers read the rows just before, and a list arranged on two desks at once takes the later order.
  for (qint64 number = 0; Row<T> & row : rows) session.update(row.set(position, ++number), Force::Yes);
  transaction.commit();
}

/// A selection list together with the columns that are edited and moved with it. The first column is the entry.
class EditedList {
 public:
  struct Column {
    FieldInfo field;
    QString caption;
  };

  /// Refuses a definition that names no column of its table.
  EditedList(Session& session, const Row<Feldvorgaben>& definition);

  const TablePtr& table() const { return table_; }
  const std::vector<Column>& columns() const { return columns_; }
  /// Each entry with its companions, as one text.
  QStringList entries() const;

  void move(int from, int to) const;
  /// Stores one cell and closes the gaps in the list; a blank entry takes its companions along. Answers the record in
  /// which the entry now stands.
  qint64 store(qint64 recno, const FieldInfo& field, const Value& value) const;

 private:
  /// Held until the open transaction ends.
  std::vector<Record> records() const;
  std::vector<Record> filled(std::vector<Record> records) const;
  bool keepsPositions() const;
  void writeBack(const std::vector<Record>& entries) const;

  Session* session_;
  TablePtr table_;
  std::vector<Column> columns_;
};

Rows<Memdat> textModules(const Session& session, const QString& kind);
/// Adds a module at a position, by default at the end, and answers its record number.
qint64 addTextModule(Session& session, const QString& kind, const QString& name, int position = -1);
void removeTextModule(Session& session, Row<Memdat> module);

/// The insurer kinds in the shop's own order, followed by those that it has not placed yet.
QStringList insurerKinds(const Session& session);
void storeInsurerKinds(Session& session, const QStringList& kinds);
