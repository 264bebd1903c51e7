#pragma once

#include "core/decimal.h"
#include "data/session.h"
#include "data/tables/suppliers/bestell.h"
#include "formats/code_pages.h"

// The fixed-width records that the lens makers' ordering programs read. A value that is wider than its field would
// shift or falsify the record, so it refuses the order line, naming the order and the field; the cuts that a file's
// layout states are made on purpose and never refuse.

namespace suppliers {

/// The text converted for the makers' DOS programs, trimmed; a character that code page 850 lacks becomes its closest
/// letter or a blank, a control character a blank.
QByteArray changeCodePage(const QString& text);

/// The value times 100, rounded half away from zero, without its sign.
qint64 hundredths(const Decimal& value);

/// One record, field by field, in the program's own code page unless a field says otherwise. A text's letters beyond
/// it become their closest ones and its control characters blanks, so that widths are bytes and no line break gets in.
class FixedRecord {
 public:
  /// The order whose line the record belongs to, named when a value does not fit.
  explicit FixedRecord(qint64 order) : order_(order) {}

  /// Left-aligned, filled with blanks, cut to the width.
  FixedRecord& cut(const QString& text, int width);
  /// Bytes already in their code page, left-aligned, filled with blanks, cut to the width.
  FixedRecord& cutBytes(const QByteArray& bytes, int width);
  /// Left-aligned and filled with blanks; refuses a value that is wider.
  FixedRecord& left(const QString& field, const QString& text, int width);
  /// Right-aligned and filled with the given character; refuses a value that is wider.
  FixedRecord& right(const QString& field, const QString& text, int width, char fill = ' ');
  FixedRecord& number(const QString& field, qint64 value, int width, char fill = ' ') {
    return right(field, QString::number(value), width, fill);
  }
  FixedRecord& blanks(int width) { return cut({}, width); }
  FixedRecord& fixed(const QString& text) { return cut(text, int(text.size())); }

  const QByteArray& bytes() const { return bytes_; }
  qint64 size() const { return bytes_.size(); }

 private:
  [[noreturn]] void tooWide(const QString& field, const QString& text, int width) const;

  qint64 order_;
  QByteArray bytes_;
};

/// The fields of one lens of an order line: `field("glascode")` is `rglascode` or `lglascode`.
struct LensSide {
  const Row<Bestell>& line;
  bool right;

  Value field(const QString& name) const { return line.value((right ? "r" : "l") + name); }
  QString text(const QString& name) const { return field(name).toText(); }
  Decimal decimal(const QString& name) const { return field(name).toDecimal(); }
  qint64 whole(const QString& name) const { return field(name).toDecimal().toInt(); }
  bool ordered() const { return field("glas").toBool(); }
};

}  // namespace suppliers
