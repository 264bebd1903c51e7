/*
 * Keeps three cursors on one customer's packages and carries out what follows from a change in the
 * panels. `showPackage` picks the current package and narrows positions and debits to it; the
 * changing methods then work on that package and return early if there is none. Changes to
 * positions lead through `newsum` to the amount and the debits, while changes to dates lead to the
 * schedule and `bezugedit`.
 */
#include "contactlenses/subscriptions/windows/package_view.h"

#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/packages.h"
#include "core/clock.h"
#include "core/settings.h"

namespace contactlenses {

PackageView::PackageView(Session& session, const windows::PackageArguments& arguments)
    : session(session),
      arguments(arguments),
      abo(session.fileselect<Abo>()),
      positions(session.fileselect<Abopos>()),
      debits(session.fileselect<Abobzhlg>()) {
  const int use = int(arguments.konzept ? PackageUse::Concept : PackageUse::Service);
  // A service view takes in every package that is not a concept, whatever other value `abotrue`
  // has. Filter and order must stand before `showPackage`, which searches and falls back within
  // them.
  abo.setFilter(Abo::kd_nr == arguments.kd_nr &&
                (arguments.konzept ? Abo::abotrue == use : Abo::abotrue != int(PackageUse::Concept)));
  abo.neworderset(Abo::by_abo_nr);
  showPackage(arguments.abo_nr);
}

std::vector<qint64> PackageView::aaboarr() const {
  std::vector<qint64> numbers;
  for (const Record& row : abo.records()) numbers.push_back(row[Abo::abo_nr]);
  return numbers;
}

void PackageView::showPackage(qint64 abo_nr) {
  if (abo_nr == 0 || !abo.locate(Abo::abo_nr == abo_nr)) abo.first();
  // With no package, positions and debits are filtered to -1 instead of staying on the package
  // shown before.
  const qint64 shown = abo.eof() ? -1 : abo[Abo::abo_nr];
  positions.setFilter(Abopos::abo_nr == shown);
  debits.setFilter(Abobzhlg::abo_nr == shown);
  debits.sortBy({{Abobzhlg::amdat}});
  // The baseline for `firstDateChanged`. The beginning goes back to 0, so `seterstdatum` does
  // nothing until one is chosen.
  shownFirstDate_ = abo.eof() ? QDate() : abo[Abo::erstdat];
  beginning = 0;
}

void PackageView::seterstdatum() {
  if (abonochleer() || beginning < 1) return;
  abo.set(Abo::erstdat, firstDateOf(beginning, abo[Abo::datum]));
  firstDateChanged();
}

void PackageView::firstDateChanged() {
  if (abonochleer()) return;
  // Only a changed date rebuilds, so that leaving the field keeps the collected debits of a spectacle package.
  if (abo[Abo::erstdat] == shownFirstDate_) return;
  shownFirstDate_ = abo[Abo::erstdat];
  abobzhlgeintrag(abo[Abo::art] == 1);
  bezugedit();
}

void PackageView::tragmonberech() { bezugedit(); }

void PackageView::anpassbetreu() {
  if (abonochleer()) return;
  applyCareChoice(session, positions, abo.row());
  newsum();
}

void PackageView::bezugedit() {
  if (abonochleer() || !abo[Abo::erstdat].isValid()) return;
  // Record numbers are collected first because the writing loop moves the same cursor. Service
  // lines get no due date and take no slot.
  std::vector<qint64> slots;
  for (const Record& row : positions.records()) {
    if (row[Abopos::linecode].trimmed() != serviceLineCode) slots.push_back(row.recno());
  }
  const std::vector<QDate> dates =
      dueDates(abo[Abo::erstdat], termMonths(abo[Abo::anzjahr]), int(slots.size()), wearShift(abo[Abo::tragmon]));
  for (size_t index = 0; index < slots.size(); ++index) {
    // A delivered position keeps its date but still uses up its slot: if the second of four is
    // delivered, the third gets dates[2].
    if (positions.go(slots[index]) && !positions[Abopos::abgabe].isValid()) positions.set(Abopos::bezug, dates[index]);
  }
}

void PackageView::newsum() {
  if (abonochleer()) return;
  // The amount is written only if it differs, which avoids a needless pending change; the debits
  // are brought up to date in either case.
  const Decimal amount = totals().amount;
  if (abo[Abo::betrag] != amount) abo.set(Abo::betrag, amount);
  abobzhlgeintrag(false);
}

void PackageView::abobzhlgeintrag(bool fresh) {
  if (abonochleer() || konzept()) return;
  rebuildDebits(debits, abo, planOfPackage(session, abo.row(), termPosition()), rest(), fresh);
}

void PackageView::chooseTerm() {
  if (abonochleer()) return;
  abobzhlgeintrag(true);
  // `termPosition` gives 0 for empty or non-numeric text, so a package without a term ends up with
  // no instalments.
  if (termPosition() < 1) abo.set(Abo::zahlanz, 0);
}

void PackageView::clearTerm() {
  if (abonochleer()) return;
  clearDebits(debits, abo);
}

void PackageView::chooseRhythm(int code) {
  if (abonochleer()) return;
  abo.set(Abo::zahlbed, QString::number(code));
  rebuildDebits(debits, abo, planOfRhythm(code), rest(), true);
}

void PackageView::applyVoucherChoice() {
  if (abonochleer()) return;
  // The voucher goes first because it works on the positions, from which the due dates and then
  // the sum are calculated.
  applyVoucher(positions, abo[Abo::gut], oSettings.gutscheinwert);
  bezugedit();
  newsum();
}

void PackageView::chooseCare(const QString& control, bool on) {
  if (abonochleer()) return;
  const bool care = control == "chkBetreuung" && on;
  const bool fitting = control == "chkAnpass" && on;
  // "chkAnpass" and "chkAnpassung" are different controls: the first is the fitting, the second
  // means neither. Ticking "chkBetreuung" sets care and clears fitting, whereas unticking it
  // clears care alone.
  if (control == "chkAnpassung" || care || fitting) {
    abo.set(Abo::betreuung, care).set(Abo::anpassung, fitting);
  } else {
    abo.set(control == "chkBetreuung" ? Abo::betreuung : Abo::anpassung, false);
  }
  anpassbetreu();
}

}  // namespace contactlenses
