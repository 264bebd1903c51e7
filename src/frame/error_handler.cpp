/*
 * Writes errors to the log as labelled blocks and tells the user about failed actions.
 * `reportUnexpected` logs through `logUnexpected`, which sorts the exception into a number and
 * calls `ErrorHandler`; database notices go there directly. `ErrorHandler` adds the surroundings
 * itself: active form, customer and order from the shared `workContext`, computer and shop.
 */
#include "frame/error_handler.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/start_folders.h"
#include "core/text.h"
#include "data/errors.h"
#include "frame/form.h"

namespace {

enum ErrorNumber { ProgramFault = 1000, FailedAction = 1001, DatabaseFailure = 1002 };

// Line breaks inside a value become spaces, so an entry stays on one line of the log: a message of
// two lines is joined into one.
QString entry(const QString& label, const QString& value) { return padded(label, 24) + ": " + value.simplified(); }
QString numberOr(qint64 number, const QString& none) { return number ? QString::number(number) : none; }

// Names the active form's main table and the first field of its sort order. Without an open table
// the entry is still written, with dashes.
QString currentTable() {
  const Form* form = Form::active();
  if (!form || !form->mainTable().isOpen()) return " / ---";
  const auto& keys = form->mainTable().sortKeys();
  return form->mainTable().table().name + " / " + (keys.empty() ? "---" : keys.front().field.name);
}

}  // namespace

// One context for the whole program; windows change it through the reference, and the next log
// block shows what they set.
WorkContext& workContext() {
  static WorkContext context;
  return context;
}

void ErrorHandler(int number, const QString& message, const QString& sourceLine, const QString& program, int line) {
  // Counts the blocks since the program started, including those that could not be written.
  static int gcErrorCount = 0;
  const QString separator = '>' + QString(82, '-') + '<';
  const QStringList block = {separator,
                             now().toString("dd.MM.yyyy  HH:mm:ss"),
                             entry("Fehlernummer", QString::number(number)),
                             entry("Fehlermeldung", message),
                             entry("Codezeile mit Fehler", sourceLine),
                             entry("Zeilennummer des Fehlers", QString::number(line)),
                             entry("Programm mit Fehler", program),
                             entry("Aktueller Alias/Order", currentTable()),
                             entry("Clientname", qEnvironmentVariable("CLIENTNAME")),
                             entry("Computername", computerName()),
                             entry("Kundennummer", numberOr(workContext().kd_nr, "keine kd_nr")),
                             entry("Auftragsnummer", numberOr(workContext().lf_nr, "keine lf_nr")),
                             entry("Errorzähler", QString::number(++gcErrorCount)),
                             entry("Filiale", QString("%1 - %2").arg(oSettings.ShopNumber).arg(oSettings.kurzname)),
                             separator};
  // An error thrown from here would take the place of the one being logged, so a failed write ends
  // as a warning on the debug output.
  try {
    programFolder().append("infozelto.log", toWindowsText(block.join('\n') + '\n'));
  } catch (const Error&) {
    qWarning("The error log cannot be written: %s", qPrintable(message));
  }
}

void logUnexpected(const std::exception& error) {
  // `DataError` is asked for first, so that a database failure gets 1002 even where it also counts
  // as an `Error`.
  const ErrorNumber number = dynamic_cast<const DataError*>(&error) ? DatabaseFailure
                             : dynamic_cast<const Error*>(&error)   ? FailedAction
                                                                    : ProgramFault;
  const auto* failure = dynamic_cast<const DataError*>(&error);
  const QString detail = failure && !failure->detail().isEmpty() ? " (" + failure->detail() + ')' : QString();
  // An exception brings no source line or line number; they go in as empty and 0, and their labels
  // still appear. The active form's name fills the program entry.
  ErrorHandler(number, QString::fromUtf8(error.what()) + detail, {},
               Form::active() ? Form::active()->objectName() : "main", 0);
}

void logDatabaseNotice(const QString& text) { ErrorHandler(DatabaseFailure, text, {}, "Datenbank", 0); }

void reportUnexpected(const std::exception& error) {
  // Logged before the message appears, so the block bears the time of the failure and not that of
  // the user's answer.
  logUnexpected(error);
  const QString text = QString::fromUtf8(error.what());
  // The text of an `Error` is shown as it is; other exceptions get an introduction that calls them
  // a program fault.
  refuse(dynamic_cast<const Error*>(&error) ? text
                                            : "Der Vorgang wurde wegen eines Programmfehlers abgebrochen.\n\n" + text);
}
