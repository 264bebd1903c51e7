#pragma once

#include <QStringList>

// Files as libraries that share no code with ours read them. A row is one text with "|" between its values: numbers in
// their shortest form ("12.5"), dates as "24.12.2026", logicals as "T" and "F". The first row holds the headings.

/// The records that are not deleted.
QStringList dbaseLines(const QString& path);
/// All records in stored order, each beginning with "*" when it is deleted and " " when not.
QStringList dbaseLinesWithMarks(const QString& path);
/// The rows of all sheets.
QStringList excelLines(const QString& path);
/// The rows of a separated text in Windows-1252 as a spreadsheet shows them when it opens the file with its usual
/// import and German numbers: a text as it stands, a number as a number, a formula as what it computes.
QStringList spreadsheetLines(const QString& path, QChar separator);

/// What a Python script prints. A script that fails fails the test.
QString runPython(const QString& script, const QStringList& arguments = {});
