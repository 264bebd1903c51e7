#pragma once

#include <QStringList>

// Hands documents and web addresses to the program that the user's system has for them. What cannot be opened is a
// Refusal with the message for the user.

/// A file or folder at a stored path.
void openFile(const QString& storedPath);
/// A web, "mailto:" or "tel:" address; one without a scheme, such as "www.example.at", is a web address.
void openAddress(const QString& address);

/// Takes the system's place for as long as it lives, and notes what is opened: real paths and whole addresses.
class RecordingOpener {
 public:
  RecordingOpener();
  ~RecordingOpener();
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  QStringList opened;
  /// False plays a system that has no program for it.
  bool succeeds = true;

 private:
  RecordingOpener* outer_;
};
