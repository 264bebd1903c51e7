#pragma once

#include <QString>

#include "core/folder.h"

/// A file or folder of the source tree, such as "tests/standins/card_reader.py".
QString sourcePath(const QString& relative);

/// Whether anything stands at the path, a folder, a link or what else is refused as a file among them.
bool hasAnythingAt(const QString& path);

class IniFile;
/// The INI file at the path, in the folder that holds it, made with its folders where missing (else Error).
IniFile iniFileAt(const QString& path);

class QByteArray;
/// Appends to the file at the path, made with its folders where missing, through the folder that holds it.
void appendAt(const QString& path, const QByteArray& content);
/// The file at the path: the folder that holds it, made with its folders where missing, and its name there, for a
/// reader or writer that takes a file by its folder.
Folder::Entry fileAt(const QString& path);
/// The path of a file in its folder, for what reads it back by its path.
inline QString pathOf(const Folder::Entry& file) { return file.folder.pathOf(file.name); }
/// What stands at a path where a file should be, when that is no file, as `Folder::notAFile` tells it of a name; empty
/// for a file.
QString notAFile(const QString& path);
