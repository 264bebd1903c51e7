/*
 * Converts values to code page bytes and appends them to a record in fixed widths. Conversion
 * comes before measuring, so the widths count bytes as written. `cut` shortens what is too long,
 * while `left` and `right` throw through `tooWide`.
 */
#include "suppliers/orderfiles/rules/fixed_fields.h"

#include "core/error.h"
#include "formats/outgoing_text.h"

namespace suppliers {
namespace {

/// A line break in a value would end the record.
QByteArray recordBytes(const QString& text, CodePage page = CodePage::Windows1252) {
  return outgoingBytes(text, {.page = page});
}

}  // namespace

QByteArray changeCodePage(const QString& text) {
  return encodeText(outgoingText(text, {.page = CodePage::Dos850}).trimmed(), CodePage::Dos850);
}

// Callers that need the sign write it separately; -1.25 gives 125.
qint64 hundredths(const Decimal& value) { return (value.abs() * 100).rounded(0).toInt(); }

FixedRecord& FixedRecord::cut(const QString& text, int width) { return cutBytes(recordBytes(text), width); }

FixedRecord& FixedRecord::cutBytes(const QByteArray& bytes, int width) {
  // Cuts first, then fills: with width 3, ABCDE becomes ABC and A gets two blanks.
  bytes_ += bytes.left(width).leftJustified(width, ' ');
  return *this;
}

FixedRecord& FixedRecord::left(const QString& field, const QString& text, int width) {
  const QByteArray bytes = recordBytes(text);
  if (bytes.size() > width) tooWide(field, text, width);
  return cutBytes(bytes, width);
}

FixedRecord& FixedRecord::right(const QString& field, const QString& text, int width, char fill) {
  const QByteArray bytes = recordBytes(text);
  // Checked before anything is appended, because `rightJustified` would let a longer value through
  // at full length and shift the following fields.
  if (bytes.size() > width) tooWide(field, text, width);
  bytes_ += bytes.rightJustified(width, fill);
  return *this;
}

void FixedRecord::tooWide(const QString& field, const QString& text, int width) const {
  throw Refusal(QString("Auftrag %1: der Wert \"%2\" im Feld %3 ist breiter als die %4 Stellen der Bestelldatei. "
                        "Die Position wird nicht übermittelt.")
                    .arg(order_)
                    .arg(text.trimmed(), field)
                    .arg(width));
}

}  // namespace suppliers
