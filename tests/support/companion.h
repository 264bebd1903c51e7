#pragma once

#include <QTimer>

#include "core/ini_file.h"
#include "support/folders.h"

/// The other side of a Handshake: it makes the file, watches a section of it, and answers every request with the given
/// keys and ToDoStatus "-1", unless the keys hold another status.
class Companion {
 public:
  Companion(const QString& filePath, const QString& section, const IniEntries& answer) {
    const IniFile file = iniFileAt(filePath);
    file.write(section, "ToDoStatus", "0");
    timer_.callOnTimeout([=, this] {
      if (file.number(section, "ToDoStatus") <= 0) return;
      requests_ << file.read();
      file.write(section, IniEntries{{"ToDoStatus", "-1"}} + answer);
    });
    timer_.start(10);
  }

  /// The file as it was at each request.
  const QList<IniText>& requests() const { return requests_; }

 private:
  QList<IniText> requests_;
  QTimer timer_;
};
