/*
 * Reads and writes records of separated values. Parsing moves one view forward through the text:
 * each helper takes its part from the front and leaves the rest for the next. Writing joins the
 * values of a record and quotes them as the chosen mode asks.
 */
#include "formats/separated_text.h"

#include "core/text.h"

namespace {

bool isLineBreak(QChar c) { return c == '\r' || c == '\n'; }

/// Takes the quoted part that `rest` begins with. A quote that is never closed runs to the end of the text.
QString takeQuoted(QStringView& rest) {
  QString value;
  // Each turn takes one quoted stretch. A quote right after the closing one is a doubled quote:
  // "a""b" gives a, then one quote, then b.
  while (rest.startsWith('"')) {
    const qsizetype closing = rest.indexOf('"', 1);
    if (closing < 0) return value + std::exchange(rest, {}).mid(1).toString();
    value += rest.mid(1, closing - 1);
    rest = rest.mid(closing + 1);
    if (rest.startsWith('"')) value += '"';
  }
  return value;
}

QString takeValue(QStringView& rest, QChar separator) {
  // Text between a closing quote and the separator is kept: "a"b gives ab.
  QString value = takeQuoted(rest);
  qsizetype length = 0;
  while (length < rest.size() && rest[length] != separator && !isLineBreak(rest[length])) ++length;
  value += rest.left(length);
  rest = rest.mid(length);
  return value;
}

QString written(QString value, QChar separator, Quoting quoting) {
  if (quoting == Quoting::Never) return withControlsAsBlanks(value).replace(separator, ' ');
  const auto needsQuotes = [separator](QChar c) { return c == separator || c == '"' || isLineBreak(c); };
  if (quoting == Quoting::WhereNeeded && std::none_of(value.cbegin(), value.cend(), needsQuotes)) return value;
  return '"' + value.replace('"', "\"\"") + '"';
}

}  // namespace

QList<QStringList> parseSeparated(const QString& text, QChar separator) {
  QStringView rest = text;
  if (rest.startsWith(QChar::ByteOrderMark)) rest = rest.mid(1);
  QList<QStringList> records;
  while (!rest.isEmpty()) {
    // The LF of a CR LF lands here as well and is passed over like an empty line.
    if (isLineBreak(rest.front())) {
      rest = rest.mid(1);
      continue;
    }
    QStringList values{takeValue(rest, separator)};
    while (rest.startsWith(separator)) {
      // A separator promises another value, so a line "a;" gives two, the second one empty.
      rest = rest.mid(1);
      values << takeValue(rest, separator);
    }
    records << values;
  }
  return records;
}

QString separatedLine(const QStringList& values, QChar separator, Quoting quoting) {
  // A lone empty value is quoted, since a reader skips an empty line.
  if (values.size() == 1 && values.front().isEmpty() && quoting != Quoting::Never) return "\"\"\r\n";
  QStringList parts;
  for (const QString& value : values) parts << written(value, separator, quoting);
  return parts.join(separator) + "\r\n";
}

QString separatedText(const QList<QStringList>& records, QChar separator, Quoting quoting) {
  QString text;
  for (const QStringList& values : records) text += separatedLine(values, separator, quoting);
  return text;
}
