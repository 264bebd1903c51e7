#pragma once

#include <QtGlobal>

class QFile;
class QString;
class QByteArray;

/// What a whole file of its kind can hold at most. A whole-file reader takes no more than that, in pieces, and
/// refuses a larger file, naming it and its size: neither the size that the disk tells (a file that takes no room
/// there may claim 64 GB) nor what a file says of itself decides how much memory its reading takes.
namespace FileBound {
/// A settings file (INI), the installation's key, a lock.
constexpr qint64 settings = qint64(8) << 20;
/// A printout's layout, a text template, a picture of the program.
constexpr qint64 layout = qint64(32) << 20;
/// A delivered list or table of rows.
constexpr qint64 list = qint64(64) << 20;
/// A whole file of any other kind: what a device, a supplier or another program hands over, a copy.
constexpr qint64 any = qint64(256) << 20;
/// A supplier's catalogue or another import of many rows, a dBASE table.
constexpr qint64 import = qint64(512) << 20;
/// A ZIP archive, which is read whole to be unpacked.
constexpr qint64 archive = qint64(1) << 30;
}  // namespace FileBound

/// The rest of a file opened to read, in pieces; the one way in which the program reads a whole file. One that holds
/// more than `bound` bytes throws Error, naming `path` and its size, before more than that is taken into memory.
QByteArray readOpenedFile(QFile& file, const QString& path, qint64 bound);
