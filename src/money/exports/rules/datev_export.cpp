/*
 * Collects cash bookings from two sources and writes them as a text file and a table copy.
 * cashRevenues sums the prepared receipt lines by day and account, with the cash share of mixed
 * payments first spread over the goods sold; addCashBook appends entries of the cash book.
 * datevexport_voskam then sorts both by day and writes them. All queries keep to the workstation's
 * branch and to the one register.
 */
#include "money/exports/rules/datev_export.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/dbase_rows.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/zahlart.h"
#include "money/exports/rules/chart_of_accounts.h"
#include "money/exports/rules/receipt_preparation.h"
#include "money/rules/takings.h"

namespace money {
namespace {

constexpr char header[] = "Umsatz;S/H;Gegenkonto;Belegfeld 1;Belegfeld 2;Datum;Konto;Buchgungstext;EU-Informationen";
constexpr int exportedRegister = 1;

// The row of the table copy as well as the in-memory form; the widths are those of the table's
// fields.
struct Booking {
  FIELDS(Booking);
  DECIMAL_FIELD(umsatz, 15, 2);
  TEXT_FIELD(soderh, 10);
  TEXT_FIELD(gkto, 10);
  TEXT_FIELD(belegfeld1, 100);
  TEXT_FIELD(belegfeld2, 100);
  DATE_FIELD(datum);
  TEXT_FIELD(konto, 10);
  TEXT_FIELD(buchtext, 100);
  TEXT_FIELD(euinfo, 100);
};

/// The cash share of a mixed payment, spread over what the receipt sold in proportion to the amounts.
Rows<Bonstati> spreadOverSale(const Session& session, const Row<Bonstati>& share) {
  Rows<Bonstati> sold = storedReceipt(session, share[Bonstati::bonnum]);
  // Shares are payments and not goods, so they must not take part in the proportion; lines of zero
  // would receive nothing anyway.
  std::erase_if(sold, [](const auto& line) { return isShare(line) || line[Bonstati::betrag].isZero(); });
  const Decimal total = sumOf(sold);
  // Nothing sold or sales that cancel out leave no proportion and would divide by zero; the share
  // is then kept as a single line.
  if (total.isZero()) return {share};
  // A share of 50 on lines of 60 and 40 becomes 30 and 20.
  for (auto& line : sold)
    line.set(Bonstati::betrag, (line[Bonstati::betrag] * share[Bonstati::betrag] / total).rounded());
  // The parts must add up to the share exactly. A share of 10 on three lines of 5 gives 3.33 each,
  // 9.99 together; the last line takes the missing 0.01 and becomes 3.34.
  const Decimal roundedOff = share[Bonstati::betrag] - sumOf(sold);
  sold.back().set(Bonstati::betrag, sold.back()[Bonstati::betrag] + roundedOff);
  return sold;
}

Rows<Bonstati> cashLines(Session& session, Period period, const VatRates& rates) {
  const Condition isCash = Bonstati::filiale == oSettings.ShopNumber && Bonstati::kassa_nr == exportedRegister &&
                           Bonstati::zahlart.beginsWith("BAR");
  Rows<Bonstati> lines;
  // The condition is tested in memory because the lines come from the preparation and not from a
  // query of this function.
  for (const auto& line : prepareReceiptLines(session, period, rates)) {
    if (!isCash.matches(line)) continue;
    for (const auto& part : isShare(line) ? spreadOverSale(session, line) : Rows<Bonstati>{line}) lines.push_back(part);
  }
  return lines;
}

/// One row for each day and revenue account, in that order.
Rows<Booking> cashRevenues(Session& session, Period period, const VatRates& rates) {
  const qint64 branch = oSettings.ShopNumber;
  const ChartOfAccounts accounts(session);
  // The key's order, day before account, gives the order of the rows.
  std::map<std::pair<QDate, qint64>, Row<Booking>> sums;
  for (const auto& line : cashLines(session, period, rates)) {
    const QString account = QString::number(line[Bonstati::zusatzn3]);
    Row<Booking>& row = sums[{line[Bonstati::datum], line[Bonstati::zusatzn3]}];
    // Adds to the sum so far, which starts from an empty row. The other fields are set again with
    // each line, so the text is that of the last line summed.
    row.assign({Booking::umsatz.to(row[Booking::umsatz] + line[Bonstati::betrag]), Booking::gkto.to(account),
                Booking::datum.to(line[Bonstati::datum]),
                Booking::konto.to(accounts.holausfilialegegenkto(account, branch)),
                Booking::buchtext.to("EN " + line[Bonstati::zusatzc1].trimmed())});
  }
  Rows<Booking> rows;
  for (const auto& entry : sums) rows.push_back(entry.second);
  return rows;
}

/// The cash kind takes what is paid in besides the day's takings; any other kind only its own takings.
void addCashBook(const Session& session, Period period, Rows<Booking>& rows) {
  const Condition ofRegister =
      Buch::filiale == oSettings.ShopNumber && Buch::datum.within(period) && Buch::cashnum == exportedRegister;
  for (const auto& kind : session.rows<Zahlart>().all()) {
    const QString name = kind[Zahlart::text].trimmed();
    const bool isCash = beginsWith(name, u"BAR");
    // Other kinds need both accounts for a booking; the cash kind goes on even without them.
    if (!isCash && (kind[Zahlart::einktnr] == 0 || kind[Zahlart::ausktnr] == 0)) continue;
    // The day's cash takings are already in the receipt lines, so the cash entry named "Losung" is
    // left out. For a kind named "VISA" exactly the text "VISA Losung" is wanted.
    const Condition wanted = isCash ? !Buch::text.is("Losung") : Buch::text.is(name + " Losung");
    for (const auto& entry : session.rows<Buch>(ofRegister && wanted).all()) {
      rows.push_back({Booking::umsatz.to(entry[Buch::haben]), Booking::soderh.to("H"),
                      Booking::gkto.to(QString::number(kind[Zahlart::ausktnr])), Booking::datum.to(entry[Buch::datum]),
                      Booking::konto.to(QString::number(kind[Zahlart::einktnr])),
                      Booking::buchtext.to(isCash ? "Bankeinzahlung" : "Tageseinnahmen " + name)});
    }
  }
}

}  // namespace

QString datevexport_voskam(Session& session, const Fibu& job, Summary named) {
  // Both targets are checked before the receipt lines are prepared, so an unusable folder is
  // refused before that work.
  const QString file = job.file(summaryFileName(named) + ".csv");
  const Folder::Entry tableCopy = job.entry(summaryFileName(Summary::Sales) + ".dbf");
  Rows<Booking> bmdresult = cashRevenues(session, job.period, job.rates);
  addCashBook(session, job.period, bmdresult);
  // A stable sort keeps the revenues of a day ahead of its cash book entries, as they were
  // appended.
  std::ranges::stable_sort(bmdresult, {}, [](const Row<Booking>& row) { return row[Booking::datum].toJulianDay(); });
  // The copy gets all rows, including those with a zero amount that the text file leaves out
  // below.
  writeDbase(tableCopy, bmdresult);

  QList<QStringList> records{QString(header).split(';')};
  for (const auto& row : bmdresult) {
    if (row[Booking::umsatz] == 0) continue;
    // The nine values follow the header by position. Konto is fixed here; the row's own konto goes
    // only into the table copy.
    records << QStringList{exportAmount(row[Booking::umsatz]),
                           row[Booking::soderh],
                           row[Booking::gkto],
                           "",
                           "",
                           formatDate(row[Booking::datum]),
                           "1000",
                           row[Booking::buchtext],
                           ""};
  }
  writeBookings(file, records);
  return file;
}

}  // namespace money
