#pragma once

#include <variant>
#include <vector>

#include "core/ini_file.h"
#include "core/settings.h"

// The settings by a name that comes from data, in any letter case.

/// YolMain.ini, YolLocal.ini, zeltoinit.ini, or none for the branch and run-time members.
enum class SettingsFile { Main, Local, Start, None };

/// One member of Settings and the place of its key.
struct SettingKey {
  enum class Kind { Plain, Switch, Secret, Hashed };
  /// The numbers that a key may hold; unless required, it may also be empty.
  struct Bounds {
    Decimal low, high;
    bool required;
  };
  using Member = std::variant<QString Settings::*, int Settings::*, Decimal Settings::*, bool Settings::*>;

  QString name;
  SettingsFile file;
  QString section;
  Member member;
  Kind kind = Kind::Plain;
  std::optional<Bounds> bounds = std::nullopt;

  /// The member as a file would hold it, but not sealed: numbers with a point, logicals "1" and "0".
  QString text(const Settings& settings = oSettings) const;
  /// A Refusal that names file, key and value when the text lies outside the key's bounds.
  void check(const QString& stored) const;
  /// Sets the member from a file's text, after `check`. A secret that this installation's key cannot open is a Refusal
  /// that names it.
  void assign(const QString& stored, Settings& settings = oSettings) const;
  /// Writes the key, protected where it is a secret, and sets the member.
  void store(const QString& value, Settings& settings = oSettings) const;
};

const std::vector<SettingKey>& settingKeys();
/// Null when there is no such member.
const SettingKey* findSetting(const QString& name);
/// Not for SettingsFile::None.
IniFile iniFile(SettingsFile file);

/// Whether the key's value must be masked on screen and kept out of logs.
bool isSecretKey(const QString& name);
/// A key's value as it goes into a file: sealed or hashed where the key is a secret, unless it is so already.
QString protectedValue(const QString& name, const QString& value);
/// Writes any key into any section of a settings file, and sets the member of that name when there is one.
void storeSetting(SettingsFile file, const QString& section, const QString& name, const QString& value);
