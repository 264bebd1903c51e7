/*
 * Converts between Unicode text and Windows-1252 bytes, with line breaks changed on the way.
 * Characters without a byte go through closestLetters(), and what that cannot spell becomes a
 * blank and is reported to UnwrittenTexts.
 */
#include "core/windows_text.h"

#include <QStringDecoder>

#include "core/text.h"
#include "core/unwritten_texts.h"

namespace {

/// The characters of the bytes 0x80 to 0x9F. The five unassigned ones stand for themselves, so every byte survives.
constexpr QStringView upperControls = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
// The position in the table is the byte less 0x80, so a missing character would shift all that
// follow.
static_assert(upperControls.size() == 32);

}  // namespace

int windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return int(code);
  // The cast below would cut a larger code to 16 bits and make U+120AC look like the euro sign,
  // U+20AC.
  if (code > 0xFFFF) return -1;
  const qsizetype at = upperControls.indexOf(QChar(char16_t(code)));
  return at < 0 ? -1 : int(0x80 + at);
}

QByteArray toWindows1252(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  const auto has = [](char32_t code) { return windows1252Byte(code) >= 0; };
  // Composing first lets "u" with separate dots find the byte of "ü"; whole code points make an
  // emoji one blank, not two.
  for (const char32_t code : text.toString().normalized(QString::NormalizationForm_C).toUcs4()) {
    if (const int byte = windows1252Byte(code); byte >= 0) {
      bytes += char(byte);
      continue;
    }
    const std::optional<QString> letters = closestLetters(code, has);
    if (!letters) {
      bytes += ' ';
      UnwrittenTexts::lost(text.toString());
    }
    // closestLetters() returns only letters that `has` accepted, so none gives -1 here. A lone
    // accent adds nothing.
    for (const char32_t letter : letters.value_or(QString()).toUcs4()) bytes += char(windows1252Byte(letter));
  }
  return bytes;
}

QString fromWindows1252(const QByteArray& bytes) {
  // Latin-1 gives each byte the code point of the same number; only 0x80 to 0x9F then need the
  // table.
  QString text = QString::fromLatin1(bytes.constData(), bytes.size());
  for (QChar& character : text) {
    if (character.unicode() >= 0x80 && character.unicode() < 0xA0)
      character = upperControls[character.unicode() - 0x80];
  }
  return text;
}

// Going through LF first keeps an existing CR LF from becoming CR CR LF.
QString withWindowsLineBreaks(QString text) { return withUnixLineBreaks(std::move(text)).replace('\n', "\r\n"); }

QByteArray toWindowsText(const QString& text) { return toWindows1252(withWindowsLineBreaks(text)); }

QString fromWindowsText(const QByteArray& bytes) {
  // UTF-8 without a byte order mark is not recognised and is read as Windows-1252.
  const auto marked = QStringConverter::encodingForData(bytes);
  return withUnixLineBreaks(marked ? QString(QStringDecoder(*marked).decode(bytes)) : fromWindows1252(bytes));
}
