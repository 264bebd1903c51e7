#pragma once

#include "data/session.h"
#include "data/tables/stock/clarten.h"

// The values in which a catalogue article can be delivered, from its ranges in `clarten`.

namespace contactlenses {

/// How a value of one kind is written: "sph" with two decimals and a sign, "ACHSE" whole.
struct RangeKind {
  QString key;  // "BC", "BC2", "sph", "cyl", "ACHSE", "dm", "exc", "add", "prisma", "material", "farbe"
  int decimals = 2;
  bool withSign = false;
};

/// The rows of one kind in one range of a range key, in their stored order.
Rows<Clarten> rangeRows(const Session& session, qint64 kat_nr, qint64 liefber, const QString& kind);
/// The range numbers of a key, each with the text of its first row: "1 Standard".
std::vector<std::pair<qint64, QString>> rangesOf(const Session& session, qint64 kat_nr);

/// The values of the rows, in ascending order without repeats. A series runs from its start in its steps up to its end;
/// one without a step gives its start value.
QStringList rangeValues(const Rows<Clarten>& rows, const RangeKind& kind);

}  // namespace contactlenses
