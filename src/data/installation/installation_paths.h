#pragma once

#include <QStringList>

// How the installer compares the folders of installations and names them in what it reports.

namespace installation {

bool isFolder(const QString& path);
/// Whether the two paths name the same folder or file, as their text says.
bool samePath(const QString& one, const QString& other);
/// Whether the path is one of the folders or lies below one of them, as their text says.
bool liesBelow(const QString& path, const QStringList& folders);
void requireFolder(const QString& folder);

/// A name as a report shows it, in one line: a control character in it, a line break above all, is shown by its
/// code, so that no name of a folder can make a line of its own.
QString inOneLine(const QString& name);
/// The paths in one line, in the form of the system's own.
QString inNativeForm(const QStringList& paths);

}  // namespace installation
