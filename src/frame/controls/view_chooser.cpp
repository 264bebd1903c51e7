/*
 * Lets the user edit a private copy of the overview settings. Each control writes its change into
 * `choice_` at once, and the button hands that copy to `done`, so the caller's own settings stay
 * untouched until then.
 */
#include "frame/controls/view_chooser.h"

ViewChooser::ViewChooser(const OverviewChoice& choice, std::function<void(const OverviewChoice&)> done)
    : choice_(choice) {
  setObjectName("contansichten");
  auto* order = ui::comboInput("combosort", numberedChoices({"nach Datum absteigend", "nach Datum aufsteigend"}));
  // The position of a caption is the number of its `Order`, from 1, so the captions must keep the
  // order of the enum.
  order->withValue(int(choice.fcombosort))->wide()->onChange([this, order] {
    choice_.fcombosort = OverviewChoice::Order(order->value().toInt());
  });

  QStringList spans = {"alle Daten zeigen"};
  // The entry for 3 years is the fourth, stored as 4, from which `since()` goes back 1 - 4 = -3
  // years.
  for (int years = 1; years <= 7; ++years) spans << QString("Daten %1 Jahr zurück").arg(years);
  auto* span = ui::comboInput("combocombozeitraum", numberedChoices(spans));
  span->withValue(choice.fcombozeitraum)->wide()->onChange([this, span] {
    choice_.fcombozeitraum = int(span->value().toInt());
  });

  QWidget* content = ui::column(
      {kind("chkauftrag", "Aufträge", choice_.fchkauftrag), kind("chkrefraktion", "Refraktionen", choice_.fchkrefrak),
       kind("chkanpass", "Anpassungen / Sitzungen", choice_.fchkanpass),
       kind("chkanpday", "Linsen / Probelinsen", choice_.fchkanpday),
       kind("chkkontrl", "Kontrollen", choice_.fchkkontrl), kind("chknachkauf", "Nachkäufe", choice_.fchknachkauf),
       order, span, ui::row({ui::stretch(), ui::button("cmdweiter", "weiter", [this, done] { done(choice_); })})},
      6);
  ui::fill(this, ui::named("shpLeave", ui::darkPanel(content)));
}

CheckBox* ViewChooser::kind(const QString& name, const QString& caption, bool& shown) {
  CheckBox* box = ui::checkInput(name, caption, shown);
  // `shown` must be a field of `choice_`, not of the constructor's argument: the handler keeps the
  // reference and writes through it long after the constructor has returned.
  return box->onChange([box, &shown] { shown = box->isChecked(); });
}
