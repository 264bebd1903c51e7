/*
 * Tests the form of insurance and partner numbers, IBANs and e-mail addresses, and the check
 * digits where a number carries them. A check answers with a bool, or with a German sentence that
 * is empty when nothing is wrong. Only the mail check reads the shared settings; the others depend
 * on their arguments alone.
 */
#include "core/checks.h"

#include "core/settings.h"
#include "core/text.h"

namespace {

// Compares with '0' and '9' because QChar::isDigit would also take the digits of other scripts.
bool hasDigits(const QString& text, int count) {
  return text.size() == count && std::ranges::all_of(text, [](QChar digit) { return digit >= '0' && digit <= '9'; });
}

}  // namespace

bool CheckSVNumber(QDate birth, const QString& number) {
  constexpr std::array weights{3, 7, 9, 0, 5, 8, 4, 2, 1, 6};
  const QString digits = number.trimmed() + birth.toString("ddMMyy");
  // A valid date adds six digits, so the number itself must have four. Without the date test, ten
  // typed digits would pass with an empty date.
  if (!birth.isValid() || !hasDigits(digits, weights.size()) || digits.startsWith('0')) return false;
  // The check digit itself has weight 0. For 1237 and 01.01.1980 the sum is 3+14+27+0+0+8+0+2+8+0
  // = 62, and 62 % 11 = 7 is the fourth digit. A remainder of 10 matches no digit.
  int sum = 0;
  for (size_t place = 0; place < weights.size(); ++place) sum += weights[place] * digits[place].digitValue();
  return sum % 11 == digits[3].digitValue();
}

QString svNumberText(const QString& number, QDate birth, const QString& birthText) {
  const QString serial = number.trimmed();
  if (!hasDigits(serial, 4)) return serial;
  if (birth.isValid()) return serial + ' ' + birth.toString("ddMMyy");
  const QString text = birthText.trimmed();
  // Copies the parts without asking whether they form a date: "00.00.1950" gives "000050".
  static const QRegularExpression written(R"(\A(\d\d)\.(\d\d)\.\d\d(\d\d)\z)");
  const auto parts = written.match(text);
  return parts.hasMatch() ? serial + ' ' + parts.captured(1) + parts.captured(2) + parts.captured(3) : serial;
}

bool CheckVpNr(const QString& number) { return hasDigits(number.trimmed(), 6) && number.toInt() != 0; }

QString contractPartnerFault(const QString& number) {
  const QString digits = number.trimmed();
  if (!digits.isEmpty() && hasDigits(digits, int(digits.size())) && digits.toLongLong() != 0) return {};
  if (digits.isEmpty()) return "Die Vertragspartnernummer fehlt.";
  return QString(
             "Die Vertragspartnernummer „%1“ besteht nicht nur aus Ziffern oder ist 0; sie wird als Zahl "
             "abgerechnet.")
      .arg(digits);
}

bool CheckEmail() { return emailSetupFault().isEmpty(); }

// Collects the faults, one to a line, instead of stopping at the first.
QString emailSetupFault() {
  QStringList missing;
  if (isBlank(oSettings.email)) {
    missing << "Die E-Mail-Adresse der Filiale fehlt; sie ist der Absender (Firmendaten und Programmeinstellungen, "
               "Seite „Firmendaten“, Feld „E-Mail“).";
  } else if (!isEmailAddress(oSettings.email)) {
    missing << QString(
                   "Email Adresse falsch: Die Absenderadresse der Filiale „%1“ ist keine gültige E-Mail-Adresse "
                   "(Firmendaten und Programmeinstellungen, Seite „Firmendaten“, Feld „E-Mail“).")
                   .arg(oSettings.email.trimmed());
  }
  if (isBlank(oSettings.Pop3Server) && oSettings.useOutlookForMail != 1) {
    missing << "Der Postausgangsserver fehlt (Firmendaten und Programmeinstellungen, Seite „E-Mail und SMS“).";
  }
  return missing.join('\n');
}

QString ibanFault(const QString& iban) {
  const QString compact = iban.simplified().remove(' ').toUpper();
  static const QRegularExpression form(R"(\A[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}\z)");
  if (!form.match(compact).hasMatch())
    return "Eine IBAN beginnt mit dem Länderkennzeichen und zwei Prüfziffern und hat 15 bis 34 Zeichen, nur "
           "Buchstaben und Ziffern.";
  // The country and the check digits go to the end, every letter becomes two digits (A is 10), and the number that
  // this spells leaves 1 when divided by 97; taken a digit at a time, it never grows beyond an int.
  int rest = 0;
  for (const QChar character : compact.mid(4) + compact.left(4)) {
    // The form has left only A to Z and 0 to 9, so a letter gives 10 to 35 and moves the rest two
    // places: 5 followed by B makes 511, which leaves 26.
    const int value = character.isDigit() ? character.digitValue() : character.unicode() - 'A' + 10;
    rest = (value >= 10 ? rest * 100 : rest * 10) + value;
    rest %= 97;
  }
  return rest == 1 ? QString() : "Ihre Prüfziffern stimmen nicht; vielleicht ist sie verschrieben.";
}

bool isEmailAddress(const QString& text) {
  // The host needs a dot, so "a@b" fails. Commas, semicolons and angle brackets are barred, which
  // keeps out lists and addresses with a display name.
  static const QRegularExpression address(R"(\A[^\s@<>,;"]+@[^\s@<>,;".]+(\.[^\s@<>,;".]+)+\z)");
  return address.match(text.trimmed()).hasMatch();
}
