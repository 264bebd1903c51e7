#pragma once

#include "core/folder.h"

// The installation's folders, as the areas are handed them: each is made where it is missing and takes names as
// stored ("Logs\\logins.log", in any letter case of what exists), never leading out of it.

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
