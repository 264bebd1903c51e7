// The receivers of the notification desk's printouts and sheets: the letter, the call list, the word processor's
// letter, the data file and the order list. Each does its message from what its job stores (the layout or template
// name, where the user chose to print it) and the entries that the job names, as they are stored now; the receiver of
// its medium (`printoutReceiver`, `sheetReceiver`) asks about one in doubt, and keeps or gives back what it took for
// every entry.

#include "core/messages.h"
#include "core/paths.h"
#include "data/excel_export.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/mailmerge/windows/word_hand_over.h"
#include "messaging/notifications/rules/lens_orders.h"

namespace messaging {
namespace {

using K = Kontrolle;
using outbox::User;

/// The message's entries as they are stored now, in its order, without one that is gone.
Rows<K> entriesNamedBy(const Session& session, const std::vector<qint64>& recnos) {
  Rows<K> entries;
  for (const qint64 recno : recnos)
    if (std::optional<Row<K>> entry = session.findRecno<K>(recno)) entries.push_back(*entry);
  return entries;
}

std::vector<Record> recordsOf(const Rows<K>& entries) { return {entries.begin(), entries.end()}; }

/// The layout or template that the message is made of; an older version's job, which kept none, is made of its
/// entry's.
QString layoutOf(const QString& layout, const Rows<K>& entries) {
  if (!layout.isEmpty() || entries.empty()) return layout;
  return entries.front()[K::schreiben].trimmed();
}

/// Printed, it is done; a printout that failed, of which `print` has told the user, is refused.
StepResult printedIf(bool printed) { return {printed ? StepState::Done : StepState::Refused}; }

/// Prints the report of the message's layout where the user chose: on the printer, or into the PDF file as the
/// `printNumber`-th of its run.
StepResult printLayout(const Session& session, const PrintMessage& message, ReportData data) {
  const Rows<K> entries = entriesNamedBy(session, message.entries);
  const QString layout = templateFile(layoutOf(message.layout, entries), "html");
  if (entries.empty() || layout.isEmpty()) return {StepState::Refused};
  PrintTarget target{.printer = message.printer, .file = message.printFile, .written = message.printNumber};
  return printedIf(print({Report{layout, data.set("rows", recordsOf(entries))}}, target).printed());
}

/// A letter to its one entry.
StepResult sendLetter(Session& session, const PrintMessage& letter, const User&) {
  return printLayout(session, letter, {});
}

/// A call list of all its entries, titled with its template's name.
StepResult sendCallList(Session& session, const PrintMessage& list, const User&) {
  return printLayout(session, list,
                     ReportData{{"title", layoutOf(list.layout, entriesNamedBy(session, list.entries))}});
}

/// Whether a template or file name names a data sheet in the template folder, which it may not leave.
bool isSheetName(const QString& name) {
  return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && !name.contains("..");
}

/// Writes the data sheet of all the message's entries, once `check` allows their number, and hands it on. A sheet
/// names every recipient of its message and stays in the shop's folder, so it is an export like any other.
StepResult writeSheet(const Session& session, const SheetMessage& message, const std::function<void(size_t)>& check,
                      const std::function<bool(const QString& name, const QString& sheet)>& handOver) {
  const Rows<K> entries = entriesNamedBy(session, message.entries);
  const QString name = layoutOf(message.layout, entries);
  if (entries.empty() || !isSheetName(name)) return {StepState::Refused};
  QString sheet;
  const bool written = guarded([&] {
    if (check) check(entries.size());
    const Folder templates = templateFolder();
    sheet = templates.pathOf(name + ".xls");
    writeExcel({templates, name + ".xls"}, entries);
  });
  return printedIf(written && handOver(name, sheet));
}

/// A word processor's letter: its sheet, linked to the template's document, which the word processor opens.
StepResult sendWordLetter(Session& session, const SheetMessage& letter, const User&) {
  // Word takes so many recipients at most: a sheet of more would be written and linked for nothing.
  return writeSheet(session, letter, checkWordRecipients, [](const QString& name, const QString& sheet) {
    const QString document = templateFile(name, "docx");
    bool merged = false;
    return !document.isEmpty() && guarded([&] {
      merged = mergeInWord({.document = document,
                            .newDocument = false,
                            .dataSheet = sheet,
                            .addFields = false,
                            .checkDataSource = false});
    }) && merged;
  });
}

/// A data file: the sheet alone, for the shop's own use.
StepResult sendDataFile(Session& session, const SheetMessage& file, const User&) {
  return writeSheet(session, file, {}, [](const QString&, const QString&) { return true; });
}

/// The order list of all its entries: printed, or saved or printed from the screen, it went to the supplier.
StepResult sendOrderList(Session& session, const PrintMessage& list, const User& user) {
  const auto report = findReport(ReportKey{"LIST", "2", "BEST"});
  if (!report || !layoutExists((*report)[Repolist::cdosname])) {
    user.tell(REPORTNOTFOUND_LOC);
    return {StepState::Refused, REPORTNOTFOUND_LOC};
  }
  const Rows<K> entries = entriesNamedBy(session, list.entries);
  return printedIf(print(reportOf(*report, ReportData{}.set("rows", orderListRows(session, entries))),
                         list.onScreen ? Destination::screen() : Destination::dialog())
                       .printed());
}

[[maybe_unused]] const bool enrolled = [] {
  outbox::enroll(kinds::letter, printoutReceiver(kinds::letter, sendLetter));
  outbox::enroll(kinds::callList, printoutReceiver(kinds::callList, sendCallList));
  outbox::enroll(kinds::orderList, printoutReceiver(kinds::orderList, sendOrderList));
  outbox::enroll(kinds::wordLetter, sheetReceiver(kinds::wordLetter, sendWordLetter));
  outbox::enroll(kinds::dataFile, sheetReceiver(kinds::dataFile, sendDataFile));
  return true;
}();

}  // namespace
}  // namespace messaging
