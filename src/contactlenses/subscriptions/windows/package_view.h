#pragma once

#include "contactlenses/subscriptions/rules/package_terms.h"
#include "data/session.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "data/tables/subscriptions/abopos.h"
#include "frame/contracts/subscriptions.h"

namespace contactlenses {

/// What the panels of the subscription window share: its cursors on the shown package and what is done to them. Every
/// change stays pending until the window saves.
class PackageView {
 public:
  PackageView(Session& session, const windows::PackageArguments& arguments);

  Session& session;
  windows::PackageArguments arguments;
  /// The customer's packages; the shown one is current.
  Cursor<Abo> abo;
  Cursor<Abopos> positions;
  Cursor<Abobzhlg> debits;
  /// The package was made here and has not been stored yet.
  bool aboganzneu = false;
  /// The chosen entry of "Beginn", from 1.
  int beginning = 0;

  bool konzept() const { return arguments.konzept; }
  bool abonochleer() const { return abo.eof(); }
  SupplyStatus supplystatus() const { return stateOf(abo.row()).status; }
  /// The customer's packages of the window's kind, in stored order.
  std::vector<qint64> aaboarr() const;
  /// Shows that package, with its positions and debits.
  void showPackage(qint64 abo_nr);

  // What the main panel's controls set off.

  /// The first date from the chosen beginning, then what follows from it.
  void seterstdatum();
  /// A first date that has changed rebuilds the schedule and the due dates.
  void firstDateChanged();
  void tragmonberech();
  void anpassbetreu();
  void bezugedit();
  /// The package amount and then the open debits.
  void newsum();
  /// Builds the schedule anew, or brings it up to date.
  void abobzhlgeintrag(bool fresh);
  /// The term chosen in the payment terms.
  void chooseTerm();
  void clearTerm();
  /// A rhythm code of the rhythm menu as the package's term.
  void chooseRhythm(int code);
  void applyVoucherChoice();
  /// Sets one of "Betreuung", "Anpassung" and "keine Betr. od. Anp." and clears the others.
  void chooseCare(const QString& control, bool on);
  bool noCare() const { return !abo[Abo::betreuung] && !abo[Abo::anpassung]; }

  PackageTotals totals() const { return totalsOf(positions.records()); }
  Decimal rest() const { return restOf(abo.row(), totals().amount); }
  bool hasDebits() const { return !debits.isEmpty(); }
  int termPosition() const { return abo[Abo::zahlbed].trimmed().toInt(); }

 private:
  QDate shownFirstDate_;
};

}  // namespace contactlenses
