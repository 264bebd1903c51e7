#pragma once

#include <QString>
#include <map>

#include "core/decimal.h"

// The device data files that the COM-port server stores: a keyword in the first twelve columns, the value from the
// thirteenth on.

namespace devices {

struct ComPortValues {
  /// The "DEVICE" text; empty when the file names none.
  QString device;
  /// The numbers by their upper-cased keyword ("RSPH", "KERLAX" ...); a later line overwrites an earlier one.
  std::map<QString, Decimal> numbers;

  Decimal number(const QString& keyword) const;
};

/// The keywords that the device value window shows, in the order of its boxes.
const QStringList& comPortKeywords();

/// Lines of other keywords are read over. A value of a known keyword that is empty or no number is a `FileFault`
/// naming its line and keyword, as is a file without any value: nothing of it is taken.
ComPortValues readComPortValues(const QString& text);

}  // namespace devices
