#include "formats/fixed_width.h"

#include "core/error.h"
#include "core/text.h"
#include "formats/outgoing_text.h"

QStringList splitFixed(QStringView line, const QList<int>& widths) {
  QStringList fields;
  for (const int width : widths) {
    fields << withoutTrailingBlanks(line.left(width).toString());
    line = line.mid(width);
  }
  return fields;
}

QList<QStringList> parseFixed(const QString& text, const QList<int>& widths) {
  const QString lines = withUnixLineBreaks(text.left(text.indexOf('\x1A')));
  QList<QStringList> records;
  for (const QStringView line : lines.tokenize(u'\n', Qt::SkipEmptyParts)) records << splitFixed(line, widths);
  return records;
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

FixedRecord& FixedRecord::zeroFilled(Decimal value, int width) {
  const QString digits = FixedRecord().number(value, width).toString();
  content_ += QString("%1").arg(digits.toLongLong(), width, 10, QChar('0'));
  return *this;
}
