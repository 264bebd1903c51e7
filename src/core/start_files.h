#pragma once

#include "core/ini_file.h"
#include "core/setting_keys.h"

// The start files: zeltoinit.ini and YolMain.ini of the program folder and a workstation's YolLocal.ini, which the
// start reads before it knows where the data lie. Each holds under [Auslieferung] the version of the delivery that
// made it or last brought it keys (`Stand`; a file without it is of version 1). The delivered file names there the
// keys that each later version brought (`Neu2=Defaults\Key, Kalender\Other` for version 2).
//
// A start file is damaged when it is missing, unreadable or no INI file, ends inside a line, or lacks a key that the
// delivered file held in the version that wrote it. The start and the update read it alike, and stop.

/// The file as this program's delivery has it.
const IniText& deliveredStartFile(SettingsFile file);

/// Reads the start file whole and checks it against the delivered one. Its damage is an Error that names the file and
/// the first key missing.
IniText readStartFile(const IniFile& file, const IniText& delivered);
IniText readStartFile(SettingsFile file);

/// What an update brings to a sound start file: the keys of the versions after its own with their delivered values,
/// and the delivered version. Never the keys of the data folder, the register, the country or the rates: a file
/// without them is damaged whatever its version.
void addKeysOfLaterVersions(IniText& text, const IniText& delivered);
