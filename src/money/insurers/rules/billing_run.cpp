/*
 * Turns ready claims into numbered insurer invoices, and takes that back again. Claims are
 * selected and grouped by insurer and form; `issueInvoice` then handles one group in one
 * transaction, from drawing the number to registering the amount. The number stored in the claims
 * ties an invoice together: reprints, resets and restated amounts find its claims by it, within
 * the branches of one billing branch. `issueInvoice` and `undoInvoice` lock the same counter
 * before they read it, so they cannot interleave for one billing branch.
 */
#include "money/insurers/rules/billing_run.h"

#include <set>

#include "core/error.h"
#include "core/files.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/errors.h"
#include "data/procedures/invoice_number.h"
#include "money/insurers/rules/claim_desk.h"
#include "money/insurers/rules/order_claims.h"

namespace money {
namespace {

InvoiceNumberFormat formatOf(const Row<Filialen>& branch) {
  return InvoiceNumberFormat::of(branch, branch[Filialen::fil_nr]);
}

// Claims carry the branch they arose in, not the one that bills them, so a billing branch is
// matched through the list of branches it bills for.
Condition ofBranches(const Session& session, int billingBranch) {
  std::vector<qint64> branches;
  for (const int branch : branchesBilledBy(session, billingBranch)) branches.push_back(branch);
  return KaAb::filiale.in(branches);
}

/// The number that the counter gave last: the prefix stored with it, which a month or year begun since has not
/// changed, and the counter, as the billing formats them.
QString lastIssuedNumber(const Row<Filialen>& branch, InvoiceNumberFormat format) {
  // `issueInvoice` stores this prefix together with the counter. Taking the prefix from the format
  // of today would make the last number of an ended period unrecognisable to `undoInvoice`.
  if (format.hasRunningNumber) format.cteil1 = branch[Filialen::rechteil1].trimmed();
  return format.number(branch[Filialen::rechvalue].toLongLong());
}

// Gives 3 for "03_MÄRZ". A code for a longer period is passed on as it is, 22 for instance,
// whereas `billingMonthOf` turns it into a month.
int periodMonth(const QString& monat) { return monat.left(2).toInt(); }

// The first claim speaks for the invoice, since claims fetched by an invoice number share it; an
// invoice without claims gives an empty number.
QString rechnrOf(const InsurerInvoice& invoice) {
  return invoice.claims.empty() ? QString() : invoice.claims.front()[KaAb::rechnr];
}

EldaRun runOf(const BillingChoice& choice, const QString& rechnr, QDate issued, const EldaVersion& version) {
  return eldaRunOf(choice.jahr, periodMonth(choice.monat), rechnr, issued, version);
}

// Claims whose insurer differs only in upper and lower case fall into one invoice, which takes the
// spelling of the last of them. Within an invoice the claims keep the order in which they were
// passed in; the invoices come out sorted by insurer, then form.
std::vector<InsurerInvoice> grouped(const Session& session, const Rows<KaAb>& claims, int billingBranch) {
  std::map<std::pair<QString, int>, InsurerInvoice> invoices;
  for (const Row<KaAb>& claim : claims) {
    InsurerInvoice& invoice = invoices[{claim[KaAb::kasse].toUpper(), int(claim[KaAb::formular])}];
    invoice.billingBranch = billingBranch;
    invoice.kasse = claim[KaAb::kasse];
    invoice.formular = int(claim[KaAb::formular]);
    invoice.claims.push_back(claim);
  }
  std::vector<InsurerInvoice> result;
  // An insurer without a row in the insurer table yields no invoice here, for a reprint as well as
  // for a new run.
  for (auto& [key, invoice] : invoices)
    if (session.rows<Kadress>(Kadress::kasse.is(invoice.kasse)).exists()) result.push_back(std::move(invoice));
  return result;
}

/// A counter wider than its field would be stored cut, so that the next invoice took a number issued long ago; and a
/// counter that wrapped within its width or was set back must not give a number that is on claims already (a reprint
/// or an undo would then take two invoices for one). Another billing branch may hold the same numbers.
void refuseTakenNumber(const Session& session, const Row<Filialen>& branch, int billingBranch, qint64 counter,
                       const QString& rechnr) {
  const QString ending =
      " Die Rechnung wurde nicht ausgestellt; bitte den Rechnungszähler in den Filialdaten der "
      "Filiale %1 zurücksetzen.";
  // If the field were four wide, 10000 with its five digits would be refused, and the message
  // would name 9999 as the last number that fitted.
  if (QString::number(counter).size() > Filialen::rechvalue.width)
    throw Refusal(QString("Der Rechnungszähler hat mit %1 alle seine %2 Stellen ausgeschöpft.")
                      .arg(counter - 1)
                      .arg(Filialen::rechvalue.width) +
                  ending.arg(branch[Filialen::fil_nr]));
  if (session.rows<KaAb>(KaAb::rechnr == rechnr && ofBranches(session, billingBranch)).exists())
    throw Refusal(QString("Die Rechnungsnummer %1 ist schon vergeben.").arg(rechnr) +
                  ending.arg(branch[Filialen::fil_nr]));
}

/// The message for the first of the claims that did not get the invoice number.
QString changedMeanwhile(const Session& session, const Rows<KaAb>& claims, const QString& rechnr) {
  // Runs after the marking, in the same transaction, so the claims that were marked already show
  // the new number and are passed over. If two of three were marked, the third is named; a claim
  // deleted meanwhile counts as changed too.
  for (const Row<KaAb>& planned : claims) {
    const auto claim = session.find<KaAb>(KaAb::ka_ab_id == planned[KaAb::ka_ab_id]);
    if (claim && (*claim)[KaAb::rechnr] == rechnr) continue;
    return QString(
               "Die Krankenkassendaten von %1 %2 wurden inzwischen an einem anderen Arbeitsplatz abgerechnet oder "
               "geändert. Bitte die Abrechnung neu starten.")
        .arg(planned[KaAb::kaname], planned[KaAb::kavorname]);
  }
  return {};
}

/// The number of a billed claim, held for the rest of the transaction; empty for one not billed or not there.
QString heldInvoiceNumber(Session& session, qint64 recno) {
  // A record that was never stored has no row to hold and cannot have been billed.
  if (recno <= 0) return {};
  const auto claim = session.hold<KaAb>(recno);
  return claim ? (*claim)[KaAb::rechnr].trimmed() : QString();
}

}  // namespace

Row<Filialen> billingBranchRow(const Session& session, int billingBranch) {
  const auto branch = session.find<Filialen>(Filialen::fil_nr == billingBranch);
  // Zero means that no branch was chosen and is refused even if a row had that number.
  if (billingBranch == 0 || !branch) throw Refusal("Bitte zuvor eine Filiale wählen!");
  return *branch;
}

Rows<Filialen> billingBranches(const Session& session) {
  Rows<Filialen> firsts;
  std::set<qint64> seen;
  const auto all = session.rows<Filialen>(Filialen::kurzname.isFilled() && Filialen::rechfosort.isFilled())
                       .orderBy({Filialen::abmit_nr, Filialen::mainmit})
                       .all();
  // The rows come sorted by billing branch and then `mainmit`, so the first one met for a billing
  // branch is the one kept. Rows with billing branch 0 belong to none and are skipped.
  for (const Row<Filialen>& branch : all)
    if (branch[Filialen::abmit_nr] != 0 && seen.insert(branch[Filialen::abmit_nr]).second) firsts.push_back(branch);
  return firsts;
}

// A preview that takes no lock and stores nothing: another workstation may draw the number first,
// and `issueInvoice` works it out anew. If the counter continues from 10, the next invoice is
// formatted from 11, and with `later` 2 from 13.
QString nextInvoiceNumber(const Session& session, const Row<Filialen>& billingBranch, int later) {
  const InvoiceNumberFormat format = formatOf(billingBranch);
  return format.number(continuedCounter(session, billingBranch, format, billingBranch[Filialen::abmit_nr]) + 1 + later);
}

namespace {

// The common selection of `invoicesToBill` and `incompleteToBill`, so that what the one leaves out
// as incomplete is what the other reports. The order set here is the order of the claims within an
// invoice.
Rows<KaAb> readyToBill(const Session& session, const BillingChoice& choice) {
  Condition condition = KaAb::status.is(readyStatus) && KaAb::rechnr.isEmpty() &&
                        KaAb::monat.is(choice.monat.trimmed()) && KaAb::jahr == choice.jahr &&
                        ofBranches(session, choice.billingBranch);
  if (!choice.kasse.trimmed().isEmpty()) condition &= KaAb::kasse.is(choice.kasse.trimmed());
  if (choice.formular != 0) condition &= KaAb::formular == choice.formular;
  return session.rows<KaAb>(condition).orderBy({KaAb::gruppe, KaAb::kaname}).all();
}

QString incompleteNote(const Row<KaAb>& claim) {
  return QString("%1 %2: es fehlt %3")
      .arg(claim[KaAb::kaname], claim[KaAb::kavorname], missingClaimFields(claim).join(", "))
      .simplified();
}

}  // namespace

std::vector<InsurerInvoice> invoicesToBill(const Session& session, const BillingChoice& choice) {
  Rows<KaAb> claims = readyToBill(session, choice);
  std::erase_if(claims, [](const Row<KaAb>& claim) { return !checkkkfields(claim); });
  return grouped(session, claims, choice.billingBranch);
}

QStringList incompleteToBill(const Session& session, const BillingChoice& choice) {
  QStringList notes;
  for (const Row<KaAb>& claim : readyToBill(session, choice))
    if (!checkkkfields(claim)) notes << incompleteNote(claim);
  return notes;
}

// The number alone is not enough, since another billing branch may have issued the same one.
// Claims whose number was reset since no longer belong to the invoice.
std::vector<InsurerInvoice> invoiceToReprint(const Session& session, const QString& rechnr, int billingBranch) {
  const Rows<KaAb> claims = session.rows<KaAb>(KaAb::rechnr == rechnr.trimmed() && ofBranches(session, billingBranch))
                                .orderBy({KaAb::gruppe, KaAb::kaname})
                                .all();
  return grouped(session, claims, billingBranch);
}

QStringList issuedInvoiceNumbers(const Session& session, const QString& monat, int jahr, int billingBranch) {
  const Condition condition = KaAb::rechnr.isFilled() && KaAb::monat.is(monat.trimmed()) && KaAb::jahr == jahr &&
                              ofBranches(session, billingBranch);
  QStringList numbers = session.rows<KaAb>(condition).distinct(KaAb::rechnr);
  std::ranges::sort(numbers, std::greater<>());
  return numbers;
}

IssuedInvoice issueInvoice(Session& session, const InsurerInvoice& invoice, const BillingChoice& choice, QDate issued,
                           const EldaVersion& version) {
  Transaction transaction(session);
  // Read again inside the transaction, with the branch's invoice counter locked: another workstation may have billed
  // for this branch meanwhile, or be billing now.
  transaction.lock(topicOf(Filialen::rechvalue), invoice.billingBranch);
  // Must follow the lock: a row read before it could hold a counter that another run has advanced
  // since, and the number would be drawn twice.
  const Row<Filialen> branch = billingBranchRow(session, invoice.billingBranch);
  // What the file needs is checked before a number is drawn.
  EldaGroup group = eldaGroupOf(session, invoice.kasse, invoice.formular, invoice.billingBranch);
  const InvoiceNumberFormat format = formatOf(branch);
  const qint64 counter = continuedCounter(session, branch, format, invoice.billingBranch) + 1;
  const QString rechnr = format.number(counter);
  transaction.names("Kassenrechnung " + rechnr);
  if (format.hasRunningNumber) refuseTakenNumber(session, branch, invoice.billingBranch, counter, rechnr);
  // All claims are marked in one statement, those that are still ready; one that is not leaves the run refused.
  std::vector<qint64> ids;
  for (const Row<KaAb>& planned : invoice.claims) ids.push_back(planned[KaAb::ka_ab_id]);
  const qint64 marked = session.rows<KaAb>(KaAb::ka_ab_id.in(ids) && KaAb::status.is("ZAB") && KaAb::rechnr.isEmpty())
                            .update({KaAb::rechnr.to(rechnr), KaAb::status.to(billedStatus), KaAb::rechdat.to(issued)});
  // The statement passes over claims that are no longer ready, so a lower count is the only sign
  // of them. With ten planned and nine marked, the exception leaves before the commit and the nine
  // are not billed either.
  if (marked != qint64(ids.size())) throw Refusal(changedMeanwhile(session, invoice.claims, rechnr));
  // Read again now that they are held: a claim stored meanwhile is billed as it is stored.
  InsurerInvoice billed = invoice;
  billed.claims = session.rows<KaAb>(KaAb::ka_ab_id.in(ids)).orderBy({KaAb::gruppe, KaAb::kaname}).all();
  // The check in `invoicesToBill` saw the claims before they were held. A field emptied since
  // would otherwise go into the file.
  for (const Row<KaAb>& claim : billed.claims)
    if (!checkkkfields(claim))
      throw Refusal(QString("Die Krankenkassendaten sind inzwischen unvollständig: %1. Die Rechnung wurde nicht "
                            "ausgestellt; bitte die Abrechnung neu starten.")
                        .arg(incompleteNote(claim)));
  // Branches that share a billing branch each store the counter, so it is written to all their
  // rows; any left behind would continue from an old number. The prefix goes with it because
  // `lastIssuedNumber` needs the two together.
  for (Row<Filialen> member : session.rows<Filialen>(Filialen::abmit_nr == invoice.billingBranch).all()) {
    member.set(Filialen::rechvalue, QString::number(counter));
    if (format.hasRunningNumber) member.set(Filialen::rechteil1, format.cteil1);
    session.update(member);
  }
  // Written before the commit, so that a file that cannot be written still stops the billing. It
  // takes the claims read again above, and the amount below is added up from the same rows, so
  // file and overview agree.
  const QString path = writeEldaFile(session, runOf(choice, rechnr, issued, version), group, billed.claims);
  Decimal amount;
  for (const Row<KaAb>& claim : billed.claims) amount += invoicedShare(claim);
  registerInsurerInvoice(session,
                         {Kassenabrech::rechnr.to(rechnr), Kassenabrech::kasse.to(invoice.kasse),
                          Kassenabrech::abmit_nr.to(invoice.billingBranch),
                          Kassenabrech::abdatum.to(billingMonthOf(choice.monat, choice.jahr)),
                          Kassenabrech::monat.to(choice.monat.trimmed()), Kassenabrech::jahr.to(choice.jahr),
                          Kassenabrech::za_betrag.to(amount), Kassenabrech::nochoffen.to(amount)},
                         true);
  transaction.commit();
  return {rechnr, path, std::move(group), std::move(billed)};
}

QDate billingMonthOf(const QString& monat, int jahr) {
  // Codes 21 to 24 start in January, April, July and October, 25 and 26 in January and July; other
  // codes are the month itself. For 2024, "03_MÄRZ" gives 1 March and code 22 gives 1 April.
  const int code = monat.left(2).toInt();
  static const std::map<int, int> firstMonths{{21, 1}, {22, 4}, {23, 7}, {24, 10}, {25, 1}, {26, 7}};
  const auto found = firstMonths.find(code);
  return QDate(jahr, found == firstMonths.end() ? code : found->second, 1);
}

void registerInsurerInvoice(Session& session, const Row<Kassenabrech>& invoice, bool issued) {
  using K = Kassenabrech;
  // A month's invoices are entered on one workstation at a time, so that each is stored once.
  Transaction transaction{session};
  transaction.lock(topicOf<K>(), invoice[K::abdatum]);
  // A row registered before the billing branch was kept stands for all of its number and insurer.
  const Condition known = K::rechnr == invoice[K::rechnr] && K::kasse.is(invoice[K::kasse]) &&
                          K::abmit_nr.in({invoice[K::abmit_nr], qint64(0)});
  auto present = session.rows<K>(known).firstHeld();
  if (!present) {
    // Branches by what the list holds: an unknown invoice is inserted whether `issued` or not. A
    // known one is overwritten only when it is newly issued and shows neither a paid amount nor a
    // payment date, so recorded payments are never reset.
    session.insert(invoice);
  } else if (issued && (*present)[K::bezahlt].isZero() && !(*present)[K::bezdat].isValid()) {
    // Gives a row that still had billing branch 0 its branch, and clears a cancellation, since the
    // number is in use again.
    present->assign({K::abmit_nr.to(invoice[K::abmit_nr]), K::abdatum.to(invoice[K::abdatum]),
                     K::monat.to(invoice[K::monat]), K::jahr.to(invoice[K::jahr]),
                     K::za_betrag.to(invoice[K::za_betrag]), K::nochoffen.to(invoice[K::za_betrag]),
                     K::storno.to(false)});
    session.update(*present);
  }
  transaction.commit();
}

void restateInsurerInvoice(Session& session, const QString& rechnr, const QString& kasse, int billingBranch) {
  using K = Kassenabrech;
  if (rechnr.trimmed().isEmpty()) return;
  Transaction transaction{session};
  const Condition known =
      K::rechnr == rechnr.trimmed() && K::kasse.is(kasse) && K::abmit_nr.in({qint64(billingBranch), qint64(0)});
  auto invoice = session.rows<K>(known).firstHeld();
  if (!invoice) return;
  // The sum is taken afresh from the claims that carry the number now, so callers must change the
  // claims first. If claims of 40 and 60 were billed, 30 was paid and the 40 is taken back, the
  // invoice bills 60 and 30 stays open. With no claims left it bills zero.
  Decimal amount;
  for (const Row<KaAb>& claim :
       session
           .rows<KaAb>(KaAb::rechnr == rechnr.trimmed() && KaAb::kasse.is(kasse) && ofBranches(session, billingBranch))
           .all())
    amount += invoicedShare(claim);
  invoice->assign({K::za_betrag.to(amount), K::nochoffen.to(amount - (*invoice)[K::bezahlt])});
  session.update(*invoice);
  transaction.commit();
}

bool isBilled(const Record& claim) { return !claim.value(KaAb::rechnr).toText().trimmed().isEmpty(); }

QString billedClaimNote(const QString& rechnr) {
  return QString(
             "Abgerechnet mit der Rechnung %1: Änderungen erst, nachdem im Krankenkassenfenster mit der rechten "
             "Maustaste die Rechnungsnummer gelöscht oder die ganze Rechnung zurückgesetzt wurde.")
      .arg(rechnr.trimmed());
}

// Compares two states: the claim as stored now, which is held, and as it was when the window read
// it. Opens no transaction, so the hold lasts as long as the caller's, and the caller must store
// within it. A record without changes passes even when billed.
void holdClaimForChange(Session& session, const Record& shown) {
  const QString rechnr = heldInvoiceNumber(session, shown.recno());
  if (rechnr.isEmpty() || !shown.isChanged()) return;
  // Not billed when shown but billed now means that a run came in between; billed in both states
  // means that the user edited a claim already known as billed.
  if (!isBilled(shown.stored()))
    throw ConflictError(QString("Die Krankenkassendaten wurden inzwischen an einem anderen Arbeitsplatz mit der "
                                "Rechnung %1 abgerechnet. Es wurde nichts gespeichert; angezeigt wird, was jetzt "
                                "gespeichert ist.")
                            .arg(rechnr),
                        shown.table().name, shown.recno());
  throw Refusal("Es wurde nichts gespeichert. " + billedClaimNote(rechnr));
}

void holdClaimForRemoval(Session& session, qint64 recno) {
  const QString rechnr = heldInvoiceNumber(session, recno);
  if (!rechnr.isEmpty()) throw Refusal("Die Krankenkassendaten wurden nicht gelöscht. " + billedClaimNote(rechnr));
}

IssuedEldaFile issuedEldaFile(const Session& session, const InsurerInvoice& invoice, const EldaVersion& version) {
  const EldaGroup group = eldaGroupOf(session, invoice.kasse, invoice.formular, invoice.billingBranch);
  // The insurer's name is taken from its own row, not from the claims, whose spelling may differ;
  // the file's path is built from it.
  const QString kasse = group.insurer[Kadress::kasse], rechnr = rechnrOf(invoice);
  return {eldaFilePath(kasse, rechnr, version), !eldaFileWaits(kasse, rechnr, version)};
}

QString rewriteEldaFile(const Session& session, const InsurerInvoice& invoice, const BillingChoice& choice,
                        QDate issued, const EldaVersion& version) {
  const QString rechnr = rechnrOf(invoice);
  const EldaGroup group = eldaGroupOf(session, invoice.kasse, invoice.formular, invoice.billingBranch);
  // The invoice's file written anew takes the place of one of it that waited after its commit.
  const JoinWaiting anew = [](const QByteArray&, const QByteArray& content) { return content; };
  return writeEldaFile(session, runOf(choice, rechnr, issued, version), group, invoice.claims, anew);
}

void resetClaimNumber(Session& session, qint64 ka_ab_id) {
  Transaction transaction(session);
  auto claim = session.rows<KaAb>(KaAb::ka_ab_id == ka_ab_id).firstHeld();
  // A missing claim or one without a number leaves everything as it is.
  if (!claim || (*claim)[KaAb::rechnr].trimmed().isEmpty()) return;
  // Copied before the update clears them in the claim, because the invoice is looked up by number
  // and insurer afterwards.
  const QString rechnr = (*claim)[KaAb::rechnr], kasse = (*claim)[KaAb::kasse];
  session.update(claim->set(KaAb::rechnr, QString()).set(KaAb::status, QString(readyStatus)));
  restateInsurerInvoice(session, rechnr, kasse, billingBranchOf(session, (*claim)[KaAb::filiale]));
  transaction.commit();
}

int resetInvoiceNumber(Session& session, const QString& rechnr, int billingBranch) {
  if (rechnr.trimmed().isEmpty()) return 0;
  Transaction transaction(session);
  const Condition numbered = KaAb::rechnr == rechnr.trimmed() && ofBranches(session, billingBranch);
  // Collected before the update, after which no claim could be found by the number. A number may
  // span several insurers, and each has its own row in the overview's list to restate.
  const QStringList insurers = session.rows<KaAb>(numbered).distinct(KaAb::kasse);
  // In one statement: claim by claim, a large invoice held the other workstations for a second.
  const qint64 count = session.rows<KaAb>(numbered).update({KaAb::rechnr.to(""), KaAb::status.to(readyStatus)});
  for (const QString& kasse : insurers) restateInsurerInvoice(session, rechnr, kasse, billingBranch);
  transaction.commit();
  return int(count);
}

int undoInvoice(Session& session, const QString& rechnr, int billingBranch) {
  Transaction transaction(session);
  transaction.lock(topicOf(Filialen::rechvalue), billingBranch);
  const Row<Filialen> branch = billingBranchRow(session, billingBranch);
  // Read under the lock and before the reset, so the comparison below is with the number that was
  // drawn last.
  const qint64 counter = branch[Filialen::rechvalue].toLongLong();
  const int count = resetInvoiceNumber(session, rechnr, billingBranch);
  // An older number is reset without touching the counter, since stepping back would give out
  // again a number that a later invoice holds. If the last number came from 57, the counter
  // becomes 56. The check for more than zero keeps it from turning negative.
  if (counter > 0 && lastIssuedNumber(branch, formatOf(branch)) == rechnr.trimmed())
    for (Row<Filialen> member : session.rows<Filialen>(Filialen::abmit_nr == billingBranch).all()) {
      member.set(Filialen::rechvalue, QString::number(counter - 1));
      session.update(member);
    }
  transaction.commit();
  return count;
}

}  // namespace money
