#pragma once

#include <QString>

// The file dialogs of the mail merge. Each starts in its folder below Serienbrief, which is made when missing, and
// answers an empty text when it is cancelled or the chosen file is in use elsewhere.

namespace messaging {

/// An existing file of a mail-merge folder ("Datenquellen", "Briefe" ...) with that extension ("dbf").
QString chooseMailMergeFile(const QString& folder, const QString& extension, const QString& label,
                            const QString& button = "Öffnen", const QString& busy = "Datei bereits geöffnet",
                            const QString& title = {});
/// A file to be written there, asked "Speichern unter"; it may exist already.
QString chooseMailMergeTarget(const QString& folder, const QString& extension, const QString& label);
/// A data source, which must not be in use.
inline QString chooseDataSource(const QString& label, const QString& button) {
  return chooseMailMergeFile("Datenquellen", "dbf", label, button, "Datenquelle bereits geöffnet");
}

}  // namespace messaging
