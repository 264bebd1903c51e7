#pragma once

#include <QByteArray>
#include <QString>

// Whole files, their encoding and their names. Paths are real ones (see core/paths.h). A failure throws Error.

QByteArray readFile(const QString& path);
/// Replaces the file whole or not at all, and makes its folders: the old file stays until every byte of the new one is
/// written. Below the shop's folders (`isInShop`) a link in its place is replaced, never followed; elsewhere a port or
/// device (no regular file) is written to directly, every byte checked.
void writeFileWhole(const QString& path, const QByteArray& content);
/// Makes the file and its folders when they are missing.
void appendToFile(const QString& path, const QByteArray& content);
/// Replaces the target whole or not at all, and makes its folders.
void copyFile(const QString& source, const QString& target);
void makeFolder(const QString& path);
/// Whether the disk of the path (or of its nearest folder that exists) has room for that many more bytes. An unknown
/// disk has room.
bool hasRoomFor(const QString& path, qint64 bytes);
/// "Die Datei … kann nicht geschrieben werden: der Datenträger ist voll."
QString diskFullMessage(const QString& path);
/// Whether the path lies below the folders of the installation of `folders()`: its root above the program folder, its
/// data folder, and the root of the installation whose data folder that is. The shop's group may replace anything
/// there, so any of its members may have made a link there, to lead the program's reading and writing elsewhere.
bool isInShop(const QString& path);
/// Throws Error, naming the link and what to do, when the way to the path below those folders, the path included,
/// leads through a link. Reading, appending, copying and making folders there ask it; `writeFileWhole` replaces a
/// link in its file's place.
void refuseLinkInShop(const QString& path);
/// What stands at a path where a file should be, when that is no file (or device): "fehlt", "ist ein Ordner", "ist ein
/// Verweis, der im Kreis führt" or "verweist auf …, doch dort ist nichts". Empty for a file.
QString notAFile(const QString& path);
/// Why the file cannot be written when the place of its lock file holds no file, but a folder or a link that leads
/// nowhere; empty when the place is free or holds a lock file.
QString blockedLockMessage(const QString& path, const QString& lock);
/// Removes a lock file that names no holder and has stayed so longer than its making takes: a lock file is written in
/// the moment it is made, so an empty or cut one was left by a run killed while making it, or by a power cut. Every
/// lock that must not wait for ever on such a file clears it so before it is taken.
void clearNamelessLock(const QString& lock);
/// Whether the file can be opened for writing, which fails while another program holds it. A missing file is free.
bool isFileFree(const QString& path);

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

/// A name from data as the name of one file: without separators, ".." and what else Windows forbids. Never empty.
QString safeFileName(const QString& name);
/// The path of "name.ext" in the folder or, when that is taken, of "name_2.ext", "name_3.ext" and so on.
QString freeFilePath(const QString& folder, const QString& fileName);
