/*
 * Completes typed dioptres in two ways. onDioptreStep works on numbers: it splits off the
 * hundredths, looks up the step they stand for and puts the sign back. chrformat works on text: it
 * sets the separator, shifts numbers that are too large, and then fills in zeros, decimals and
 * sign in an order where later steps rely on earlier ones.
 */
#include "core/dioptres.h"

#include "core/numbers.h"
#include "core/text.h"

namespace {

constexpr int offStep = -1;

/// The hundredths that a fraction, given in hundredths, stands for.
int steppedFraction(int fraction, DioptreStep step) {
  switch (step) {
    case DioptreStep::Quarter:
      // 1.2 has the fraction 20 and becomes 1.25; 1.3 has 30 and fits nothing.
      if (fraction >= 20 && fraction <= 25) return 25;
      if (fraction >= 70 && fraction <= 75) return 75;
      return fraction == 0 || fraction == 50 ? fraction : offStep;
    case DioptreStep::Eighth: {
      // Indexed by the first decimal: 1.3 and 1.37 both give 37, while 4 and 9 begin no eighth.
      constexpr int byFirstDigit[] = {0, 12, 25, 37, offStep, 50, 62, 75, 87, offStep};
      return byFirstDigit[fraction / 10];
    }
    // Cuts the second decimal instead of rounding: 1.29 becomes 1.20.
    case DioptreStep::Tenth: return fraction / 10 * 10;
  }
  return fraction;
}

}  // namespace

std::optional<Decimal> onDioptreStep(Decimal value, DioptreStep step) {
  // The absolute value keeps the remainder positive, so -1.2 is looked up as 20 and returns as
  // -1.25.
  const qint64 hundredths = (value.abs().rounded() * 100).toInt();
  const int fraction = steppedFraction(int(hundredths % 100), step);
  if (fraction == offStep) return std::nullopt;
  return (Decimal(hundredths / 100) + Decimal(fraction) / 100) * value.sign();
}

QString chrformat(const QString& tcValue, Decimal tnMax, Decimal tnDivident, bool tlPlus, bool tldpt) {
  const QChar separator = decimalSeparator();
  QString text = tcValue.trimmed().replace(',', separator).replace('.', separator);
  // Two divisions at most; a number still above the limit then stays.
  for (int pass = 0; pass < 2 && leadingNumber(text) > tnMax; ++pass) {
    text = formatNumber(leadingNumber(text) / tnDivident);
  }
  if (text.startsWith(separator)) text.prepend('0');
  if (text.startsWith(QString("-") + separator)) text.insert(1, '0');

  const bool positive = leadingNumber(text) > 0;
  // A text without a number, such as a lone letter, gets no decimals.
  if (!text.contains(separator) && (positive || text.startsWith('0') || text.startsWith('-'))) text += separator;
  if (text.endsWith(separator)) text += "00";
  if (tlPlus && positive && !text.startsWith('+')) text.prepend('+');

  // Looks for the digit directly after the separator, so ",25" is not taken for ",5" and extended
  // again.
  const auto endsInTenth = [&](char digit) { return text.endsWith(QString(separator) + digit); };
  if (tldpt && (endsInTenth('2') || endsInTenth('7'))) text += '5';
  if (tldpt && endsInTenth('5')) text += '0';
  return padded(text, 10);
}

QString dioptreStepText(DioptreStep step) {
  switch (step) {
    case DioptreStep::Quarter: return "in Schritten von 0,25";
    case DioptreStep::Eighth: return "in Schritten von 0,125";
    case DioptreStep::Tenth: return "in Schritten von 0,1";
  }
  return {};
}
