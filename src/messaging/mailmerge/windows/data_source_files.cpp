/*
 * Runs the open and save dialogs of the mail merge and passes on a path only when its file is
 * free. Both routes end in the same check, so a caller has just the empty text to test for.
 */
#include "messaging/mailmerge/windows/data_source_files.h"

#include "core/paths.h"
#include "core/shop_folders.h"
#include "frame/message_box.h"
#include "messaging/mailmerge/rules/data_source.h"

namespace messaging {
namespace {

QString filterOf(const QString& label, const QString& extension) {
  // The label "Datenquelle" with "dbf" gives "Datenquelle (*.dbf *.DBF)".
  return QString("%1 (*.%2 *.%3)").arg(label, extension, extension.toUpper());
}

QString freeOrNothing(const QString& path, const QString& busy) {
  if (path.isEmpty()) return {};
  if (!isChosenFileFree(path)) {
    waitwindow(busy, Wait::Nowait);
    return {};
  }
  return path;
}

}  // namespace

QString chooseMailMergeFile(const QString& folder, const QString& extension, const QString& label,
                            const QString& button, const QString& busy, const QString& title) {
  const QString path =
      chooseFile(title.isEmpty() ? label : title, filterOf(label, extension), mailMergeFolder(folder), button);
  if (path.isEmpty() || !hasChosenFile(path)) return {};
  return freeOrNothing(path, busy);
}

QString chooseMailMergeTarget(const QString& folder, const QString& extension, const QString& label) {
  QString path = chooseFileToSave("Speichern unter", filterOf(label, extension), mailMergeFolder(folder));
  // An extension is added only when the name has none: "kunden" becomes "kunden.dbf", while
  // "kunden.txt" stays as it is.
  if (!path.isEmpty() && extensionOf(path).isEmpty()) path += "." + extension;
  return freeOrNothing(path, "Datei bereits geöffnet");
}

}  // namespace messaging
