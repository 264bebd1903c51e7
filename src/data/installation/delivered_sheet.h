#pragma once

#include <QStringList>

#include "core/folder.h"
#include "data/row.h"

/// A delivered CSV file: UTF-8, ";" between the cells, "#" before a comment line, and a header that names the fields.
/// Dates are "24.12.2026" or counted from the present day ("today", "today-30", "today-40y"), moments have a time after
/// them, logicals are 0 and 1, numbers have a point, "\n" in a memo is a line break, and a blob is its text or
/// "base64:" and the Base64 form of its bytes.
class DeliveredSheet {
 public:
  /// The file of that name in the folder.
  DeliveredSheet(const Folder& folder, const QString& name);

  const QStringList& header() const { return header_; }
  /// One for each line. The table's fields are those of the header, in any order and number. A cell that does not fit
  /// its field is an Error that tells where it stands.
  std::vector<Record> records(const TablePtr& table) const;
  /// The same when the header's cells are not just the names of the `fields`.
  std::vector<Record> records(const TablePtr& table, const std::vector<FieldInfo>& fields) const;
  std::vector<FieldInfo> fieldsIn(const TableDef& table) const;

 private:
  QString path_;
  QStringList header_;
  QList<QStringList> lines_;
};
