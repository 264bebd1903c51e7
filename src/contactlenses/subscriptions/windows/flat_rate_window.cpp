/*
 * Shows a spectacle or hearing-aid order and turns a financing comparison chosen for it into a
 * stored package. openComparison hands the comparison window the order, a slot number and a
 * callback; when a choice comes back through that callback, makebrabo writes the package, its
 * positions and its debits in one transaction and then opens the package window on the new number.
 * The slot pointers are shared by the label, which lists the open comparisons, and by
 * openComparison, which looks there for a free place.
 */
#include <QPointer>

#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/package_terms.h"
#include "contactlenses/subscriptions/rules/packages.h"
#include "core/clock.h"
#include "data/current_branch.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/subscriptions.h"
#include "frame/form.h"
#include "frame/windows.h"

namespace contactlenses {
namespace {

/// Prepares the subscription of a spectacle or hearing-aid order: up to four financing comparisons, each of which can
/// become a package of the order's kind.
class FlatRateWindow : public Form {
 public:
  explicit FlatRateWindow(const windows::CustomerOrder& arguments)
      : Form({.name = "wFlatrate", .caption = "Flatrate Rechner"}), arguments_(arguments) {
    auto* compare =
        ui::button("cmdAbowahl", "Abowahl", [this] { openComparison(); })->withIcon("calculator")->primary();
    auto* info = ui::label()->named("lblAuftrag")->showing([this] {
      // Slots count from 0 inside and from 1 on screen: with slots_[0] and slots_[2] set, the
      // label ends in "Offene Vergleiche: 1, 3".
      QStringList open;
      for (int slot = 0; slot < 4; ++slot) {
        if (slots_[slot]) open << QString::number(slot + 1);
      }
      return QString("Auftrag %1 des Kunden %2").arg(arguments_.order.lf_nr).arg(arguments_.kd_nr) +
             (open.isEmpty() ? QString() : "\nOffene Vergleiche: " + open.join(", "));
    });
    setContent(ui::column({info, ui::row({compare, ui::stretch()}), ui::stretch()}, 8));
    setbuttons({{Cmd::Back, "zurück", "Fenster verlassen"}});
  }

 private:
  // Gives 3 for hearing aids and 1 for any other kind. The value is stored in the package and also
  // passed to the package window, so both have to take it from here.
  int nart() const { return arguments_.order.kind == OrderKind::HearingAids ? 3 : 1; }

  void openComparison() {
    // The first free place, counted from 1; 0 remains when all four are taken, and the comparison
    // then opens without being recorded. A QPointer turns null when its form is destroyed, which
    // frees the place: with 1 and 2 open and 1 destroyed, the next comparison gets 1 again.
    int slot = 0;
    for (int index = 0; index < 4 && slot == 0; ++index) {
      if (!slots_[index]) slot = index + 1;
    }
    Form* comparison =
        DoForm(windows::brillenabo,
               {.order = arguments_, .slot = slot, .handOver = [this](const windows::FinancingChoice& choice) {
                  guarded([&] { makebrabo(choice); });
                }});
    if (slot > 0) slots_[slot - 1] = comparison;
  }

  /// The comparison becomes a new package: a position for each financed group, the fee and the controls, and its
  /// debits after the rhythm.
  void makebrabo(const windows::FinancingChoice& choice) {
    // Read before the transaction begins, so a missing customer ends the method with nothing
    // written.
    const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr);
    if (!customer) return warn("Der Kunde ist nicht mehr vorhanden.");
    Transaction transaction{session()};
    const auto package = session().newCursor<Abo>(Abo::abo_nr == -1);
    package.newappendblank();
    // The first day of next month: 31 January gives 1 February, and any day in December gives 1
    // January of the next year. Every position below takes the same date as its due date.
    const QDate first = QDate(today().year(), today().month(), 1).addMonths(1);
    package.set(Abo::kd_nr, arguments_.kd_nr).set(Abo::lf_nr, arguments_.order.lf_nr).set(Abo::art, nart());
    package.set(Abo::filiale, currentBranch()).set(Abo::datum, today()).set(Abo::erstdat, first);
    package.set(Abo::name, ((*customer)[Stamm::name] + " " + (*customer)[Stamm::vorname]).trimmed());
    package.set(Abo::telefon, (*customer)[Stamm::telefon1]).set(Abo::abotrue, int(PackageUse::Service));
    package.set(Abo::abonam, choice.rhythmText.isEmpty() ? QString("Finanzierung") : choice.rhythmText);
    package.set(Abo::kkzahlg, choice.insurer).set(Abo::anzahlung, choice.deposit).set(Abo::nachl, choice.discount);
    package.set(Abo::zahlbed, QString::number(choice.rhythm)).set(Abo::beliefer, 9).set(Abo::tragmon, "1");
    // Selected by the number of the row just appended, so newappendblank must come before this
    // cursor and the one for the debits.
    const auto positions = session().newCursor<Abopos>(Abopos::abo_nr == package[Abo::abo_nr]);
    std::vector<std::pair<QString, Decimal>> lines = choice.groups;
    // A fee or control sum of zero gets no position. With groups of 100 and 50, a fee of 10 and no
    // controls there are three positions, and betrag becomes 160.
    if (!choice.fee.isZero()) lines.push_back({"Gebühren", choice.fee});
    if (!choice.controls.isZero()) lines.push_back({"Kontrollen", choice.controls});
    Decimal amount;
    for (const auto& [name, sum] : lines) {
      appendPosition(positions, package.row());
      positions.set(Abopos::bez, name).set(Abopos::preis, sum).set(Abopos::preisn, sum).set(Abopos::bezug, first);
      amount += sum;
    }
    package.set(Abo::betrag, amount);
    const auto debits = session().newCursor<Abobzhlg>(Abobzhlg::abo_nr == package[Abo::abo_nr]);
    rebuildDebits(debits, package, planOfRhythm(choice.rhythm), restOf(package.row(), amount), true);
    package.newtableupdate();
    positions.newtableupdate();
    debits.newtableupdate();
    transaction.commit();
    // Opened after the commit, so that the window finds the new package by its number.
    DoForm(windows::abogoodsql, {.abo_nr = package[Abo::abo_nr],
                                 .kd_nr = arguments_.kd_nr,
                                 .lf_nr = arguments_.order.lf_nr,
                                 .nart = nart(),
                                 .caller = "flaterate"});
  }

  windows::CustomerOrder arguments_;
  QPointer<Form> slots_[4];
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::FlatRateWindow, windows::flaterate, [] {
  return windows::CustomerOrder{.kd_nr = 100001, .order = {OrderKind::Spectacles, 100001}};
});
