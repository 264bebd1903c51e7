#pragma once

#include <QStringList>

// Text with one record on each line and a separator between the values (CSV).

/// The records of a text. A value in double quotes may hold separators, line breaks and doubled quotes. Lines end with
/// CR LF, LF or CR; empty lines and a leading byte order mark are skipped.
QList<QStringList> parseSeparated(const QString& text, QChar separator = ';');

enum class Quoting {
  /// Only values that hold a separator, a quote or a line break.
  WhereNeeded,
  Always,
  /// For readers that know no quotes: a separator or line break within a value becomes a blank.
  Never,
};

/// One record with its closing CR LF. A record of one empty value is written as "", so that it is not read as an
/// empty line, except with `Quoting::Never`.
QString separatedLine(const QStringList& values, QChar separator = ';', Quoting quoting = Quoting::WhereNeeded);
QString separatedText(const QList<QStringList>& records, QChar separator = ';', Quoting quoting = Quoting::WhereNeeded);
