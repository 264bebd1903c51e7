/*
 * Gathers the data for printing a document and picks its layout. invoiceReport combines the letter
 * head and address, the sums, the fields of the document's head and its lines into one ReportData,
 * and takes the layout's name from templateOf. letterData and totalsData are usable on their own
 * for other printouts. The words for the tax follow the shop's country.
 */
#include "money/invoices/rules/invoice_report.h"

#include "core/numbers.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/branches.h"
#include "money/insurers/rules/insurer_letters.h"

namespace money {
namespace {

using R = Rechnung;

// A rate that reads "7.7" becomes "7,7 %" where the decimal separator is a comma.
QString percent(Decimal rate) { return rate.toString().replace('.', decimalSeparator()) + " %"; }

QString taxIdName() {
  if (isCountry(Country::Germany)) return "USt-IdNr.";
  // Builds on taxName: "MWST-Nr." in Switzerland, "MwSt.-Nr." in Italy.
  return isCountry(Country::Switzerland, Country::Italy) ? taxName() + "-Nr." : "UID-Nr.";
}

std::vector<ReportData> lineData(const Rows<Rechpos>& lines) {
  std::vector<ReportData> rows;
  for (const auto& line : lines) {
    // The deposit reaches the layout through totalsData; as a row it would appear twice.
    if (isDepositLine(line)) continue;
    const QString kind = line[Rechpos::rechtext];
    // The kind is left empty where it would only repeat the article's text.
    rows.push_back(ReportData(line).add(
        {{"rate", percent(line[Rechpos::mwst])}, {"kind", sameText(kind, line[Rechpos::artikel]) ? QString() : kind}}));
  }
  return rows;
}

/// The insurer's address as the document stored it.
InsurerAddress insurerOfInvoice(const Row<R>& head) {
  return {head[R::kvkkname],   head[R::kvtitel2], head[R::kvkkstrass],
          head[R::kvpostfach], head[R::kvplz],    head[R::kvkkort]};
}

}  // namespace

QString taxName() {
  if (isCountry(Country::Switzerland)) return "MWST";
  return isCountry(Country::Germany, Country::Italy) ? "MwSt." : "USt.";
}

QStringList customerAddress(const Row<R>& head) {
  // Blank entries keep each part at its fixed place in the list; letterData drops them for print.
  return {head[R::adress1],
          head[R::anrede],
          joinFilled({head[R::titel], head[R::vorname], head[R::name]}),
          head[R::strasse],
          joinFilled({head[R::plz], head[R::ort]}),
          head[R::adress6],
          head[R::adress7],
          head[R::adress8]};
}

QStringList insurerAddress(const Row<R>& head) {
  return {"",
          head[R::kvtitel2],
          head[R::kvkkname],
          head[R::kvkkstrass],
          head[R::kvpostfach],
          joinFilled({head[R::kvplz], head[R::kvkkort]})};
}

ReportData letterData(const Session& session, qint64 branch, const QStringList& address) {
  std::vector<ReportData> lines;
  for (const QString& line : address) {
    if (!isBlank(line)) lines.push_back({{"line", line}});
  }
  ReportData data{{"taxName", taxName()}, {"taxIdName", taxIdName()}};
  // For an unknown branch the key `branch` stays unset, and the rest of the letter is still
  // filled.
  if (const auto issuer = findBranch(session, branch)) data.set("branch", *issuer);
  return data.set("address", lines);
}

ReportData totalsData(const InvoiceTotals& totals) {
  std::vector<ReportData> rates;
  for (const RateShare& sum : totals.rates)
    rates.push_back({{"rate", percent(sum.rate)}, {"net", sum.net()}, {"tax", sum.vat}, {"gross", sum.gross}});
  // The deposit keeps its sign but its tax is given without one. Gross 600, tax 100, deposit -120
  // and deposit tax -20 yield net 500, depositTax 20 and due 480.
  return ReportData{{"net", totals.gross - totals.tax},
                    {"tax", totals.tax},
                    {"gross", totals.gross},
                    {"deposit", totals.deposit},
                    {"depositTax", totals.depositTax.abs()},
                    {"due", totals.due()}}
      .set("rates", rates);
}

Report invoiceReport(const Session& session, const Invoice& invoice) {
  const Row<R>& head = invoice.head;
  ReportData data =
      letterData(session, head[R::filiale], head[R::kvkasse] ? insurerOfInvoice(head).lines() : customerAddress(head));
  data.add(totalsData(InvoiceTotals(invoice.lines))).add(head).set("rows", lineData(invoice.lines));
  // Gives "Rechnung 26ZS010042", or "Rechnung (Entwurf)" while there is no number.
  data.set("title", joinFilled({titleOf(head), invoice.isDraft() ? "(Entwurf)" : invoice.number()}));
  if (head[R::gutschrift]) data.set("corrects", correctedInvoice(session, head));
  return {templateOf(session, head)[Repofile::cdosname], data};
}

}  // namespace money
