/*
 * Offers the forms that suit an order, fills them and records the files made from them. A form
 * borrows the data of an invoice: the order's positions become a draft, invoiceReport turns that
 * into report data, and the form adds its own title and records. For a kept form, newFormFile
 * supplies the place and recordForm then stores the row with the path.
 */
#include "money/invoices/rules/order_forms.h"

#include "accounts/positions/rules/order_records.h"
#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/customers/vorlagentab.h"
#include "money/invoices/rules/drafts.h"
#include "money/invoices/rules/invoice_report.h"

namespace money {
namespace {

using L = Lilarepolist;

accounts::OrderRecords recordsOf(Session& session, OrderRef order) {
  const auto records = accounts::OrderRecords::read(session, order);
  // Filling and recording a form both pass through here, so a missing order ends either with a
  // Refusal.
  if (!records) throw Refusal("Es wurde kein zugehöriger Auftrag gefunden!");
  return *records;
}

}  // namespace

Rows<L> formsFor(OrderRef order) {
  if (!order) return {};
  return lilarepolistRows(L::ctype == "FORMULAR" && L::orderart.in({0, int(order.kind)}));
}

Report formReport(Session& session, const Row<L>& form, OrderRef order, const VatRates& rates) {
  const accounts::OrderRecords records = recordsOf(session, order);
  const Invoice positions = draftInvoice(session, {Repofile::auftrbest.to(true)}, records.customer(), order, rates);
  // Only the data of the invoice report are passed on, not its layout. invoiceReport still looks
  // up a template, so its Refusal can surface here. The form's scription replaces the title set
  // there.
  return reportOf(form, invoiceReport(session, positions)
                            .data.set("title", form[L::scription])
                            .set("stamm", accounts::customerRecord(session, records.customer()))
                            .set("order", records.head));
}

Folder::Entry newFormFile(const Row<L>& form, OrderRef order) {
  // A scription "Datenblatt" and order 1042 propose "Datenblatt_1042.pdf"; freeName has the last
  // word on the name.
  const QString name = QString("%1_%2.pdf").arg(form[L::scription]).arg(order.lf_nr);
  const Folder forms = programFolder().madeFolder("PDF\\Formulare");
  return {forms, forms.freeName(name)};
}

void recordForm(Session& session, const Row<L>& form, OrderRef order, const QString& file) {
  using V = Vorlagentab;
  // The order is read anew, and the customer's name and birth date are copied into the row as they
  // stand at this moment.
  const Row<Stamm> customer = accounts::customerRecord(session, recordsOf(session, order).customer());
  session.insert<V>({V::kd_nr.to(customer[Stamm::kd_nr]), V::lf_nr.to(order.lf_nr), V::name.to(customer[Stamm::name]),
                     V::vorname.to(customer[Stamm::vorname]), V::gebdat.to(customer[Stamm::gebdat]),
                     V::vo_name.to(form[L::scription]), V::vorlage.to(form[L::repname]), V::vo_typ.to(form[L::ctype]),
                     V::vo_id.to(form[L::rep_id]), V::vo_datum.to(today()),
                     V::vo_filiale.to(QString::number(oSettings.ShopNumber)), V::filename.to(file)});
}

}  // namespace money
