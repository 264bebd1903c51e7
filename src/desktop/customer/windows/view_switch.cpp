/*
 * Switches the desktop between the order tabs and the overview, and filters what the overview
 * lists. `desk.schemata` is the shared state: `switchView` sets it, and the button's caption and
 * the filter follow it. The filter writes the desk's `overviewChoice` and then announces
 * `overviewRequested`, so the choice has to be complete before the announcement. Both widgets are
 * registered as panels at the end of the file.
 */
#include "desktop/customer/windows/view_switch.h"

#include <QVBoxLayout>

#include "core/settings.h"
#include "core/variants.h"
#include "frame/contracts/desktop.h"

namespace desktop {
namespace {

bool showsSwitch() {
  return oSettings.yolproject > 0 ||
         isFirm("ZORKIN", "WULVEN", "VANTERO", "GIRVANO", "VELDRIN", "DORVANT", "KESTRANOVA", "BERVANE");
}

QWidget* viewSwitch(Desktop& desk) {
  // True until the desktop first leaves the overview it has started in; the `&&` below lets it
  // fall but not rise again. Such a start shows "S", then "Ü" in the standard view, and "K" on
  // coming back. A start in the standard view shows "Ü" and "K" in turn.
  auto isAsStarted = std::make_shared<bool>(desk.schemata);
  auto* button =
      ui::button("cmdAnsicht", "Ü", [&desk] { switchView(desk, desk.schemata ? View::Standard : View::Overview); });
  ui::track(button, [=, &desk] {
    *isAsStarted = *isAsStarted && desk.schemata;
    button->setText(*isAsStarted ? "S" : desk.schemata ? "K" : "Ü");
    button->setToolTip(*isAsStarted    ? "zut Standard Ansicht"
                       : desk.schemata ? "zur Standard Ansicht"
                                       : "zur Übersicht");
  });
  return button->visibleWhen(showsSwitch);
}

struct KindFilter {
  const char* caption;
  /// Orders, refractions, fittings, lenses, controls and repurchases.
  std::array<bool, 6> shows;
};
// The option with value n stands for entry n - 1. The six flags have to keep the order in which
// `filterKinds` assigns them.
constexpr KindFilter kindFilters[] = {{"All", {1, 1, 1, 1, 1, 1}},       {"Kartei", {1, 0, 0, 0, 0, 0}},
                                      {"Refr.", {0, 1, 0, 0, 0, 0}},     {"Anpass-/Sitzungen", {0, 0, 1, 1, 1, 0}},
                                      {"Probe", {0, 0, 0, 1, 0, 0}},     {"Kontrollen", {0, 0, 0, 0, 1, 0}},
                                      {"Nachkäufe", {0, 0, 0, 0, 0, 1}}, {"Kartei+Nachkäufe", {1, 0, 0, 0, 0, 1}}};

/// Beside the overview: the quick choice of what it lists, or in its place the full chooser.
class OverviewFilter : public QWidget {
 public:
  explicit OverviewFilter(Desktop& desk) : desk_(desk) {
    QStringList captions;
    for (const KindFilter& filter : kindFilters) captions << filter.caption;
    kinds_ = ui::optionInput("optShowWhat", numberedChoices(captions))->stacked()->onChange([this] { filterKinds(); });
    kinds_->button(1)->setToolTip("Aufträge/Nachkäufe/Reparaturen/Angebote");
    // The same button opens the full chooser and, while that is open, applies it.
    auto* button = ui::button("cmdAnsichten", "Ansichten", [this] { chooser_ ? applyChooser() : openChooser(); });
    column_ = ui::column({button->withIcon("funnel"), kinds_->visibleWhen([this] { return !chooser_; })});
    ui::fill(this, column_, 4);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ui::track(this, [this] {
      // Leaving the overview drops an open chooser without taking over its choice.
      if (!desk_.schemata) closeChooser();
    });
  }

 private:
  void filterKinds() {
    OverviewChoice& choice = desk_.overviewChoice;
    // `tuple_cat` turns the array into a tuple that can be assigned to the tied references.
    // "Kartei+Nachkäufe" has the value 8 and takes entry 7: `fchkauftrag` and `fchknachkauf`
    // become true, the other four false.
    std::tie(choice.fchkauftrag, choice.fchkrefrak, choice.fchkanpass, choice.fchkanpday, choice.fchkkontrl,
             choice.fchknachkauf) = std::tuple_cat(kindFilters[kinds_->value().toInt() - 1].shows);
    desk_.overviewRequested.announce();
  }

  void openChooser() {
    // The callback ignores the choice handed to it, as `applyChooser` asks the chooser itself and
    // so serves the button too.
    chooser_ = new ViewChooser(desk_.overviewChoice, [this](const OverviewChoice&) { applyChooser(); });
    // Position 1 lies below the button, where the quick options are hidden as long as `chooser_`
    // is set.
    static_cast<QBoxLayout*>(column_->layout())->insertWidget(1, chooser_->named("contansichten1"));
  }

  void applyChooser() {
    // The choice must be read before `closeChooser` clears the pointer. It is kept even if
    // `checkexit` refuses; just the refill is then left out.
    desk_.overviewChoice = chooser_->choice();
    closeChooser();
    if (desk_.editing.checkexit()) desk_.overviewRequested.announce();
  }

  void closeChooser() {
    if (!chooser_) return;
    chooser_->hide();
    // The pointer is cleared at once, so that the conditions above see the chooser as closed. The
    // widget is deleted later because this call can come from its own callback.
    std::exchange(chooser_, nullptr)->deleteLater();
  }

  Desktop& desk_;
  QWidget* column_;
  OptionGroup* kinds_;
  ViewChooser* chooser_ = nullptr;
};

}  // namespace

void switchView(Desktop& desk, View view) {
  if (!desk.editing.checkexit()) return;
  if (isFirm("ZORKIN", "WULVEN", "SALVRIK")) {
    desk.opener.oappdoform(windows::protokollezorkin, {.kd_nr = desk.kd_nr(), .order = desk.order()});
    return;
  }
  // A desktop that has started in the overview can always leave it.
  if (!showsSwitch() && !isFirm("VUZARADAZ") && !desk.schemata) return;
  // Set before the announcement and the tabs' update, so that whatever these trigger reads the new
  // view. The test above still needs the old one.
  desk.schemata = view == View::Overview;
  if (desk.schemata) {
    desk.overviewRequested.announce();
  } else {
    desk.tabs.orderart();
  }
}

DESKTOP_PANEL(Place::ButtonBar, 95, viewSwitch);
DESKTOP_PANEL(Place::Overview, 90, [](Desktop& desk) { return new OverviewFilter(desk); });

}  // namespace desktop
