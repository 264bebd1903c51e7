#include "formats/outgoing_text.h"

namespace {

QString single(char32_t code) { return QString::fromUcs4(&code, 1); }

bool pageHas(char32_t code, CodePage page) {
  const QString character = single(code);
  return decodeText(encodeText(character, page), page) == character;
}

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

/// Letters without a decomposition whose closest letter is plain nonetheless.
char32_t plainLetter(char32_t code) {
  static const std::pair<char32_t, char32_t> letters[] = {
      {U'ł', U'l'}, {U'Ł', U'L'}, {U'đ', U'd'}, {U'Đ', U'D'}, {U'ı', U'i'}, {U'ħ', U'h'}, {U'Ħ', U'H'},
      {U'ŧ', U't'}, {U'Ŧ', U'T'}, {U'ø', U'o'}, {U'Ø', U'O'}, {U'ŀ', U'l'}, {U'Ŀ', U'L'}};
  for (const auto& [letter, plain] : letters) {
    if (letter == code) return plain;
  }
  return code;
}

/// The letters that the character is made of, without its accents; a blank when the page lacks one of them.
QString closest(char32_t code, const OutgoingFormat& format) {
  QString letters;
  for (const char32_t part : single(plainLetter(code)).normalized(QString::NormalizationForm_KD).toUcs4()) {
    if (QChar::category(part) == QChar::Mark_NonSpacing) continue;
    if (isControl(part) || format.reserved.contains(single(part)) || !pageHas(part, format.page)) return " ";
    letters += single(part);
  }
  return letters.isEmpty() ? QString(" ") : letters;
}

}  // namespace

QString outgoingText(const QString& text, const OutgoingFormat& format) {
  QString encoded;
  for (const char32_t code : text.toUcs4())
    encoded += pageHas(code, format.page) ? single(code) : closest(code, format);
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

QByteArray outgoingBytes(const QString& text, const OutgoingFormat& format) {
  return encodeText(outgoingText(text, format), format.page);
}
