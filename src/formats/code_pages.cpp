/*
 * Converts text to and from one-byte character sets. Windows-1252 is left to helpers from the
 * core; the two DOS pages share the first 128 codes and take the rest from a table apiece.
 * Decoding indexes that table and encoding searches it, so the order of its characters is the
 * mapping in both directions.
 */
#include "formats/code_pages.h"

#include "core/files.h"
#include "core/text.h"
#include "core/unwritten_texts.h"

namespace {

constexpr int asciiSize = 128;

// The characters of the bytes 128 to 255.
constexpr QStringView upperHalf850 =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒ"
    u"áíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
    u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
constexpr QStringView upperHalf437 =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

QStringView upperHalf(CodePage page) { return page == CodePage::Dos850 ? upperHalf850 : upperHalf437; }

/// The byte of a character of a DOS page, or -1.
int dosByte(char32_t code, CodePage page) {
  if (code < asciiSize) return int(code);
  // A QChar holds 16 bits, so without this the cast below would turn 0x100E9 into 0xE9 and find
  // the byte of "é".
  if (code > 0xFFFF) return -1;
  const qsizetype position = upperHalf(page).indexOf(QChar(char16_t(code)));
  // In page 850 "é" is at position 2 of the table, which gives byte 130.
  return position < 0 ? -1 : int(asciiSize + position);
}

}  // namespace

bool pageHas(char32_t code, CodePage page) {
  return page == CodePage::Windows1252 ? windows1252Byte(code) >= 0 : dosByte(code, page) >= 0;
}

QByteArray encodeText(const QString& text, CodePage page) {
  if (page == CodePage::Windows1252) return toWindows1252(text);
  QByteArray bytes;
  const auto has = [page](char32_t code) { return dosByte(code, page) >= 0; };
  // Whole code points, so that a surrogate pair without a substitute costs one blank, not two.
  for (const char32_t code : text.normalized(QString::NormalizationForm_C).toUcs4()) {
    if (const int byte = dosByte(code, page); byte >= 0) {
      bytes += char(byte);
      continue;
    }
    const std::optional<QString> letters = closestLetters(code, has);
    if (!letters) {
      bytes += ' ';
      UnwrittenTexts::lost(text);
    }
    for (const char32_t letter : letters.value_or(QString()).toUcs4()) bytes += char(dosByte(letter, page));
  }
  return bytes;
}

QString decodeText(const QByteArray& bytes, CodePage page) {
  if (page == CodePage::Windows1252) return fromWindows1252(bytes);
  QString text;
  // As a quint8, a byte above 127 stays positive and gives a table position from 0 to 127.
  for (const quint8 byte : bytes) text += byte < asciiSize ? QChar(byte) : upperHalf(page)[byte - asciiSize];
  return text;
}
