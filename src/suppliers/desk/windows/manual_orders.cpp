#include <QDir>
#include <QFileInfo>

#include "core/clock.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/lief_gl.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/menu.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/windows.h"
#include "suppliers/desk/rules/lens_order_sheet.h"
#include "suppliers/desk/windows/desk_view.h"
#include "suppliers/master/rules/supplier_address.h"

namespace suppliers {
namespace {

using B = Bestell;

struct SupplierAccess {
  std::optional<Row<Firmen>> firm;
  std::optional<Row<LiefGl>> access;
};

/// Warns when the supplier is not set up for the branch; the order goes on.
SupplierAccess checkSupplier(const DeskView& view) {
  SupplierAccess found;
  const QString name = view.lines[B::rlieferant].trimmed();
  found.firm = view.session.find<Firmen>(Firmen::kurzname.is(name));
  const bool hasAccess = found.firm && view.session.rows<LiefGl>(LiefGl::lieferant.is(name)).count() > 0;
  if (hasAccess) {
    found.access = view.session.find<LiefGl>(LiefGl::lieferant.is(name) && LiefGl::filiale == view.filter.branch);
  }
  if (!found.firm || (hasAccess && !found.access)) warn(GLASLIEF_LOC);
  return found;
}

Row<Filialen> ownBranch(const Session& session) {
  return session.find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber).value_or(Row<Filialen>());
}

ReportKey listReport(OrderChannel channel) { return {"LIST", "10", channel == OrderChannel::Post ? "POST" : "FAX"}; }

ReportData listData(const DeskView& view, const SupplierAccess& supplier, const Rows<B>& lines) {
  const QString customerNumber = supplier.access ? (*supplier.access)[LiefGl::kdnum] : "";
  ReportData data{{"supplier", view.filter.supplier}, {"kdnum", customerNumber}};
  const ReportData number{{"kundennr", customerNumber}, {"filkundnr", ""}};
  data.set("recipient", ReportData(number).add(supplierAddress(supplier.firm, view.filter.supplier)));
  return data.set("rows", lensOrderRows(lines));
}

/// The lines of the scope as they are now: those that the list, mail or call takes, and that are stamped.
Rows<B> linesToOrder(const DeskView& view) {
  return view.session.rows<B>(view.scope()).orderBy({B::lf_nr, B::brille}).all();
}

/// Stamps exactly the lines that went out when the user agrees, and says how many it took. A stamp that fails says
/// that they went out, so that nobody orders them again.
void stampAfterAsking(DeskView& view, OrderChannel channel, const Rows<B>& sent, const QString& went) {
  if (!confirm(DELETBEST_LOC)) return;
  SentStamp stamp;
  const bool stamped = afterStored(went +
                                       ", doch ihre Positionen sind nicht als bestellt markiert. Bitte bestellen "
                                       "Sie sie nicht erneut, sondern markieren Sie sie als bestellt.",
                                   [&] { stamp = stampSent(view.session, sent, channel); });
  view.refresh();
  if (!stamped) return;
  const QString changed = changedElsewhereText(stamp);
  if (stamp.stamped > 0 || !changed.isEmpty())
    warn(QString::number(stamp.stamped) + " " + FAXLISTIN_LOC + (changed.isEmpty() ? "" : "\r\n" + changed));
}

}  // namespace

void orderByList(DeskView& view, OrderChannel channel) {
  view.lines.first();
  const SupplierAccess supplier = checkSupplier(view);
  const Rows<B> lines = linesToOrder(view);
  std::optional<Report> report;
  if (!guarded([&] { report = reportOf(listReport(channel), listData(view, supplier, lines)); })) return;
  const QString list = channel == OrderChannel::Post ? "die POST-Liste" : "die FAX-Liste";
  const Destination destination = askDestination(list);
  // A list shown on the screen and saved there as a PDF file went out as well as a printed one.
  if (print(*report, destination).printed())
    stampAfterAsking(view, channel, lines, "Die Bestellung ist als " + list.mid(4) + " gedruckt");
}

void orderByMail(DeskView& view) {
  view.lines.first();
  const SupplierAccess supplier = checkSupplier(view);
  const Rows<B> lines = linesToOrder(view);
  std::optional<Report> report;
  if (!guarded([&] { report = reportOf(listReport(OrderChannel::Fax), listData(view, supplier, lines)); })) return;
  const QString name = orderListPdfName(view.lines[B::rlieferant], now());
  const QString pdf = programFolder().pathOf(name);
  // Without the list there is nothing to mail, and nothing is ordered.
  if (!print(*report, Destination::pdfRun(name)).printed())
    return warn("Die Bestellliste konnte nicht als PDF erstellt werden.");
  const windows::MessageArguments mail{
      .kind = windows::MessageArguments::Kind::Email,
      .crecipients = supplier.firm ? (*supplier.firm)[Firmen::email] : "",
      .cbetreff = "Brillenglasbestellung",
      .ctext =
          orderMailText(ownBranch(view.session), supplier.access ? (*supplier.access)[LiefGl::kdnum] : "", today()),
      .cattachment = pdf,
      .waits = true};
  // Only a mail that the window sent orders anything: one that failed, or was never sent, leaves the lines open.
  const auto mailed = DoFormRetVal(windows::comunic, mail);
  if (!mailed || !mailed->sendok) return;
  stampAfterAsking(view, OrderChannel::Email, lines,
                   "Die Bestellung ist per E-Mail an " + mailed->retadress + " gegangen");
}

void orderByPhone(DeskView& view) {
  view.lines.first();
  const Rows<B> lines = linesToOrder(view);
  const auto firm = view.session.find<Firmen>(Firmen::kurzname.is(view.lines[B::rlieferant].trimmed()));
  if (firm && !(*firm)[Firmen::telefon].trimmed().isEmpty()) {
    if (!DoForm(windows::comunic, {.kind = windows::MessageArguments::Kind::Call, .ctext = (*firm)[Firmen::telefon]})) {
      return;
    }
  }
  stampAfterAsking(view, OrderChannel::Phone, lines, "Die Bestellung ist telefonisch aufgegeben");
}

}  // namespace suppliers
