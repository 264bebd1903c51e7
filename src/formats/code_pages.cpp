#include "formats/code_pages.h"

#include "core/files.h"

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

}  // namespace

QByteArray encodeText(const QString& text, CodePage page) {
  if (page == CodePage::Windows1252) return toWindows1252(text);
  QByteArray bytes;
  for (const QChar c : text) {
    if (c.unicode() < asciiSize) {
      bytes += c.toLatin1();
    } else {
      const qsizetype position = upperHalf(page).indexOf(c);
      bytes += position < 0 ? '?' : char(asciiSize + position);
    }
  }
  return bytes;
}

QString decodeText(const QByteArray& bytes, CodePage page) {
  if (page == CodePage::Windows1252) return fromWindows1252(bytes);
  QString text;
  for (const quint8 byte : bytes) text += byte < asciiSize ? QChar(byte) : upperHalf(page)[byte - asciiSize];
  return text;
}
