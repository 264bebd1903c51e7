#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The text of a file for other programs of the shop, which read and write Windows-1252 with CR LF.

/// The byte of a character in Windows-1252, or -1.
int windows1252Byte(char32_t code);
/// The composed text (NFC); a character that the code page lacks becomes its closest letters ("ł" gives "l"), or a
/// blank when it has none (an emoji).
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(const QByteArray& bytes);
/// Every line break becomes CR LF.
QString withWindowsLineBreaks(QString text);
/// A text file as other programs expect it: Windows-1252 with CR LF.
QByteArray toWindowsText(const QString& text);
/// Windows-1252 unless a byte order mark says otherwise; line breaks become LF.
QString fromWindowsText(const QByteArray& bytes);
