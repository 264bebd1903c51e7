/*
 * Builds the row of buttons that open the package panels, with a delivery combo and short texts on
 * customer and payment beside them. The texts and the enabling read the shared view through a
 * reference, so the view has to outlive the bar.
 */
#include "contactlenses/subscriptions/windows/panel_bar.h"

#include "core/text.h"
#include "frame/ui.h"

namespace contactlenses {

// The position plus one is the number stored in `beliefer`, so entries must not be reordered. The
// fourth text, for example, stands for mode 4, as it does in the delivery panel.
QStringList deliveryModes() {
  return {"Belieferung (Ware an kunden)",          "Selbstabholung (Ware an Optiker)",
          "Linsen an Kunden, Pflege an Optiker",   "Pflege an Kunden, Linsen an Optiker",
          "Linsen an Kunden, keine Pflege",        "Linsen an Optiker, keine Pflege",
          "Pflege an Kunden, keine Linsen",        "Pflege an Optiker, keine Linsen",
          "es wird keine Warenlieferung benötigt."};
}

PanelBar::PanelBar(PackageView& view, PackageHooks hooks, std::function<void()> togglePaymentTerms) {
  setObjectName("contqavopanel");
  // Makes a click handler for one panel number. The inner lambda has its own copy of the hooks, as
  // it runs after the constructor has finished.
  const auto panel = [hooks](int number) { return [hooks, number] { hooks.openPanel(number); }; };
  auto* terms = ui::button("cmdZahlBed", "Zahlungsbedingungen", std::move(togglePaymentTerms))->withIcon("calendar3");
  auto* name = ui::button("cmdName", "Paket für:", panel(2))->withIcon("person-lines-fill");
  auto* delivery = ui::button("cmdWarenlieferung", "Warenlieferung", panel(3))->withIcon("truck");
  auto* payment = ui::button("cmdBezahlung", "Bezahlung", panel(4))->withIcon("credit-card");
  auto* lenses = ui::button("cmdChangeAuftrag", "Kontaktlinsenwerte bearbeiten", panel(5))->withIcon("eye");
  lenses->hide();
  Choices modes;
  const QStringList texts = deliveryModes();
  for (int mode = 0; mode < texts.size(); ++mode) modes.push_back({qint64(mode + 1), texts[mode]});
  // Tied to the same field as the nine boxes of the delivery panel, so both edit one value.
  auto* mode = ui::combo(view.abo, Abo::beliefer, modes)->named("comboWarenlieferung");
  auto* customer =
      ui::label()->named("txtText1")->showing([&view] { return view.abonochleer() ? QString() : view.abo[Abo::name]; });
  auto* paid = ui::label()->named("txtText2")->showing([&view] {
    // The check must come first, since the line below reads fields of the current package. The
    // IBAN appears only for a package paid by direct debit.
    if (view.abonochleer()) return QString();
    return view.abo[Abo::abbucher] ? "Abbucher, IBAN " + ibanInGroups(view.abo[Abo::iban]) : QString("kein Abbucher");
  });
  auto* letters = ui::label("Letterservice")->named("lblLetterService");
  letters->hide();
  QWidget* all = ui::row({terms, name, delivery, payment, lenses, mode, ui::label("Abo für:")->named("tslblName"),
                          customer, ui::label("Bezahlung:")->named("lblBezahlung"), paid, letters, ui::stretch()},
                         6);
  ui::enabledWhen(all, [&view] { return !view.abonochleer(); });
  ui::fill(this, all);
}

}  // namespace contactlenses
