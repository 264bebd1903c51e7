/*
 * Turns texts into bar codes in two steps: an encoder per code checks the text and yields a string
 * of ones and zeros, and `barcodeImage` draws such a string. The encoders look up element widths
 * in tables and expand them through `modulesOf`. A refused text gives an empty string, which in
 * turn gives a null image.
 */
#include "reports/barcodes.h"

#include "core/text.h"

namespace {

/// The widths of bar, gap, bar ... as modules.
QString modulesOf(const QString& widths, bool beginsWithBar) {
  // Bars and gaps alternate, so the widths need no colours of their own: "3211" beginning with a
  // gap becomes 0001101, beginning with a bar 1110010.
  QString modules;
  bool bar = beginsWithBar;
  for (const QChar width : widths) {
    modules += QString(width.digitValue(), bar ? '1' : '0');
    bar = !bar;
  }
  return modules;
}

// Expects at least twelve digits and weighs them 1, 3, 1, 3 and so on. For 123456789012 the sum is
// 26 + 3 * 22 = 92, which gives 8. The outer remainder turns a 10 into 0.
QChar ean13CheckDigit(const QString& digits) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += digits[i].digitValue() * (i % 2 ? 3 : 1);
  return QChar('0' + (10 - sum % 10) % 10);
}

// The index is the symbol's value, and the decimal digits are the widths from the first bar on.
// The last entry, the stop symbol, has a seventh element, its closing bar.
constexpr std::array<int, 107> code128Widths{
    212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212, 112232, 122132,
    122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131, 311222, 321122, 321221, 312212,
    322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321, 112313, 132113, 132311, 211313, 231113, 231311,
    112133, 112331, 132131, 113123, 113321, 133121, 313121, 211331, 231131, 213113, 213311, 213131, 311123, 311321,
    331121, 312113, 312311, 332111, 314111, 221411, 431111, 111224, 111422, 121124, 121421, 141122, 141221, 112214,
    112412, 122114, 122411, 142112, 142211, 241211, 221114, 413111, 241112, 134111, 111242, 121142, 121241, 114212,
    124112, 124211, 411212, 421112, 421211, 212141, 214121, 412121, 111143, 111341, 131141, 114113, 114311, 411113,
    411311, 113141, 114131, 311141, 411131, 211412, 211214, 211232, 2331112};

/// The symbols for a text, from the start symbol on, in code set B for letters and C for pairs of digits.
std::vector<int> code128Symbols(const QString& text) {
  constexpr int toC = 99, toB = 100, startB = 104, startC = 105;
  std::vector<int> symbols;
  bool inPairs = false;
  for (qsizetype at = 0; at < text.size();) {
    qsizetype digits = 0;
    while (at + digits < text.size() && text[at + digits].isDigit()) ++digits;
    // A change of set costs a symbol, so pairs start only at an even run of four or more digits.
    // An odd run first spends one digit in set B: "12345" becomes 104, 17, 99, 23, 45. Once in
    // pairs, two remaining digits are enough to stay.
    const bool pair = inPairs ? digits >= 2 : digits >= 4 && digits % 2 == 0;
    if (symbols.empty()) {
      symbols.push_back(pair ? startC : startB);
    } else if (pair != inPairs) {
      symbols.push_back(pair ? toC : toB);
    }
    inPairs = pair;
    // In set B the value is the distance from the blank, 0 to 94 for the characters that
    // `code128Modules` lets through.
    symbols.push_back(pair ? text.mid(at, 2).toInt() : text[at].unicode() - ' ');
    at += pair ? 2 : 1;
  }
  return symbols;
}

/// Narrow 1 and wide 3 modules of each digit's five elements.
constexpr std::array<const char*, 10> interleavedWidths{"11331", "31113", "13113", "33111", "11313",
                                                        "31311", "13311", "11133", "31131", "13131"};

}  // namespace

QString interleaved25Modules(const QString& digits) {
  if (digits.isEmpty() || digits.size() % 2 != 0 || digitsOf(digits) != digits) return {};
  QString widths = "1111";
  for (qsizetype at = 0; at < digits.size(); at += 2) {
    const char* bars = interleavedWidths[digits[at].digitValue()];
    const char* gaps = interleavedWidths[digits[at + 1].digitValue()];
    // The first digit of a pair lies in the bars, the second in the gaps between them: 1 and 2
    // give "3113111133". That is why the number of digits must be even.
    for (int i = 0; i < 5; ++i) widths += QString("%1%2").arg(bars[i]).arg(gaps[i]);
  }
  return modulesOf(widths + "311", true);
}

QString ean13Modules(const QString& text) {
  if (text.isEmpty() || text.size() > 13 || digitsOf(text) != text) return {};
  QString digits = text.rightJustified(12, '0');
  // Thirteen digits keep their own last digit, which the next line compares.
  if (digits.size() == 12) digits += ean13CheckDigit(digits);
  if (digits[12] != ean13CheckDigit(digits)) return {};

  constexpr std::array widths{"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
  // The first digit has no bars of its own: it tells which of the next six are mirrored.
  constexpr std::array mirrored{"000000", "001011", "001101", "001110", "010011",
                                "011001", "011100", "010101", "010110", "011010"};
  QString modules = "101";
  for (int i = 1; i <= 12; ++i) {
    QString pattern = widths[digits[i].digitValue()];
    // The left half begins with gaps, the right half with bars. A leading 4 selects "010011", so
    // the second, fifth and sixth of the left digits are mirrored.
    if (i <= 6 && mirrored[digits[0].digitValue()][i - 1] == '1') std::reverse(pattern.begin(), pattern.end());
    modules += modulesOf(pattern, i > 6);
    if (i == 6) modules += "01010";
  }
  return modules + "101";
}

QString code128Modules(const QString& text) {
  const auto printable = [](QChar c) { return c >= ' ' && c <= '~'; };
  if (text.isEmpty() || !std::all_of(text.begin(), text.end(), printable)) return {};

  std::vector<int> symbols = code128Symbols(text);
  // The start symbol counts once and each later one times its position. "A" gives 104 + 1 * 33 =
  // 137, so the check symbol is 34.
  size_t check = symbols[0];
  for (size_t i = 1; i < symbols.size(); ++i) check += i * symbols[i];
  symbols.push_back(int(check % 103));
  symbols.push_back(int(code128Widths.size()) - 1);

  QString modules;
  for (const int symbol : symbols) modules += modulesOf(QString::number(code128Widths[symbol]), true);
  return modules;
}

QImage barcodeImage(const QString& modules) {
  if (modules.isEmpty()) return {};
  // Several dots for a module keep the edges sharp where a viewer smooths pictures.
  constexpr int dots = 8, quiet = 10, height = 48, above = 4;
  // The 95 modules of an EAN-13 give (95 + 20) * 8 = 920 dots in width.
  QImage image(int(modules.size() + 2 * quiet) * dots, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int i = 0; i < modules.size(); ++i) {
    if (modules[i] == '1') painter.fillRect((quiet + i) * dots, above, dots, height, Qt::black);
  }
  painter.end();
  // One bit a dot: a sheet of a thousand labels keeps a thousand of them.
  return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}
