#pragma once

#include "data/tables/money/kassenabrech.h"
#include "money/insurers/rules/elda_file.h"

// The billing run: the claims that are ready become insurer invoices, one for each billing branch, insurer and
// claim form, each with a number of the billing branch, its billing file and its printouts.

namespace money {

inline constexpr char readyStatus[] = "ZAB";
inline constexpr char billedStatus[] = "ABG";

/// What a run bills. An empty insurer and form 0 stand for all.
struct BillingChoice {
  QString monat;  // "03_MÄRZ"
  int jahr = 0;
  QString kasse;
  int formular = 0;
  int billingBranch = 0;
};

/// The claims of one invoice, by insured category and name.
struct InsurerInvoice {
  int billingBranch = 0;
  QString kasse;
  int formular = 0;
  Rows<KaAb> claims;
};

/// The billing branches that can number invoices, each with its first branch, in the order of the branch list.
Rows<Filialen> billingBranches(const Session& session);
/// The billing branch's row; refused when none is chosen or it is no longer there.
Row<Filialen> billingBranchRow(const Session& session, int billingBranch);
/// The number the next invoice of a billing branch will get, or the one a run gives after `later` more invoices.
QString nextInvoiceNumber(const Session& session, const Row<Filialen>& billingBranch, int later = 0);

/// The invoices a new run would issue. Claims of an insurer that is not in the insurer table stay out, and so do
/// claims that lack what their billing needs: the insurer would refuse them, and their file would state empty dates.
std::vector<InsurerInvoice> invoicesToBill(const Session& session, const BillingChoice& choice);
/// The ready claims of the choice that lack what their billing needs, each with its name and what it lacks.
QStringList incompleteToBill(const Session& session, const BillingChoice& choice);
/// An invoice issued before, with its claims from the branches of the billing branch only.
std::vector<InsurerInvoice> invoiceToReprint(const Session& session, const QString& rechnr, int billingBranch);
/// The invoice numbers of a period that the billing branch's branches have issued, the newest first.
QStringList issuedInvoiceNumbers(const Session& session, const QString& monat, int jahr, int billingBranch);

struct IssuedInvoice {
  QString rechnr;
  QString eldaPath;
  /// The insurer and billing branch as the file has them, for the printouts.
  EldaGroup group;
  /// Its claims as they were stored when it was issued, which the file holds and the printouts show.
  InsurerInvoice invoice;
};
/// Numbers an invoice, marks its claims as billed, advances the counter of every branch of its billing branch and
/// writes its billing file from the claims as they are stored then, all in one step: when anything fails, no claim is
/// marked and no number is used. A claim that another workstation has billed meanwhile, or made no longer ready, is a
/// Refusal; one that it has changed otherwise is billed as it is stored now.
IssuedInvoice issueInvoice(Session& session, const InsurerInvoice& invoice, const BillingChoice& choice, QDate issued,
                           const EldaVersion& version);
/// The billing file of an invoice issued before: its path, and whether it was handed over. It was, once it took its
/// name in the send folder, from where the transmission program takes it and sends it without telling anyone; one
/// that waits under its pending name after a kill cut off its rename never was.
struct IssuedEldaFile {
  QString path;
  bool handedOver = true;
};
IssuedEldaFile issuedEldaFile(const Session& session, const InsurerInvoice& invoice, const EldaVersion& version);
/// Writes the billing file of an invoice issued before, once for the whole invoice, in the place of one of it that
/// waits under its pending name.
QString rewriteEldaFile(const Session& session, const InsurerInvoice& invoice, const BillingChoice& choice,
                        QDate issued, const EldaVersion& version);

/// The first day of the month that a billing period code names: of its first month for a quarter or half year.
QDate billingMonthOf(const QString& monat, int jahr);
/// Enters an insurer invoice into the invoice overview's list (`kassenabrech`), where it is followed until paid. The
/// billing run registers each invoice that it issues, with the amount it bills; an invoice known by its number, insurer
/// and billing branch is left as it is, but for one that a billing taken back left unpaid, which takes the new amount
/// when `issued`.
void registerInsurerInvoice(Session& session, const Row<Kassenabrech>& invoice, bool issued);
/// An invoice in the overview's list bills the claims that still carry its number, and is open by what it bills and
/// was not paid: a claim whose billing is taken back leaves its amount.
void restateInsurerInvoice(Session& session, const QString& rechnr, const QString& kasse, int billingBranch);

/// Holds a claim that a window stores as it showed it. What went to the insurer stays as it went: a claim that a
/// billing run has billed meanwhile is a ConflictError that names the invoice, and a change to one that was billed
/// when it was shown is a Refusal that says how its billing is taken back first.
void holdClaimForChange(Session& session, const Record& shown);
/// Holds a claim that is to be deleted; a billed one is a Refusal, as for a change.
void holdClaimForRemoval(Session& session, qint64 recno);
/// Whether a claim carries an insurer invoice number, and what a window says of it.
bool isBilled(const Record& claim);
QString billedClaimNote(const QString& rechnr);

/// Takes one claim's billing back: it is ready again, and the invoice it left bills what it still holds.
void resetClaimNumber(Session& session, qint64 ka_ab_id);
/// Makes the claims of an invoice number ready again, within the branches of a billing branch. Answers how many.
int resetInvoiceNumber(Session& session, const QString& rechnr, int billingBranch);
/// The same, and when it was the billing branch's last number its counter steps back.
int undoInvoice(Session& session, const QString& rechnr, int billingBranch);

}  // namespace money
