#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/file_lock.h"
#include "core/folder.h"
#include "core/held_file.h"
#include "core/windows_text.h"

class QFile;

// Whole files by their paths, for the tests, and the names of files. The program reaches every file by the folder
// that holds it (core/shop_folders.h, core/folder.h), or where the user, a setting or a stored row names it by
// `chosenFile`; scripts/check-layers refuses the path functions here in program code. The program asks a folder for the
// room on its disk and words a full one by it (`Folder::hasRoomFor`, `Folder::diskFullMessage`).
//
// Each path function is a `Folder`, the one implementation of the shop's rule for files: the path names the folder
// that holds the file (`Folder::entryAt`), which does the rest. Below the shop's folders the way to it is walked by
// folder handles from the shop's folder, no link followed; a link on the way or in the file's place throws Error,
// naming it; a ".." goes back to the folder that the walk came from, never above the shop's folder.

// A FIFO, a device or a socket in a file's place is never waited on or read without end: it is refused, naming it, as
// is below the shop's folders a file with a second name (a hard link, which may be one outside), for reading and for
// writing in place. A writer that replaces the file whole replaces such a name like a link.

// Every whole file is read in pieces up to the bound of its kind (`FileBound`); a larger one throws Error, naming it
// and its size.

QByteArray readFile(const QString& path, qint64 bound = FileBound::any);
/// The file's content; none where no file stands at the path (or no folder on the way). What is refused there throws
/// Error, as `readFile` does.
std::optional<QByteArray> readFileIfThere(const QString& path, qint64 bound = FileBound::any);
/// Whether a file of its own stands at the path: no folder, FIFO or device, and below the shop's folders no link in
/// its place or on the way.
bool hasFileAt(const QString& path);
/// Opens the file to read it and hands it to `file` opened. False when it is missing, a folder or cannot be opened; a
/// link in its place or on the way to it below the shop's folders, and what is no file of its own, throw Error.
bool openToRead(QFile& file, const QString& path);
/// Replaces the file whole or not at all, and makes its folders: the old file stays until every byte of the new one is
/// on the disk. Below the shop's folders a link in its place is replaced, never followed; elsewhere a port or device
/// (no regular file) is written to directly, every byte checked.
void writeFileWhole(const QString& path, const QByteArray& content);
/// The same with these rights, which the file has from the moment it takes its name.
void writeFileWhole(const QString& path, const QByteArray& content, QFileDevice::Permissions rights);
/// Replaces the target whole or not at all, and makes its folders. A source larger than the bound is refused.
void copyFile(const QString& source, const QString& target, qint64 bound = FileBound::any);
void makeFolder(const QString& path);
/// Removes the file, or a link in its place; false when nothing was removed.
bool removeFile(const QString& path);
/// Gives the file the other name in its folder, replacing a file or link there in one step. Empty when done, else
/// why not.
QString renameFile(const QString& from, const QString& to);

/// A name from data as the name of one file: without separators, "..", bidirectional controls and what else Windows
/// forbids, and a device's name (CON, NUL.pdf) with "_" after its stem. Never empty.
QString safeFileName(const QString& name);
/// Why a file's name that comes in (an attachment's, an export's, a copy's) is refused, empty where it is taken as it
/// stands: it is never trimmed or changed, since another name is another file. Refused are a name that ends with a
/// blank or a dot (which Windows drops), a device's name (CON, NUL.pdf, COM1, …), and a control or bidirectional
/// character (U+202E shows "Rechnung\u202Efdp.exe" as "Rechnungexe.pdf"), each with the name shown escaped.
QString fileNameRefusal(const QString& name);
