/*
 * Starts the renewal of all customers' purchase dates, shows its progress and reports how many
 * were reached. The customers are counted when the window opens, and the figure in the box is what
 * `start` hands to the renewal. The window closes after the report.
 */
#include "accounts/positions/rules/purchase_dates.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/accounts.h"
#include "frame/dialogs/progress.h"
#include "frame/form.h"

namespace accounts {
namespace {

/// Starts the renewal of the customers' purchase and visit dates.
class PurchaseDatesWindow : public Form {
 public:
  PurchaseDatesWindow()
      : Form({.name = "wUmbauKaufdat", .caption = "Kaufdaten neu aufbauen", .modal = true, .right = "progeinst"}) {
    count_ = ui::numberInput("txtAnzahl", 8, 0)->withValue(session().rows<Stamm>().count());
    setContent(ui::column({ui::label("Der letzte Brillen-, Kontaktlinsen- und Hörgerätekauf und der letzte Besuch\n"
                                     "jedes Kunden werden aus seinen Aufträgen neu ermittelt."),
                           ui::fields({{"Anzahl der Kunden", count_}})}));
    setbuttons({{Cmd::Okay, "starten", "Kaufdaten neu aufbauen", [this] { start(); }}, {Cmd::Back, "abbrechen"}});
  }

 private:
  void start() {
    qint64 renewed = 0;
    {
      Progress progress(windowTitle(), Progress::Escape::Stops);
      umbaukaufdat(session(), count_->value().as<qint64>(), [&](qint64 done, qint64 total) {
        // Keeps the last reported figure, so a run stopped at 120 of 500 reports 120. The result
        // of `step` goes back to the renewal, which is how the user's stop reaches it.
        renewed = done;
        return progress.step(done, total, QString("Kunde: %1 von %2").arg(done).arg(total));
      });
    }
    inform(QString("Die Kaufdaten von %1 Kunden wurden neu aufgebaut.").arg(renewed));
    Release();
  }

  TextBox* count_;
};

}  // namespace

REGISTER_WINDOW(PurchaseDatesWindow, windows::umbaukaufdat);

}  // namespace accounts
