#pragma once

#include "data/session.h"
#include "data/tables/suppliers/bestell.h"

// The order file of Essilor's ordering program ECS050: a header, one fixed record of 251 characters for each lens with
// a lens code, and an end record.

namespace suppliers {

struct Ecs050Order {
  /// Six characters: trimmed, filled with zeros, the last six of a longer one.
  QString customer;
  /// The channel's running order number of this run.
  qint64 number = 0;
  /// The access row says "JA": the commission text goes with the lenses.
  bool withCommission = false;
};
QString ecs050Customer(const QString& kdnum);

struct Ecs050File {
  QByteArray bytes;
  Rows<Bestell> written;
  QStringList refused;
  int lenses = 0;
};
/// The file of the lines; a line that does not fit the layout is refused and left out. Empty bytes when no lens is
/// written.
Ecs050File ecs050File(const Rows<Bestell>& lines, const Ecs050Order& order);

}  // namespace suppliers
