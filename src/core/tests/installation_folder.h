#pragma once

#include <QTemporaryDir>

#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/start_folders.h"
#include "support/test.h"

/// The bare folders of an installation with the workstation "PC1", without any file.
class InstallationFolderTest : public testing::Test {
 protected:
  InstallationFolderTest() {
    for (const char* folder : {"program", "datamarlo", "ClientsMarlo/pc1"}) makeFolder(path(folder));
    SetPath(path("program"), "PC1");
  }
  ~InstallationFolderTest() override {
    folders() = {};
    oSettings = {};
    setDecimalSeparator(',');
  }

  QString path(const QString& name) const { return root_.filePath(name); }

 private:
  QTemporaryDir root_;
};
