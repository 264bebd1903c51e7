/*
 * Puts date stamps on memos and reads a customer's remark in either of its stored forms: with an
 * old prefix in the text, or with its priority in a column.
 */
#include "customers/notes/rules/memo_texts.h"

#include <QRegularExpression>

#include "core/text.h"

namespace customers {

QString stampedMemo(const QString& memo) {
  return now().toString("dd.MM.yyyy HH:mm:ss") + "\r\r" + (memo.isEmpty() ? memo : memo + '\r');
}

QString withBareStamps(QString memo) {
  static const QRegularExpression stamp(R"((\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)\r\n\r\n)");
  return memo.replace(stamp, "\\1\r\r");
}

Remark remarkOf(const Record& customer, const RemarkFields& fields) {
  const QString text = customer[fields.text];
  // indexOf() gives -1 without a prefix. "X1alt " gives 1, so the text becomes "alt" and the
  // priority 2.
  const qsizetype prefix = QStringList{"X0", "X1", "X2"}.indexOf(text.left(2));
  if (prefix >= 0) return {withoutTrailingBlanks(text.mid(2)), prefix + 1};
  return {text, std::clamp<qint64>(customer[fields.priority], 1, 3)};
}

int remarkLevel(const Record& customer) {
  for (const RemarkFields& fields : remarkFields) {
    if (!isBlank(customer[fields.text])) return int(remarkOf(customer, fields).priority);
  }
  return 0;
}

}  // namespace customers
