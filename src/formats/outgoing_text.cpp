#include "formats/outgoing_text.h"

#include <QRegularExpression>

#include "core/text.h"
#include "core/unwritten_texts.h"

namespace {

QString single(char32_t code) { return QString::fromUcs4(&code, 1); }

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

/// Whether a spreadsheet runs the text as a formula: a number such as "-12,50" it only reads.
bool runsAsFormula(const QString& text) {
  static const QRegularExpression number(R"(^[+-]?[0-9]+([.,][0-9]+)*$)");
  return !text.isEmpty() && QStringView(u"=+-@").contains(text.front()) && !number.match(text).hasMatch();
}

QString withoutFormula(QString text, Formulas formulas) {
  if (formulas == Formulas::AsText && runsAsFormula(text)) text.prepend('\'');
  return text;
}

/// The text after the steps before the formula.
QString encodedText(const QString& text, const OutgoingFormat& format) {
  // Most texts are printable ASCII that every step leaves as it is; a file of many records has thousands of them.
  const bool plain = std::ranges::all_of(text, [&format](QChar character) {
    return character.unicode() >= 0x20 && character.unicode() < 0x7F && pageHas(character.unicode(), format.page) &&
           !format.reserved.contains(character);
  });
  if (plain && (format.removed.isEmpty() || !text.contains(format.removed))) return text;
  // A letter of the page is never made of the parts that a format reserves (a full-width "；" is no separator).
  const auto fits = [&format](char32_t code) {
    return pageHas(code, format.page) && !format.reserved.contains(single(code));
  };
  QString encoded;
  for (const char32_t code : text.normalized(QString::NormalizationForm_C).toUcs4()) {
    if (pageHas(code, format.page)) {
      encoded += single(code);
    } else if (const std::optional<QString> letters = closestLetters(code, fits)) {
      encoded += *letters;
    } else {
      encoded += ' ';
      UnwrittenTexts::lost(text);
    }
  }
  if (!format.removed.isEmpty()) encoded.remove(format.removed);
  QString written;
  for (const QChar character : encoded) {
    if (isControl(character.unicode())) {
      written += ' ';
    } else if (format.reserved.contains(character)) {
      written += format.release.isNull() ? QString(" ") : QString(format.release) + character;
    } else {
      written += character;
    }
  }
  return written;
}

}  // namespace

QString outgoingText(const QString& text, const OutgoingFormat& format) {
  return withoutFormula(encodedText(text, format), format.formulas);
}

QByteArray outgoingBytes(const QString& text, const OutgoingFormat& format) {
  return encodeText(outgoingText(text, format), format.page);
}

QString xmlText(const QString& text) {
  QString written;
  for (const char32_t code : text.normalized(QString::NormalizationForm_C).toUcs4()) {
    if (code == 0xFFFE || code == 0xFFFF) continue;
    switch (code) {
      case '&': written += "&amp;"; break;
      case '<': written += "&lt;"; break;
      case '>': written += "&gt;"; break;
      case '"': written += "&quot;"; break;
      default: written += isControl(code) ? QString(" ") : single(code);
    }
  }
  return written;
}
