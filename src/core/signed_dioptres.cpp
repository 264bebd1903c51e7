/*
 * Completes powers typed without point or sign, once for numbers and once for texts, each by its
 * own rules.
 */
#include "core/signed_dioptres.h"

#include "core/numbers.h"

namespace {

/// With a point and two decimals, for up to four typed characters.
QString completed(QString text) {
  if (text.size() > 4) return text;
  if (!text.contains('.')) {
    // "15" is whole and becomes "15.00"; "22" exceeds 20 and becomes "2.20", and "05" becomes
    // "0.50".
    const bool isWhole = text.size() == 1 || (text.size() == 2 && leadingNumber(text) <= 20 && !text.startsWith('0'));
    text.insert(isWhole ? text.size() : std::max<qsizetype>(1, text.size() - 2), '.');
  }
  if (text.startsWith('.')) text.prepend('0');
  return text.leftJustified(text.indexOf('.') + 3, '0');
}

}  // namespace

Decimal formatdioptrienvalue(Decimal typed, PlusMinus sign) {
  Decimal value = typed;
  if (typed >= 25) {
    // 35 is divided by 10, but 75, a multiple of 25, by 100, as is everything from 100.
    const bool isTenths = typed < 100 && typed == typed.toInt() && typed.toInt() % 10 == 5 && typed.toInt() % 25 != 0;
    value = typed / (isTenths ? 10 : 100);
  }
  return sign == PlusMinus::Plus ? value.abs() : -value.abs();
}

QString formatdioptrienvalue(const QString& typed, PlusMinus sign) {
  QString text = typed.trimmed();
  if (leadingNumber(text) > 0) {
    const bool isPlus = sign == PlusMinus::Plus || text.startsWith('+');
    text = (isPlus ? '+' : '-') + completed(text.remove('+').replace(',', '.'));
  }
  // Quarter steps typed short are rounded out here: "2.20" becomes "2.25". This also reaches texts
  // that were not completed.
  return text.replace(".20", ".25").replace(".70", ".75");
}
