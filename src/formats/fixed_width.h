#pragma once

#include <QStringList>

#include "core/decimal.h"

// Text whose fields follow each other without separators.

/// The fields of a line, without their trailing blanks. Those beyond the end of a short line are empty.
QStringList splitFixed(QStringView line, const QList<int>& widths);

/// Builds a record in which no value can shift the fields behind it:
/// `FixedRecord().text("AG", 2).number(amount, 8, 2).blanks(4).line()`.
class FixedRecord {
 public:
  /// Left-aligned and cut to the width, in Windows-1252 characters (see `outgoingText`).
  FixedRecord& text(const QString& value, int width);
  /// Right-aligned, with a decimal point. A number that is too wide is a Refusal.
  FixedRecord& number(Decimal value, int width, int places = 0);
  FixedRecord& blanks(int width) { return text({}, width); }

  const QString& toString() const { return content_; }
  /// With its closing CR LF.
  QString line() const { return content_ + "\r\n"; }

 private:
  QString content_;
};
