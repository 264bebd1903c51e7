#pragma once

#include <functional>

#include "core/variants.h"
#include "data/committed_files/committed_files.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "money/rules/vat_rates.h"

// The electronic billing file of one insurer invoice: fixed-width records in Windows-1252 with CR LF, written into
// the send folder of the outside transmission program.

namespace money {

struct EldaVersion {
  QString caption;
  QString validity;
  QString number;  // written into the file's first records
  QString suffix;  // of the file name
};
/// The versions a shop can write, the preselected one first.
std::vector<EldaVersion> eldaVersions(int kundeInfo2);

struct EldaRun {
  int year = 0;  // of the billing period
  int month = 0;
  QString rechnr;
  QDate issued;
  EldaVersion version;
  QDateTime created;
  Decimal vat;  // `Mwst2`
  bool newerTails = true;  // `KundeInfo2` above 12
  bool surcharges = false;  // `aufzahl` 1
  /// The shop's country, in which the producer lies and every insured person whose claim names no other.
  QString country = "AUT";
};
/// The three-letter code of the shop's country, as the file's address records name it.
QString eldaCountryOf(Country country);

/// The claims of one invoice share the billing branch, the insurer and the claim form.
struct EldaGroup {
  Row<Kadress> insurer;
  Row<Filialen> branch;  // the billing branch
  int formular = 1;
};

/// A claim's long position text, by claim key and slot.
using EldaMemos = std::function<QString(int claim, int slot)>;

/// The whole file. A value that does not fit its field is a Refusal naming the claim.
QByteArray eldaFile(const EldaRun& run, const EldaGroup& group, const Rows<KaAb>& claims, const EldaMemos& memos);

/// What an invoice bills for a claim: the insurer's share less its discount, negative for a credit.
Decimal invoicedShare(const Row<KaAb>& claim);
/// The VAT of an invoice at the billing's rate, as its file's sum record states it and its printouts say it.
VatByRate invoicedVat(const Rows<KaAb>& claims, Decimal rate);

/// An insurer key that could leave a folder is a Refusal: it comes from downloaded lists.
QString checkedInsurerKey(const QString& kasse);
/// Key, "_", invoice number and the version's suffix.
QString eldaFileName(const QString& kasse, const QString& rechnr, const EldaVersion& version);
/// The path of the file in `EldaSendPath`, for the user; a Refusal where no folder is set.
QString eldaFilePath(const QString& kasse, const QString& rechnr, const EldaVersion& version);
/// Whether the file still waits there under its pending name after its invoice was stored, which its sending program
/// does not take.
bool eldaFileWaits(const QString& kasse, const QString& rechnr, const EldaVersion& version);
/// The position number as the insurer expects it: without the old-tariff mark "*", and for "OGKK" without "LO".
QString postrim(const QString& pos, const QString& kasse);

/// The billing branch's contract-partner number for a claim form, and what the branch window names it for.
struct ContractPartner {
  Field<Filialen, QString> field;
  const char* kind;  // "Hörgerät", "Linse", "Brille"
};
ContractPartner contractPartnerOf(int formular);
/// The group of a billing branch; a Refusal when no branch has its number, for its account would be wrong, and when
/// the branch lacks its contract-partner number for the form.
EldaGroup eldaGroupOf(const Session& session, const QString& kasse, int formular, int billingBranch);
/// The run's values from the settings, for a period and invoice.
EldaRun eldaRunOf(int year, int month, const QString& rechnr, QDate issued, const EldaVersion& version);
/// Writes the file whole into `EldaSendPath` and answers its path. Inside a transaction it takes its name only with the
/// commit (see data/committed_files/committed_files.h). A file that cannot be written is an Error.
/// A file of the same name that waited after its commit is refused, unless `join` says what becomes of it.
QString writeEldaFile(const Session& session, const EldaRun& run, const EldaGroup& group, Rows<KaAb> claims,
                      const JoinWaiting& join = {});
/// Gives their names to the files in `EldaSendPath` that waited after their invoices were stored (a run killed after
/// the commit, or whose commit's answer was lost), and answers what to tell of each: where it lies, or why it could
/// not take its name.
QStringList finishEldaFiles(const Session& session);
/// Whether the transmission program named by `EldaProg` is there.
bool eldaProgramFound();

}  // namespace money
