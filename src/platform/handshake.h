#pragma once

#include <QTimer>
#include <chrono>

#include "core/ini_file.h"

/// A conversation with a companion program through one section of an INI file: we write a request and set ToDoStatus,
/// the companion does the work, writes its answer and sets ToDoStatus to "-1". Nobody removes keys, so a request that
/// timed out stays standing.
class Handshake {
 public:
  enum class Outcome { Ok, Failed, TimedOut };

  /// `folder` is a stored path.
  Handshake(const QString& folder, QString section, const QString& fileName = "InterfaceControl.ini");

  bool fileExists() const;

  /// Writes the values and, as the last key, the request's code.
  void request(const IniEntries& values = {}, const QString& code = "1");
  /// Waits, as `waitUntil` does, for the status to leave the request's code. Only "-1" is an answer; it is Ok when
  /// ResultCode says so.
  Outcome awaitAnswer(std::chrono::milliseconds timeout) const;
  /// For a companion that answers in its own way.
  bool awaitValue(const QString& key, const QString& expected, std::chrono::milliseconds timeout) const;
  /// Polls in the background and calls `then` once when the key has that value; until `stopWatching` or destruction.
  void watch(const QString& key, const QString& expected, std::chrono::milliseconds interval,
             std::function<void()> then);
  void stopWatching();

  /// A key of the section as it is now. Companions write either Windows-1252 or UTF-8; both are understood.
  QString value(const QString& key) const;
  QString status() const { return value("ToDoStatus"); }
  QString resultMessage() const { return value("ResultMessage"); }

 private:
  /// The file in the folder that holds it as that stands at each call, made with its folders where `make`; none where
  /// that folder is missing.
  std::optional<IniFile> file(bool make = false) const;

  QString path_;
  QString section_;
  QString code_;
  QTimer timer_;
};
