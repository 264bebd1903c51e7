/*
 * Runs an address export either unattended, with table and target file as arguments, or through
 * two file dialogs. Both ways end in `exportTo`, which picks the writer by the extension. A
 * failure in either becomes a message and exit code 1.
 */
#include "progs/address_export_program.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "core/clock.h"
#include "core/error.h"
#include "core/shop_folders.h"
#include "messaging/mailmerge/rules/address_exports.h"
#include "platform/system.h"

namespace {

/// Where the data sources lie, below the folder in which the tool is started (the program folder, as the shop starts
/// it), made where it is missing.
QString startFolder() { return startedInFolder().madeFolder("Serienbrief/Datenquellen").path(); }

// The user profile goes first; where that variable is unset, Qt names the desktop.
QString desktopFolder() {
  const QString profile = qEnvironmentVariable("USERPROFILE");
  if (!profile.isEmpty()) return profile + "/Desktop";
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void exportTo(const QString& table, const QString& target, const AddressExport& kind) {
  // Anything other than "ldif" is written as vCards, so a third kind would need its own branch
  // here.
  if (kind.extension == "ldif") {
    messaging::writeLdif(table, target, startFolder());
  } else {
    messaging::writeVcards(table, target, now());
  }
}

}  // namespace

int runAddressExport(int argc, char* argv[], const AddressExport& kind) {
  makeForTheShopOnly();
  QApplication application(argc, argv);
  application.setApplicationName(kind.name);
  const QStringList arguments = application.arguments().mid(1);
  try {
    // Exactly two arguments run without dialogs; with one or three they are ignored and the
    // dialogs open.
    if (arguments.size() == 2) {
      exportTo(arguments[0], arguments[1], kind);
      return 0;
    }
    const QString table =
        QFileDialog::getOpenFileName(nullptr, "Wählen Sie eine Tabelle aus", startFolder(), "Tabellen (*.dbf)");
    // A cancelled dialog returns an empty name, which counts as a normal end.
    if (table.isEmpty()) return 0;
    const QString offered =
        messaging::offeredExportName(table, startFolder(), kind.extension == "ldif" ? "LDIF" : "VCF");
    const QString target =
        QFileDialog::getSaveFileName(nullptr, "Exportdatei speichern", desktopFolder() + "/" + offered,
                                     QString("Export (*.%1)").arg(kind.extension));
    if (target.isEmpty()) return 0;
    exportTo(table, target, kind);
    return 0;
  } catch (const std::exception& failure) {
    const QString text = QString::fromUtf8(failure.what());
    // The same count decides here, so that an unattended call is not held up by a message box.
    if (arguments.size() == 2) {
      fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    } else {
      QMessageBox::critical(nullptr, kind.name, text);
    }
    return 1;
  }
}
