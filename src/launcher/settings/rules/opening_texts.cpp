/*
 * Joins the two times of a half day into one text and splits such a text again.
 */
#include "launcher/settings/rules/opening_texts.h"

#include <QRegularExpression>

namespace launcher {

QString halfDayText(const QString& from, const QString& to) {
  if (from.trimmed().isEmpty() && to.trimmed().isEmpty()) return {};
  return from.trimmed() + " - " + to.trimmed();
}

std::pair<QString, QString> halfDayTimes(const QString& text) {
  // Either time may be missing: "08.00 - " gives "08.00" and an empty text.
  static const QRegularExpression form(R"(^\s*(\d\d\.\d\d)?\s*-\s*(\d\d\.\d\d)?\s*$)");
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return {};
  return {match.captured(1), match.captured(2)};
}

}  // namespace launcher
