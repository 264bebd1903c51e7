/*
 * Exports rows in two steps: the sheet is written into the temporary folder, then its content is
 * copied into the folder named by the settings. Only the copy step is caught here, so an error
 * while writing the sheet reaches the caller, whereas a failed copy is told to the user and
 * answered with an empty text.
 */
#include "messaging/mailmerge/windows/excel_copy.h"

#include <QDir>

#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/excel_export.h"
#include "frame/message_box.h"
#include "messaging/mailmerge/rules/data_source.h"

namespace messaging {
namespace {

QString targetFolder(ExcelTarget target) {
  const QString setting = oSettings.ExcelPfad.trimmed();
  // The 12 characters compared include the backslash. Dropping it makes the rest relative:
  // "\Serienbrief\Excel" is resolved as "Serienbrief\Excel" against gcCurDir.
  if (target == ExcelTarget::Filter && setting.left(12).toLower() == "\\serienbrief")
    return resolveFolder(setting.mid(1), folders().gcCurDir);
  return resolveFolder(setting);
}

std::vector<ExportColumn> columnsOf(const AnyCursor& rows) {
  std::vector<ExportColumn> columns;
  for (const FieldInfo& field : dataFields(rows)) {
    if (field.type != FieldType::Memo && field.type != FieldType::Blob) columns.push_back({field, {}});
  }
  return columns;
}

}  // namespace

QString copyToExcel(const AnyCursor& rows, const QString& dataSource, ExcelTarget target) {
  const QString stem = stemOf(dataSource);
  const QString name = stem + (target == ExcelTarget::Filter ? ".XLS" : ".xls");
  waitwindow("Tabelle wird exportiert, bitte warten...", Wait::Nowait);
  const Folder temporaryFolder = tempFolder();
  // Set up before the sheet is written, so the temporary file is removed on every way out,
  // exceptions included.
  const auto removeTemporary = qScopeGuard([&] { temporaryFolder.remove(name); });
  writeExcel({temporaryFolder, name}, rows.records(), columnsOf(rows));
  const QString folder = targetFolder(target);
  const QString copy = folder + name;
  try {
    const std::optional<Folder> there = chosenFolder(folder, true);
    // Thrown into the handler below, so a missing folder is reported like a failed write.
    if (!there) throw Error("Das Verzeichnis  kann nicht angelegt werden.");
    there->write(name, temporaryFolder.read(name));
  } catch (const Error& error) {
    inform("kopieren fehlgeschlagen mit Fehler: " + error.message() +
           (target == ExcelTarget::Editor ? " - " + copy : QString()));
    return {};
  }
  if (target == ExcelTarget::Filter) {
    inform(TABEXPOK_LOC);
  } else {
    informBriefly("Die Datei " + lastNameOf(dataSource) +
                      " wurde erfolgreich exportiert und befindet sich im Ordner: " + QDir::toNativeSeparators(folder),
                  5000);
  }
  return copy;
}

}  // namespace messaging
