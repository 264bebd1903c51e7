/*
 * Finds the firm behind a supplier text, names the list's report, PDF and mail text for it, and
 * stamps the lines once they are sent.
 */
#include "suppliers/allfax/rules/supplier_orders.h"

#include "core/clock.h"
#include "core/files.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/suppliers/firmfil.h"
#include "suppliers/desk/rules/desk_lines.h"

namespace suppliers {

QString orderListName(OrderList list) {
  switch (list) {
    case OrderList::Frames: return "FSFAX";
    case OrderList::Merchandise: return "HFAX";
    case OrderList::ContactLenses: return "CFAX";
    case OrderList::Pfax: return "PFAX";
    case OrderList::HearingAids: return "HGFAX";
    case OrderList::EarMoulds: return "OTOFAX";
  }
  return {};
}

OrderSupplier orderSupplier(const Session& session, const QString& lie, qint64 branch) {
  const QString name = lie.trimmed();
  // The result when no firm is found: the name in capitals and both customer numbers empty.
  OrderSupplier supplier{{}, name.toUpper(), {}, {}};
  if (name.isEmpty()) return supplier;
  // Replaces the search prefix alone: "Ciba Vision" looks for "ALCON", yet is still called "CIBA
  // VISION" if no such firm exists.
  const QString prefix = name.toUpper().startsWith("CIBA") ? QString("ALCON") : name;
  supplier.firm = session.rows<Firmen>(Firmen::kurzname.beginsWith(prefix)).first();
  if (!supplier.firm) return supplier;
  supplier.name = (*supplier.firm)[Firmen::kurzname].trimmed();
  supplier.customerNumber = (*supplier.firm)[Firmen::kundennr].trimmed();
  // Uses the short name as stored, not the trimmed one, to match the branch's row. Without such a
  // row the branch number stays empty.
  const auto own =
      session.find<Firmfil>(Firmfil::kurzname.is((*supplier.firm)[Firmen::kurzname]) && Firmfil::filiale == branch);
  if (own) supplier.branchCustomerNumber = (*own)[Firmfil::kundnr].trimmed();
  return supplier;
}

QString supplierListPdf(const QString& lie) {
  // " Carl Zeiss " loses its spaces and is recased to "Carlzeiss"; a blank name becomes
  // "Lieferant".
  QString name = lie.trimmed();
  name.remove(' ');
  name = name.left(1).toUpper() + name.mid(1).toLower();
  return "Pdf\\Fax\\" + safeFileName(name.isEmpty() ? QString("Lieferant") : name) + ".pdf";
}

QString supplierOrderText(const Session& session, qint64 branch, const QString& customerNumber, QDate day) {
  // An unknown branch gives an empty row, so the text is still built.
  const Row<Filialen> own = session.find<Filialen>(Filialen::fil_nr == branch).value_or(Row<Filialen>());
  return orderMailText(own, customerNumber, day, "Bestellung");
}

SentStamp markOrdered(Session& session, const std::vector<Record>& sent, OrderChannel channel) {
  using L = OrderLineFields;
  return stampAsSent(session, sent, [channel](Record& line) {
    // An expected date already entered is kept; the fields below are overwritten regardless.
    if (!line[L::erwdat].isValid()) line.setValue(L::erwdat, today());
    line.assign({L::bestart.to(int(channel)), L::bestartxt.to(channelWord(channel)), L::status.to("S"),
                 L::bestdat.to(today()), L::besttime.to(timeText()), L::bestell.to(false)});
  });
}

}  // namespace suppliers
