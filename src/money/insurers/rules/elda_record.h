#pragma once

#include <QDate>

#include "core/decimal.h"

// One record of the electronic billing file for insurers: 128 characters, fields without separators.

namespace money {

inline constexpr int eldaRecordWidth = 128;

/// The leading digits of a text, leading blanks ignored; empty when it begins with none.
QString leadingDigits(const QString& text);
/// A free text as its records carry it: without its line breaks (CR LF), trimmed, each character one byte.
QString eldaFreeText(const QString& text);

/// Builds a record field by field. A value wider than its field is refused, naming the claim, the record type and the
/// position, so that no field can shift the ones behind it.
class EldaRecord {
 public:
  /// `claim` names the claim in a refusal; empty for the records of the whole file.
  explicit EldaRecord(QString claim = {}) : claim_(std::move(claim)) {}

  /// Trimmed, filled with blanks on the right, cut to the width.
  EldaRecord& text(const QString& value, int width) { return row(value.trimmed(), width); }
  /// The same, untrimmed. A letter beyond Windows-1252 becomes its closest one, a control character a blank, so
  /// that the width is counted in the file's bytes.
  EldaRecord& row(const QString& value, int width);
  /// Rounded to a whole number, zeros on the left; zero and negative values give zeros.
  EldaRecord& number(Decimal value, int width);
  /// The leading digits of a text, as a number.
  EldaRecord& numberOf(const QString& value, int width);
  /// In hundredths, zeros on the left; zero and negative values give zeros.
  EldaRecord& amount(Decimal value, int width);
  /// DDMMYY or DDMMYYYY; zeros for no date.
  EldaRecord& date(const QDate& day, int yearDigits);
  /// A birth date held as "DD.MM.YYYY"; blanks become zeros.
  EldaRecord& textDate(const QString& value, int yearDigits);
  /// "+", "-" or a blank for zero.
  EldaRecord& sign(Decimal value);
  EldaRecord& fixed(const QString& literal);
  EldaRecord& blanks(int width) { return fixed(QString(width, ' ')); }
  /// The rest of the record with blanks.
  EldaRecord& blanksToEnd() { return blanks(eldaRecordWidth - content_.size()); }

  int position() const { return int(content_.size()) + 1; }
  /// The finished record with CR LF; a record of another width in bytes is a programming error.
  QString line() const;

 private:
  EldaRecord& digits(const QString& digits, int width);

  QString claim_;
  QString content_;
};

}  // namespace money
