/*
 * Turns receipt lines on account into two semicolon-separated files, one of bookings and one of
 * the customers behind them. Both exports run through exportReceipts, which selects the lines,
 * loads their customers, builds one booking for each line and gathers the customer records on the
 * way. DebitBy decides where the direct debit mark comes from, whether customers are numbered
 * first and whether a payment term is added. The invoices that no receipt carries are found by a
 * separate query that writes nothing.
 */
#include "money/exports/rules/bmd_export.h"

#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "money/exports/rules/chart_of_accounts.h"
#include "money/rules/takings.h"

namespace money {
namespace {

// booking() fills these 22 columns by position, so a column added here needs its value at the same
// place there. The "zziel" column is appended separately for the customer form.
constexpr char bookingHeader[] =
    "Satzart;Konto;GKonto;BelegNr;BelegDatum;Buchdatum;BuchSymbol;BuchCode;SteuerCode;Betrag;Prozent;Steuer;"
    "Bankeinzug;Text;mahnsperre;ausz-belegnr;ausz-betrag;ausz-buchsymbol;raten-betrag;raten-zziel;raten-text;raten-typ";
constexpr char customerHeader[] =
    "Konto;Nachname;Strasse;Land;PLZ;Ort;IBAN;BIC;Mandatsdatum;Mandatskennzeichen;Datenbesitzer für ansehen";
constexpr char correctionMark[] = "KB zu";

/// What marks a booking as a direct debit.
enum class DebitBy { Customer, InvoiceNumber };

bool isDebitInvoice(const Row<Bonstati>& line) { return line[Bonstati::rechnum].contains("BU"); }

bool isInvoiceOnAccount(const QString& rechnum) { return rechnum.contains("ZS") || rechnum.contains("BU"); }

/// A receipt that paid an invoice on account in cash or by card carries its number too, but leaves no receivable.
Rows<Bonstati> linesOnAccount(const Session& session, const Fibu& job) {
  // Without a closing the empty condition restricts nothing, and the period and branch of the job
  // alone select the lines.
  const Condition closing = job.LosId ? Bonstati::losung == job.LosId : Condition();
  Rows<Bonstati> lines = session.rows<Bonstati>(job.lines() && closing && Bonstati::rechnum.isFilled()).all();
  const Rows<Zahlart> kinds = paymentKinds(session);
  std::erase_if(lines, [&](const auto& line) {
    return !isInvoiceOnAccount(line[Bonstati::rechnum]) || !isOnAccount(kinds, line[Bonstati::zahlart]);
  });
  return lines;
}

/// The invoice number of the receipt that a correction's remark names.
QString findauszbeleg(const Session& session, QString remark) {
  // The remark is a copy, so cutting the mark out leaves the row alone: "KB zu 4711" searches for
  // receipt "4711". If there is no such receipt, the booking keeps an empty reference.
  const auto corrected = session.find<Bonstati>(Bonstati::bonnum == remark.remove(correctionMark).trimmed());
  return corrected ? (*corrected)[Bonstati::rechnum] : QString();
}

/// BMD takes neither quotes nor a blank behind a separator.
QStringList cleaned(QStringList values) {
  for (QString& value : values) {
    value = withoutTrailingBlanks(value).remove('"');
    // One leading blank goes, not a run of them.
    if (value.startsWith(' ')) value.remove(0, 1);
  }
  return values;
}

// Builds the values in the order of bookingHeader: 3 accounts and type, 6 of document and codes, 3
// amounts, 3 of debit and text, 3 of the corrected invoice and 4 empty instalment columns, 22 in
// all. `debtor` is empty when the customer was not found.
QStringList booking(const Session& session, const ChartOfAccounts& accounts, const Row<Bonstati>& line,
                    const QString& debtor, bool debited) {
  const QString invoice = line[Bonstati::rechnum];
  const QString date = compactDate(line[Bonstati::datum]);
  const QString amount = exportAmount(line[Bonstati::betrag], ',');
  const bool corrects = line[Bonstati::bemerkung].contains(correctionMark);
  QStringList values{"0", debtor, accounts.revenueAccount(line[Bonstati::kurznam], line[Bonstati::filiale])};
  values << invoice << date << date << (corrects ? "GU" : "AR") << "1"
         << "1";
  values << amount << exportAmount(line[Bonstati::p_mwst], ',') << exportAmount(-line[Bonstati::b_mwst], ',');
  values << (debited ? "1" : "0") << invoice << (debited ? "4" : "");
  // A correction is booked as "GU" and names the "AR" invoice it settles, with its own amount;
  // other lines leave these three columns empty, so the column count stays the same.
  values << (corrects ? QStringList{findauszbeleg(session, line[Bonstati::bemerkung]), amount, "AR"} : QStringList(3));
  return cleaned(values + QStringList(4));
}

// The values follow customerHeader by position. The IBAN and BIC columns are filled from ktonr and
// blz.
QStringList debtorRecord(const Row<Stamm>& customer, bool hasMandate, const Fibu& job) {
  return cleaned({QString::number(customer[Stamm::cspkd_nr]), customer[Stamm::name] + ' ' + customer[Stamm::vorname],
                  customer[Stamm::strasse], customer[Stamm::land], customer[Stamm::plz], customer[Stamm::ort],
                  customer[Stamm::ktonr], customer[Stamm::blz], formatDate(customer[Stamm::sepaseit]),
                  hasMandate ? "1" : "", job.DatenbesitzerFuerAnsehen});
}

/// Ascending, each once.
std::vector<qint64> customerNumbers(const Rows<Bonstati>& lines) {
  std::vector<qint64> numbers;
  for (const auto& line : lines) numbers.push_back(line[Bonstati::kd_nr]);
  // unique() drops only neighbouring duplicates, so the numbers must be sorted first. The order
  // also decides who is numbered first in numberDebtors.
  std::ranges::sort(numbers);
  numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
  return numbers;
}

// Gives back the number of receipt lines, which equals the booking records without the header.
int exportReceipts(Session& session, const Fibu& job, DebitBy debitBy) {
  const QString suffix = (job.LosId ? QString::number(job.LosId) : timeStamp()) + ".txt";
  // Both targets are checked before customers are numbered, so a refused file stops the export
  // with the database unchanged. Closing 57 gives "bmdbu57.txt"; without a closing the time stamp
  // takes its place.
  const QString bookingFile = job.file("bmdbu" + suffix);
  const QString customerFile = job.file("bmdku" + suffix);
  const bool byCustomer = debitBy == DebitBy::Customer;
  const Rows<Bonstati> lines = linesOnAccount(session, job);
  const std::vector<qint64> numbers = customerNumbers(lines);
  Debtors debtors = debtorsOf(session, numbers);
  // Has to run before the bookings are built: it also updates the rows in `debtors`, from which
  // the loop takes cspkd_nr.
  if (byCustomer) numberDebtors(session, debtors, numbers);

  const ChartOfAccounts accounts(session);
  QList<QStringList> bookings{QString(bookingHeader).split(';')};
  if (byCustomer) bookings[0] << "zziel";
  // A set, because a customer with several receipts yields the same record each time; equal
  // records are written once.
  std::set<QStringList> debtorRecords;
  for (const auto& line : lines) {
    const auto found = debtors.find(line[Bonstati::kd_nr]);
    const Row<Stamm>* customer = found == debtors.end() ? nullptr : &found->second;
    // A line whose customer is missing is still booked; by customer it is then no debit, by
    // invoice number the "BU" alone decides.
    const bool debited = byCustomer ? customer && (*customer)[Stamm::abbu] : isDebitInvoice(line);
    bookings << booking(session, accounts, line, customer ? QString::number((*customer)[Stamm::cspkd_nr]) : "",
                        debited);
    if (byCustomer) bookings.last() << QString::number(job.Zahlungsziel);
    if (customer)
      debtorRecords.insert(debtorRecord(*customer, byCustomer ? (*customer)[Stamm::sepaseit].isValid() : debited, job));
  }
  writeBookings(bookingFile, bookings);
  QList<QStringList> customers(debtorRecords.begin(), debtorRecords.end());
  customers.prepend(QString(customerHeader).split(';'));
  writeBookings(customerFile, customers);
  return int(lines.size());
}

}  // namespace

int exportbmd(Session& session, const Fibu& job) { return exportReceipts(session, job, DebitBy::Customer); }

int exportbmdneu(Session& session, const Fibu& job) {
  Fibu wholePeriod = job;
  // The job is const and may carry a closing, so a copy drops it; the files are then named by time
  // stamp.
  wholePeriod.LosId = 0;
  return exportReceipts(session, wholePeriod, DebitBy::InvoiceNumber);
}

Rows<Rechnung> invoicesOffTheRegister(const Session& session, const Fibu& job) {
  using R = Rechnung;
  const Condition ofBranch = job.ShopId ? R::filiale == job.ShopId : Condition();
  Rows<R> invoices = session
                         .rows<R>(ofBranch && R::datumrech.within(job.period) && R::printtype.in({"ZS", "BU"}) &&
                                  R::storno == false && R::kvkasse == false && R::btto != 0)
                         .orderBy({R::datumrech})
                         .all();
  std::vector<QString> numbers;
  for (const auto& invoice : invoices) numbers.push_back(invoice[R::rechnum]);
  // This search is not limited to the period or branch, so a receipt of another day or branch also
  // takes its invoice off the list.
  const QStringList rungUp = session.rows<Bonstati>(Bonstati::rechnum.in(numbers)).distinct(Bonstati::rechnum);
  std::erase_if(invoices, [&](const Row<R>& invoice) { return rungUp.contains(invoice[R::rechnum]); });
  return invoices;
}

}  // namespace money
