#include "core/shop_folders.h"

#include "core/paths.h"

Folder programFolder() { return installationFolder(folders().gcCurDir); }
Folder dataFolder() { return installationFolder(folders().gcDatabasePath); }
Folder workstationFolder() { return installationFolder(folders().gcLocalIniDir); }
Folder tempFolder() { return installationFolder(folders().gcLocalTempDir); }
Folder templatesFolder() { return installationFolder(programPath("reports")); }
