#pragma once

#include <QString>

/// A file or folder of the source tree, such as "tests/standins/card_reader.py".
QString sourcePath(const QString& relative);

/// Whether anything stands at the path, a folder, a link or what else is refused as a file among them.
bool hasAnythingAt(const QString& path);

class QByteArray;
/// Appends to the file at the path, made with its folders where missing, through the folder that holds it.
void appendAt(const QString& path, const QByteArray& content);
