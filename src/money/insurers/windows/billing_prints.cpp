/*
 * Turns an insurer invoice into reports, one for each layout that the insurer's row names, all
 * carrying the same data. The billing window calls requirePrintouts and then missingPrintouts
 * before it shows or prints a new invoice: the first refuses one without any layout, the second
 * names the gaps. Both go by the same fields as layoutsOf, so what they accept is what gets
 * printed. invoiceReports adds up the claims, splits off the VAT and hands the reports back
 * without printing them.
 */
#include "money/insurers/windows/billing_prints.h"

#include "core/dates.h"
#include "core/error.h"
#include "core/settings.h"
#include "money/insurers/rules/elda_file.h"
#include "money/insurers/rules/insurer_letters.h"

namespace money {
namespace {

/// The insurer's address for the letter, under the names that the layouts use.
ReportData insurerData(const Row<Kadress>& insurer) {
  const InsurerAddress address = insurerAddressOf(insurer);
  // Starts with the insurer's whole row and then replaces the address fields, so the layouts can
  // still use its other columns.
  return ReportData(insurer)
      .set("titel1", address.name)
      .set("titel2", address.name2)
      .set("kstrasse", address.street)
      .set("kplz", address.postCode)
      .set("kort", address.town);
}

// The form number picks one of the columns ber1 to ber9. Numbers outside that range are drawn to
// its ends: 3 reads ber3, 0 reads ber1 and 12 reads ber9.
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
  // An insurer that is not found is refused just like one without layouts.
  if (insurer && !layoutsOf(*insurer, invoice.formular).isEmpty()) return;
  throw Refusal(QString("Die Krankenkasse %1 nennt kein Formular für Deckblatt, Rechnung (Formular %2) oder Liste. "
                        "Bitte in den Kassendaten unter „Ausdrucke festlegen“ eintragen; ihre Rechnung wird nicht "
                        "ausgestellt.")
                    .arg(invoice.kasse.trimmed())
                    .arg(std::clamp(invoice.formular, 1, 9)));
}

QStringList missingPrintouts(const Session& session, const InsurerInvoice& invoice) {
  const auto insurer = session.find<Kadress>(Kadress::kasse.is(invoice.kasse));
  // An unknown insurer yields an empty list, the same as one with nothing missing, so
  // requirePrintouts has to be asked first.
  if (!insurer) return {};
  QStringList missing;
  if ((*insurer)[Kadress::deckblatt].trimmed().isEmpty()) missing << "Deckblatt";
  if (layoutOfForm(*insurer, invoice.formular).isEmpty())
    missing << QString("Formular %1").arg(std::clamp(invoice.formular, 1, 9));
  if ((*insurer)[Kadress::liste].trimmed().isEmpty()) missing << "Liste";
  return missing;
}

// Reads the insurer and the branch itself; a caller that has just issued the invoice passes the
// group it already holds to the other overload.
std::vector<Report> invoiceReports(const Session& session, const InsurerInvoice& invoice, const InvoicePrint& print) {
  return invoiceReports(eldaGroupOf(session, invoice.kasse, invoice.formular, invoice.billingBranch), invoice, print);
}

std::vector<Report> invoiceReports(const EldaGroup& group, const InsurerInvoice& invoice, const InvoicePrint& print) {
  const Decimal rate = oSettings.Mwst2;
  Decimal deductible, gross;
  std::vector<ReportData> rows = claimData(invoice.claims);
  // Rows and claims are paired by position, so claimData must keep the number and order of the
  // claims.
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row<KaAb>& claim = invoice.claims[i];
    deductible += claim[KaAb::sbsum];
    gross += claim[KaAb::btto];
    // Each claim's own part of the invoice; the invoice's VAT is that of their sum, stated below the list.
    const Decimal share = invoicedShare(claim);
    rows[i].set("kk_brutto", share).set("kk_netto", share - vatIn(share, rate));
  }
  // Rounding makes the difference: at 20 percent, two shares of 10.00 hold 1.67 VAT each, together
  // 3.34, while their sum of 20.00 holds 3.33. The totals below therefore come from here and are
  // not added up from the rows.
  const VatByRate invoiced = invoicedVat(invoice.claims, rate);
  std::vector<ReportData> rates;
  for (const RateShare& share : invoiced.shares())
    rates.push_back(ReportData()
                        .setRate("satz", share.rate)
                        .set("netto", share.net())
                        .set("mwst", share.vat)
                        .set("brutto", share.gross));
  // The branch's own fields come first, so a value set below under the same name replaces the
  // branch's.
  ReportData data(group.branch);
  // The layouts name the contract partner `vpnr`: the branch's number for the claims' form.
  data.set("vpnr", group.branch[contractPartnerOf(invoice.formular).field])
      .set("gcRechNr", print.rechnr)
      .set("gdAusDate", print.issued)
      .set("gcMonat", billingPeriodName(print.monat))
      .set("gcJahr", QString::number(print.jahr))
      .set("anzahl", qint64(invoice.claims.size()))
      .set("za_summe", invoiced.gross())
      .set("netto_summe", invoiced.gross() - invoiced.vat())
      .set("mwst_summe", invoiced.vat())
      .set("steuersaetze", rates)
      .set("sb_summe", deductible)
      .set("btto_summe", gross)
      .set("kopie", print.reprint)
      .set("vorschau", print.preview)
      .set("kasse", insurerData(group.insurer))
      .set("rows", rows);
  // One report for each layout, in the order cover sheet, invoice, list. An insurer without
  // layouts gives an empty result and no error.
  std::vector<Report> reports;
  for (const QString& layout : layoutsOf(group.insurer, invoice.formular))
    reports.push_back({.layout = layout, .data = data, .copies = print.copies});
  return reports;
}

}  // namespace money
