#pragma once

#include <QStringList>

namespace messaging {

/// The numbers and the text of a serial SMS run, from the folders beside the data folder.
struct SerialFiles {
  QStringList numbers;
  QString text;
  /// Why the run cannot start: a file that is missing.
  QStringList missing;
};

/// The numbers come from the typed table's field `telefon1` when it has rows, else from the list file ("smstelefon",
/// or "smstestnummern" when only testing). A table name that would leave its folder is refused.
SerialFiles serialFiles(const QString& tableName, bool testOnly);
/// The text of "smstext.txt"; empty when there is none.
QString serialText();

/// The positions, counted from 1, after which the run asks whether to stop: the 1st, 3rd and 10th of the range and
/// every 100th.
bool asksToStop(int step);

}  // namespace messaging
