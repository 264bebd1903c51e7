#include "suppliers/allfax/windows/order_sheet.h"
#include "core/files.h"

#include "core/messages.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "frame/contracts/messaging.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/windows.h"
#include "reports/catalogue.h"
#include "suppliers/master/rules/supplier_address.h"

namespace suppliers {

Report orderSheet(const SheetLines& sheet, const OrderSupplier& supplier, const std::vector<Record>& lines) {
  ReportData data{{"title", "Bestellung " + supplier.name}};
  // The branch's own number beside the shop's where it is another one, and in its place where the shop has none.
  const QString shop = supplier.customerNumber, own = supplier.branchCustomerNumber;
  const ReportData numbers{{"kurzname", supplier.name},
                           {"kundennr", shop.isEmpty() ? own : shop},
                           {"filkundnr", shop.isEmpty() || own == shop ? QString() : own}};
  data.set("supplier", ReportData(numbers).add(supplierAddress(supplier.firm, supplier.name)));
  data.set("rows", sheet.rows(lines));
  return reportOf(ReportKey{"LIST", "ORDER", orderListName(sheet.list)}, data);
}

namespace {

/// Marks exactly the lines that went out, when the user agrees. A mark that fails says that they went out, so that
/// nobody orders them again.
void markAfterAsking(Session& session, const OrderSupplier& supplier, const std::vector<Record>& sent,
                     OrderChannel channel) {
  if (!confirm(DELETBEST_LOC)) return;
  SentStamp stamp;
  const QString went = channel == OrderChannel::Email
                           ? "Die Bestellung ist per E-Mail an " + supplier.name + " gegangen"
                           : "Die Bestellliste für " + supplier.name + " ist gedruckt";
  if (!afterStored(went + ", doch ihre Positionen sind nicht als bestellt markiert. Bitte bestellen Sie sie nicht "
                          "erneut, sondern markieren Sie sie als bestellt.",
                   [&] { stamp = markOrdered(session, sent, channel); }))
    return;
  const QString changed = changedElsewhereText(stamp);
  const QString text = QString("%1 Position(en) als bestellt markiert.").arg(stamp.stamped);
  if (changed.isEmpty()) return inform(text, "Info");
  warn(text + "\r\n" + changed);
}

void mailSheet(Session& session, const SheetLines& sheet, const OrderSupplier& supplier, const Report& report,
               const std::vector<Record>& lines) {
  const QString recipient = supplier.firm ? (*supplier.firm)[Firmen::email].trimmed() : QString();
  if (recipient.isEmpty()) return warn("Für " + supplier.name + " ist keine E-Mail-Adresse hinterlegt.");
  // The attachment is the list printed now, for this supplier, under a name that stays in its folder.
  const QString name = supplierListPdf(sheet.lie);
  const Folder program = programFolder();
  const QString pdf = program.pathOf(name);
  program.remove(name);
  if (!print(report, Destination::pdfRun(name)).printed() || !program.hasFile(name)) {
    return warn("Die Bestellliste konnte nicht als PDF erstellt werden.");
  }
  // The mail window sends it as it opens, as every mail goes out, and answers whether it went: only then is anything
  // ordered. A mail that failed says so there and leaves the lines open.
  const auto mailed = DoFormRetVal(windows::comunic,
                                   {.kind = windows::MessageArguments::Kind::Email,
                                    .crecipients = recipient,
                                    .cbetreff = "Bestellung",
                                    .ctext = supplierOrderText(session, sheet.branch, supplier.customerNumber, today()),
                                    .cattachment = pdf,
                                    .autoSend = true,
                                    .waits = true});
  if (!mailed || !mailed->sendok) return;
  markAfterAsking(session, supplier, lines, OrderChannel::Email);
}

}  // namespace

void vuvuzadoraorder(Session& session, const SheetLines& sheet, OrderChannel channel, LineScope scope) {
  const OrderSupplier supplier = orderSupplier(session, sheet.lie, sheet.branch);
  if (channel == OrderChannel::Phone) {
    const QString phone = supplier.firm ? (*supplier.firm)[Firmen::telefon].trimmed() : QString();
    if (phone.isEmpty()) return warn("Für " + supplier.name + " ist keine Telefonnummer hinterlegt.");
    DoForm(windows::comunic, {.kind = windows::MessageArguments::Kind::Call, .ctext = phone});
    return;
  }
  // The lines are read once: the sheet lists them, and exactly they are marked, whatever another desk adds meanwhile.
  const std::vector<Record> lines = sheet.lines(scope);
  if (lines.empty()) return warn("Es sind keine Daten zum Versenden vorhanden.");
  const Report report = orderSheet(sheet, supplier, lines);
  if (channel == OrderChannel::Email) return mailSheet(session, sheet, supplier, report, lines);
  if (print(report, Destination::dialog()).printed()) markAfterAsking(session, supplier, lines, channel);
}

}  // namespace suppliers
