#include "core/checks.h"

#include "core/settings.h"
#include "core/text.h"

namespace {

bool hasDigits(const QString& text, int count) {
  return text.size() == count && std::ranges::all_of(text, [](QChar digit) { return digit >= '0' && digit <= '9'; });
}

}  // namespace

bool CheckSVNumber(QDate birth, const QString& number) {
  constexpr std::array weights{3, 7, 9, 0, 5, 8, 4, 2, 1, 6};
  const QString digits = number.trimmed() + birth.toString("ddMMyy");
  if (!birth.isValid() || !hasDigits(digits, weights.size()) || digits.startsWith('0')) return false;
  int sum = 0;
  for (size_t place = 0; place < weights.size(); ++place) sum += weights[place] * digits[place].digitValue();
  return sum % 11 == digits[3].digitValue();
}

QString svNumberText(const QString& number, QDate birth, const QString& birthText) {
  const QString serial = number.trimmed();
  if (!hasDigits(serial, 4)) return serial;
  if (birth.isValid()) return serial + ' ' + birth.toString("ddMMyy");
  const QString text = birthText.trimmed();
  static const QRegularExpression written(R"(\A(\d\d)\.(\d\d)\.\d\d(\d\d)\z)");
  const auto parts = written.match(text);
  return parts.hasMatch() ? serial + ' ' + parts.captured(1) + parts.captured(2) + parts.captured(3) : serial;
}

bool CheckVpNr(const QString& number) { return hasDigits(number.trimmed(), 6) && number.toInt() != 0; }

bool CheckEmail() {
  return isEmailAddress(oSettings.email) && (!isBlank(oSettings.Pop3Server) || oSettings.useOutlookForMail == 1);
}

bool isEmailAddress(const QString& text) {
  static const QRegularExpression address(R"(\A[^\s@<>,;"]+@[^\s@<>,;".]+(\.[^\s@<>,;".]+)+\z)");
  return address.match(text.trimmed()).hasMatch();
}
