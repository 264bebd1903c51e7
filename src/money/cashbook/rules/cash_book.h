#pragma once

#include "data/counters.h"
#include "data/tables/money/buch.h"

// The cash book of a branch is a chain in date order, rows of one day as they were stored: each row's `saldo` is that
// of the row before, plus `haben`, minus `soll`.

namespace money {

struct Posted {
  Row<Buch> row;
  /// To be shown after the commit when not empty; see VoucherNumber.
  QString warning;
};

/// Books an entry for the workstation's branch and register, with the next voucher number and its balance. An entry
/// dated before the day of the branch's last closing is refused: that closing has counted the day's cash. A closing's
/// own postings are dated into the day that they close.
Posted postEntry(Session& session, Row<Buch> entry);
/// Whether a daily closing has counted the entry: it is a closing's posting, or its branch has closed a day since.
bool isCountedByAClosing(const Session& session, const Row<Buch>& entry);

struct Amended {
  /// The entry as it now stands in the book, or the new entry that books the change.
  Row<Buch> entry;
  /// The voucher numbers of the entries that the fiscal program is to have anew, in their order.
  QStringList handOvers = {};
  /// To be shown after the commit when not empty; see VoucherNumber.
  QString warning = {};
};
/// Stores the changes that `who` made to an entry read from the book. An entry that a closing has counted stays as it
/// is, whatever field changes but its note (its register and branch too): a counter-entry takes it back and a new entry
/// books it as changed, both of today and numbered; its number, balance and closing do not change. Any other is
/// changed in place, unless it would be dated or moved before a closing's day, and each field that it was and became
/// is kept with who changed it and when. Each changed amount, text, account, rate or date is for the fiscal program; a
/// note alone is not.
Amended amendEntry(Session& session, Row<Buch> entry, const QString& who);
/// Computes all balances of a branch again, from 0.
void saldoneu(Session& session, qint64 branch, const std::function<void(qint64 done, qint64 total)>& progress = {});

/// The entries of a period; branch 0 stands for all.
Condition entriesOf(Period period, qint64 branch);
/// The branches that this choice stands for.
QList<qint64> bookedBranches(const Session& session, qint64 branch);
/// The texts of the entries, each once, as their index orders them: texts that differ only in case or accents are one.
QStringList entryTexts(const Session& session);

/// The text of the takings that a closing leaves over the float and that go to the bank: booked as an expense after
/// the closing, it brings the book back to what stays in the drawer.
inline constexpr char closingDepositText[] = "Bankeinzahlung Tagesabschluss";
/// Whether an entry of this text only moves money, between the drawer and the bank ("Abhebung Bank", "Einzahlung
/// Bank", the deposit of a closing's takings, also as "Bankeinzahlung Tagesabschluss 57") or the owner ("Einlage",
/// "Privat"): such an entry bears no VAT, whatever rate was typed or stored with it.
bool onlyMovesMoney(QStringView text);

/// What was paid out of a drawer: an expense by hand. The postings of a closing (a kind's takings booked out again),
/// the difference that a count found and the deposit of a closing's takings are none, since the drawer begins the
/// next closing at its float.
Condition isPayout(const Session& session);

struct CarryOver {
  Decimal balance;
  /// Of the entry whose balance it is; empty without one.
  QDate date;
};
/// The cash at the beginning of a day; for branch 0 that of all branches together.
CarryOver carryOver(const Session& session, qint64 branch, QDate day);

/// One row for each text with the sums of `haben` and `soll`, ordered by text.
Rows<Buch> sumsByText(const Rows<Buch>& entries);

}  // namespace money
