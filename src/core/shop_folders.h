#pragma once

#include "core/folder.h"

// The installation's folders, as the areas are handed them: each is made where it is missing and takes names as
// stored ("Logs\\logins.log", in any letter case of what exists), never leading out of it.

/// The installation's root, which holds the program folder and what lies beside it.
Folder rootFolder();
/// The program folder: its settings, key, logs and what else the program keeps beside it.
Folder programFolder();
/// The shop's data folder: the container and the shop's documents.
Folder dataFolder();
/// This workstation's folder, with its YolLocal.ini.
Folder workstationFolder();
/// This workstation's folder for files that live only while it works with them.
Folder tempFolder();
/// The report layouts and text templates ("reports" in the program folder).
Folder templatesFolder();

/// A file by the path that the user chose, or that a setting or a stored row names, which may lie outside the
/// installation's folders: the folder that holds it, held, and its name there (`Folder::entryAt`). None where that
/// folder is missing; with `make` its folders are made, and where they cannot be, Error says so. Its callers are
/// listed in scripts/check-layers, each with what its path is.
std::optional<Folder::Entry> chosenFile(const QString& path, bool make = false);

/// The content of the file at a chosen path (see `chosenFile`). Throws Error worded as for any file of the shop:
/// naming the path where its folder or the file is missing, where it cannot be read or holds more than the bound.
QByteArray readChosenFile(const QString& path, qint64 bound = FileBound::any);

/// Whether a file of its own stands at a chosen path (see `chosenFile`): no folder, FIFO or device, and below the
/// shop's folders no link in its place or on the way.
bool hasChosenFile(const QString& path);
/// Whether the file at a chosen path (see `chosenFile`) can be opened for writing, as `Folder::isFree` tells. A missing
/// file is free.
bool isChosenFileFree(const QString& path);

/// Throws Error, naming the link and what to do, where a link stands in the place of the entry of that name in the
/// folder or on the way to it below the shop's folders, whether it leads to a file or nowhere: for a file that is to
/// be delivered there, which no link may hide.
void refuseLinkAt(const Folder& folder, const QString& name);

/// Copies what is left of the opened `source` to the end of `target`, opened in the folder as the file of that name,
/// at most `bound` bytes and one more: a whole file into an empty one by a clone where the file system shares blocks,
/// else by the system's copy of a file's range where both lie where it can (the kernel copies), else in pieces. The
/// copy is left to the system's writing to the disk, which a caller that must know it whole after a power cut checks
/// for itself. Answers how many bytes it copied, so that the caller can refuse a source that grew past the bound; a
/// failure throws Error, naming the file.
qint64 copyContentInto(QFile& source, QFile& target, qint64 bound, const Folder& folder, const QString& name);

/// A folder by the path that a setting names, which may lie outside the installation's folders (see `chosenFile`),
/// made with the folders on the way where `make`; none where it is missing. Where it cannot be made, Error says so.
std::optional<Folder> chosenFolder(const QString& path, bool make = false);

/// Another workstation's folder of this installation, below the workstations' folder beside the program folder, which
/// takes names as stored; none where it is missing, since a look makes nothing. It is found by its name in any letter
/// case, as the workstation's own start finds it (see core/paths.h for two that differ only in letter case).
std::optional<Folder> workstationFolderOf(const QString& workstation);
/// The names of the workstations' folders of this installation, in the order of the names in any letter case; none
/// where the workstations' folder is missing.
QStringList workstationFolderNames();
/// The shop's data folder as the start found it, where it still stands: for a look that makes nothing, where
/// `dataFolder` makes it.
std::optional<Folder> dataFolderIfThere();

/// The folder by the path that a setting names (see `chosenFolder`), made with the folders on the way where it is
/// missing. Where the setting is empty or the folder cannot be made, Error says "Das Verzeichnis … kann nicht angelegt
/// werden.".
Folder madeChosenFolder(const QString& path);

/// The program folder once the installation is known; none before, or where it is missing, since a look makes nothing.
/// For what is looked up before a shop is open (the icons), which then does without the installation's own files.
std::optional<Folder> knownProgramFolder();
/// A folder of the system's own by its fixed path, outside the installation (the icon set that the system brings);
/// none where it is missing.
std::optional<Folder> systemFolder(const QString& path);

/// The folder that the program was started in, as whoever started it chose (the shop starts its tools in the program
/// folder), taken as it stands: for a tool that works on what lies there, whichever installation that is.
Folder startedInFolder();
