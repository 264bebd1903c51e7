/*
 * Gives each test a temporary installation of its own and points the program's paths at it; the
 * tree goes when the fixture does.
 */
#pragma once

#include <QTemporaryDir>

#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/start_files.h"
#include "core/start_folders.h"
#include "support/test.h"

/// The bare folders of an installation with the workstation "PC1", and a zeltoinit.ini whose folders are empty.
class InstallationFolderTest : public testing::Test {
 protected:
  InstallationFolderTest() {
    for (const char* folder : {"program", "datamarlo", "ClientsMarlo/pc1"}) makeFolder(path(folder));
    writeFileWhole(path("program/zeltoinit.ini"), emptyStartFile());
    // Comes last, once the folders and the start file it is to work with lie there.
    SetPath(path("program"), "PC1");
  }
  ~InstallationFolderTest() override {
    // The folders, the settings and the decimal separator outlive the fixture, so what one test
    // loaded would otherwise reach the next.
    folders() = {};
    oSettings = {};
    setDecimalSeparator(',');
  }

  QString path(const QString& name) const { return root_.filePath(name); }

  /// The delivered zeltoinit.ini with these values.
  static QByteArray startFile(const IniEntries& values) {
    IniText text = deliveredStartFile(SettingsFile::Start);
    for (const auto& [key, value] : values) text.set("Defaults", key, value);
    return toWindowsText(text.toString());
  }
  static QByteArray emptyStartFile() {
    return startFile({{"DatabasePath", ""}, {"CurdirPath", ""}, {"Auf2Name", ""}, {"Cauf2Name", ""}});
  }

 private:
  QTemporaryDir root_;
};
