#include "suppliers/allfax/windows/order_sheet.h"

#include <QDir>
#include <QFileInfo>

#include "core/messages.h"
#include "core/paths.h"
#include "frame/contracts/messaging.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/windows.h"
#include "platform/mail.h"
#include "reports/catalogue.h"
#include "suppliers/master/rules/supplier_address.h"

namespace suppliers {

Report orderSheet(const SheetLines& sheet, const OrderSupplier& supplier, LineScope scope) {
  ReportData data{{"title", "Bestellung " + supplier.name}};
  // The branch's own number beside the shop's where it is another one, and in its place where the shop has none.
  const QString shop = supplier.customerNumber, own = supplier.branchCustomerNumber;
  const ReportData numbers{{"kurzname", supplier.name},
                           {"kundennr", shop.isEmpty() ? own : shop},
                           {"filkundnr", shop.isEmpty() || own == shop ? QString() : own}};
  data.set("supplier", ReportData(numbers).add(supplierAddress(supplier.firm, supplier.name)));
  data.set("rows", sheet.rows(scope));
  return reportOf(ReportKey{"LIST", "ORDER", orderListName(sheet.list)}, data);
}

namespace {

void markAfterAsking(const SheetLines& sheet, LineScope scope, OrderChannel channel) {
  if (!confirm(DELETBEST_LOC)) return;
  const qint64 marked = sheet.mark(scope, channel);
  inform(QString("%1 Position(en) als bestellt markiert.").arg(marked), "Info");
}

void mailSheet(Session& session, const SheetLines& sheet, const OrderSupplier& supplier, const Report& report,
               LineScope scope) {
  const QString recipient = supplier.firm ? (*supplier.firm)[Firmen::email].trimmed() : QString();
  if (recipient.isEmpty()) return warn("Für " + supplier.name + " ist keine E-Mail-Adresse hinterlegt.");
  // The attachment is the list printed now, for this supplier, under a name that stays in its folder.
  const QString pdf = programPath(supplierListPdf(sheet.lie));
  QDir().mkpath(QFileInfo(pdf).path());
  QFile::remove(pdf);
  if (!print(report, Destination::pdfRun(pdf)).printed() || !QFileInfo::exists(pdf)) {
    return warn("Die Bestellliste konnte nicht als PDF erstellt werden.");
  }
  const Mail mail{
      recipient, "Bestellung", supplierOrderText(session, sheet.branch, supplier.customerNumber, today()), {pdf}};
  const SendResult sent = sendShopMail(mail);
  if (!sent) return warn(QString(EMAILNOSEND_LOC) + "\r\n" + sent.error);
  markAfterAsking(sheet, scope, OrderChannel::Email);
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
  if (sheet.count(scope) == 0) return warn("Es sind keine Daten zum Versenden vorhanden.");
  const Report report = orderSheet(sheet, supplier, scope);
  if (channel == OrderChannel::Email) return mailSheet(session, sheet, supplier, report, scope);
  if (print(report, Destination::dialog()).printed()) markAfterAsking(sheet, scope, channel);
}

}  // namespace suppliers
