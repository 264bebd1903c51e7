#include "money/insurers/windows/billing_prints.h"

#include "core/dates.h"
#include "core/error.h"
#include "core/settings.h"

namespace money {
namespace {

/// The insurer's address for the letter: the postal one where the shop's lists have it and it is filled.
ReportData insurerAddress(const Row<Kadress>& insurer) {
  const bool postal =
      oSettings.KundeInfo2 > 14 && !(insurer[Kadress::pname01].isEmpty() && insurer[Kadress::pplz].isEmpty());
  const auto pick = [&](const Field<Kadress, QString>& postalField, const Field<Kadress, QString>& houseField) {
    return Value(postal ? insurer[postalField] : insurer[houseField]);
  };
  ReportData address(insurer);
  return address.set("titel1", pick(Kadress::pname01, Kadress::titel1))
      .set("titel2", pick(Kadress::pname02, Kadress::titel2))
      .set("kstrasse", pick(Kadress::pstrasse, Kadress::strasse))
      .set("kplz", pick(Kadress::pplz, Kadress::plz))
      .set("kort", pick(Kadress::port, Kadress::ort));
}

QString layoutOfForm(const Row<Kadress>& insurer, int formular) {
  return insurer.value(QString("ber%1").arg(std::clamp(formular, 1, 9))).toText().trimmed();
}

/// Cover sheet, invoice and list, as the insurer names them; an empty name leaves that printout out.
QStringList layoutsOf(const Row<Kadress>& insurer, int formular) {
  QStringList layouts;
  for (const QString& layout :
       {insurer[Kadress::deckblatt].trimmed(), layoutOfForm(insurer, formular), insurer[Kadress::liste].trimmed()})
    if (!layout.isEmpty()) layouts << layout;
  return layouts;
}

}  // namespace

void requirePrintouts(const Session& session, const InsurerInvoice& invoice) {
  const auto insurer = session.find<Kadress>(Kadress::kasse.is(invoice.kasse));
  if (insurer && !layoutsOf(*insurer, invoice.formular).isEmpty()) return;
  throw Refusal(QString("Die Krankenkasse %1 nennt kein Formular für Deckblatt, Rechnung (Formular %2) oder Liste. "
                        "Bitte in den Kassendaten unter „Ausdrucke festlegen“ eintragen; ihre Rechnung wird nicht "
                        "ausgestellt.")
                    .arg(invoice.kasse.trimmed())
                    .arg(std::clamp(invoice.formular, 1, 9)));
}

std::vector<Report> invoiceReports(const Session& session, const InsurerInvoice& invoice, const InvoicePrint& print) {
  return invoiceReports(eldaGroupOf(session, invoice.kasse, invoice.formular, invoice.billingBranch), invoice, print);
}

std::vector<Report> invoiceReports(const EldaGroup& group, const InsurerInvoice& invoice, const InvoicePrint& print) {
  Decimal insurerShare, deductible, gross;
  for (const Row<KaAb>& claim : invoice.claims) {
    insurerShare += claim[KaAb::za_betrag];
    deductible += claim[KaAb::sbsum];
    gross += claim[KaAb::btto];
  }
  ReportData data(group.branch);
  data.set("gcRechNr", print.rechnr)
      .set("gdAusDate", print.issued)
      .set("gcMonat", billingPeriodName(print.monat))
      .set("gcJahr", QString::number(print.jahr))
      .set("anzahl", qint64(invoice.claims.size()))
      .set("za_summe", insurerShare)
      .set("sb_summe", deductible)
      .set("btto_summe", gross)
      .set("kasse", insurerAddress(group.insurer))
      .set("rows", invoice.claims);
  std::vector<Report> reports;
  for (const QString& layout : layoutsOf(group.insurer, invoice.formular))
    reports.push_back({.layout = layout, .data = data, .copies = print.copies});
  return reports;
}

}  // namespace money
