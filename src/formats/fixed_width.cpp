/*
 * Cuts lines into fields by their widths and, the other way, builds records by appending padded
 * fields to one string.
 */
#include "formats/fixed_width.h"

#include "core/error.h"
#include "core/text.h"
#include "formats/outgoing_text.h"

QStringList splitFixed(QStringView line, const QList<int>& widths) {
  QStringList fields;
  for (const int width : widths) {
    fields << withoutTrailingBlanks(line.left(width).toString());
    // Past the end both calls give an empty view, so a short line still yields a field for each
    // width.
    line = line.mid(width);
  }
  return fields;
}

FixedRecord& FixedRecord::text(const QString& value, int width) {
  content_ += padded(outgoingText(value, {}), width);
  return *this;
}

FixedRecord& FixedRecord::number(Decimal value, int width, int places) {
  const QString digits = value.toString(places);
  if (digits.size() > width) throw Refusal(QString("Der Wert %1 passt nicht in %2 Stellen.").arg(digits).arg(width));
  content_ += digits.rightJustified(width);
  return *this;
}
