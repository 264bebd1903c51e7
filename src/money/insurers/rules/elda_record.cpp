/*
 * Builds one record from left to right: each call adds a field of fixed width to `content_` and
 * returns the record for chaining. Numbers that are too long are refused while texts are cut, and
 * `line()` finally checks the length of the whole.
 */
#include "money/insurers/rules/elda_record.h"

#include "core/error.h"
#include "core/files.h"
#include "formats/outgoing_text.h"

namespace money {

QString leadingDigits(const QString& text) {
  const QString trimmed = text.trimmed();
  qsizetype end = 0;
  while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9') ++end;
  return trimmed.left(end);
}

QString eldaFreeText(const QString& text) { return outgoingText(text, {.removed = "\r\n"}).trimmed(); }

// Cuts in silence, so it suits texts, not numbers.
EldaRecord& EldaRecord::row(const QString& value, int width) {
  content_ += outgoingText(value, {}).left(width).leftJustified(width, ' ');
  return *this;
}

// A cut number would state another amount, so it is refused, with record type, place and claim. No
// digits at all give zeros.
EldaRecord& EldaRecord::digits(const QString& digits, int width) {
  if (digits.size() > width) {
    const QString where =
        QString("Satzart %1, Stelle %2 (%3 Zeichen)").arg(content_.mid(20, 2)).arg(position()).arg(width);
    throw Refusal(QString("Der Wert %1 passt nicht in die Abrechnungsdatei: %2%3.")
                      .arg(digits, where, claim_.isEmpty() ? QString() : ", " + claim_));
  }
  content_ += digits.rightJustified(width, '0');
  return *this;
}

EldaRecord& EldaRecord::number(Decimal value, int width) {
  if (value.sign() <= 0) return digits({}, width);
  return digits(value.rounded(0).toString(0), width);
}

// Reads up to the first other character: "0123 010180" gives 123, in four places 0123. Leading
// zeros go first, so they cannot cause a refusal.
EldaRecord& EldaRecord::numberOf(const QString& value, int width) {
  QString number = leadingDigits(value);
  while (number.startsWith('0')) number.remove(0, 1);
  return digits(number, width);
}

// In hundredths: 12.50 in 8 places is 00001250. Zero and negative values give zeros; a sign needs
// its own field.
EldaRecord& EldaRecord::amount(Decimal value, int width) {
  if (value.sign() <= 0) return digits({}, width);
  return digits((value.rounded(2) * 100).toString(0), width);
}

EldaRecord& EldaRecord::date(const QDate& day, int yearDigits) {
  if (!day.isValid()) return fixed(QString(4 + yearDigits, '0'));
  const QString year = QString::number(day.year()).rightJustified(4, '0').right(yearDigits);
  return fixed(day.toString("ddMM") + year);
}

// Reads by position, day at 0, month at 3, year at the end of 10 characters: "01.02.1950" with two
// year digits gives 010250. Missing parts become zeros.
EldaRecord& EldaRecord::textDate(const QString& value, int yearDigits) {
  const QString text = outgoingText(value, {}).leftJustified(10, ' ');
  QString result = text.mid(0, 2) + text.mid(3, 2) + text.mid(10 - yearDigits, yearDigits);
  result.replace(' ', '0');
  return fixed(result);
}

EldaRecord& EldaRecord::sign(Decimal value) { return fixed(value.sign() > 0 ? "+" : value.sign() < 0 ? "-" : " "); }

EldaRecord& EldaRecord::fixed(const QString& literal) {
  content_ += literal;
  return *this;
}

// Counts bytes after encoding, because the width holds for the Windows-1252 file.
QString EldaRecord::line() const {
  // A record of ASCII alone has a byte for each character; only other letters need encoding to be counted.
  const bool ascii = std::ranges::all_of(content_, [](QChar character) { return character.unicode() < 0x80; });
  const qsizetype bytes = ascii ? content_.size() : toWindows1252(content_).size();
  if (bytes != eldaRecordWidth)
    throw Error(QString("Ein Satz der Abrechnungsdatei hat %1 statt %2 Zeichen.").arg(bytes).arg(eldaRecordWidth));
  return content_ + "\r\n";
}

}  // namespace money
