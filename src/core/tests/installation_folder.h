#pragma once

#include <QTemporaryDir>

#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/start_folders.h"
#include "support/test.h"

/// The bare folders of an installation with the workstation "PC1", and a zeltoinit.ini whose keys are empty.
class InstallationFolderTest : public testing::Test {
 protected:
  InstallationFolderTest() {
    for (const char* folder : {"program", "datamarlo", "ClientsMarlo/pc1"}) makeFolder(path(folder));
    writeFileWhole(path("program/zeltoinit.ini"), emptyStartFile);
    SetPath(path("program"), "PC1");
  }
  ~InstallationFolderTest() override {
    folders() = {};
    oSettings = {};
    setDecimalSeparator(',');
  }

  QString path(const QString& name) const { return root_.filePath(name); }

  static constexpr const char* emptyStartFile =
      "[Defaults]\r\nDatabasePath=\r\nCurdirPath=\r\nAuf2Name=\r\nCauf2Name=\r\n";

 private:
  QTemporaryDir root_;
};
