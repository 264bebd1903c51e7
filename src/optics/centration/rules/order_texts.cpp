#include "optics/centration/rules/order_texts.h"

#include "core/numbers.h"

namespace optics {

DiameterText readDiameterText(QString text) {
  DiameterText read;
  read.elliptic = text.contains('E');
  // The letter goes before the numbers are read, so that "65/70E" keeps its decentration.
  text = text.remove('/').remove('E').trimmed();
  read.diameter = int(leadingNumber(text.left(2)).toInt());
  const int second = int(leadingNumber(text.right(2)).toInt());
  read.decentration = std::max(second - read.diameter, 0);
  return read;
}

Boxing readBoxing(const QString& text) {
  const auto number = [&](int from) { return leadingNumber(QStringView(text).mid(from, 2)).toDouble(); };
  return {number(0), number(3), text.trimmed().size() > 5 ? number(6) : 14};
}

}  // namespace optics
