/*
 * Builds a page of three cards side by side: tiles that open settings windows, the main window's
 * place, and the tariffs. The place card acts on the main window directly, but keeps the result
 * only when "Speichern" is pressed. The tariff card works the other way: each change goes into
 * oSettings at once, and the boxes are filled again from there whenever the card is shown.
 */
#include "launcher/pages/windows/preferences_page.h"

#include <QScreen>

#include "core/numbers.h"
#include "core/settings.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/settings.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/settings/rules/server_logins.h"
#include "launcher/shell/windows/window_place.h"

namespace launcher {
namespace {

/// Shows where the main window stands, and keeps that for the next start.
class PlaceCard : public QWidget {
 public:
  explicit PlaceCard(Context& context) : main_(context.window()) {
    // Makes a read-only box for one measure of the main window, given as a pointer to a QWidget
    // getter. The listener copies what it needs, because it runs long after this lambda has
    // returned; the direct call fills the box for the first time.
    const auto box = [&](const char* name, int (QWidget::*measure)() const) {
      TextBox* shown = ui::numberInput(name, 5, 0)->readOnly();
      const auto follow = [this, shown, measure] { shown->setValue((main_.*measure)()); };
      context.placeChanged.listen(shown, follow);
      follow();
      return shown;
    };
    Button* save = ui::button("cmdPosFix", "Speichern",
                              [this] { saveresolution(main_, centred_->isChecked(), maximised_->isChecked()); });
    ui::fill(
        this,
        ui::group(
            "Launcher Postition und Größe:",
            ui::column({ui::table({{"Oben", box("txtPos1", &QWidget::y), "Breite", box("txtPos3", &QWidget::width)},
                                   {"Links", box("txtPos2", &QWidget::x), "Höhe", box("txtPos4", &QWidget::height)}}),
                        centred_->onChange([this] { centre(); }), maximised_->onChange([this] { maximise(); }),
                        ui::row({save->withIcon("save")}), ui::stretch()})));
  }

 private:
  // Unticking leaves the window where it is. Centring and maximising exclude each other, so a
  // maximised window is first made normal and a little smaller than the screen.
  void centre() {
    if (!centred_->isChecked()) return;
    if (maximised_->isChecked()) {
      // Read before the window is made normal, while it still has its full size. From 1920 x 1040
      // the new size becomes 1824 x 936.
      const QSize full = main_.size();
      maximised_->setValue(false);
      main_.showNormal();
      main_.resize(full.width() * 95 / 100, full.height() * 90 / 100);
    }
    const QRect screen = main_.screen()->availableGeometry();
    const QPoint corner = screen.center() - main_.rect().center();
    // A window larger than the screen would get a corner beyond the left or top edge; std::max
    // holds it at that edge. In the example above the corner lands at 48, 52 on a screen that
    // starts at 0, 0.
    main_.move(std::max(corner.x(), screen.left()), std::max(corner.y(), screen.top()));
  }

  void maximise() {
    if (!maximised_->isChecked()) return main_.showNormal();
    centred_->setValue(false);
    main_.showMaximized();
  }

  QWidget& main_;
  // Both ticks get their saved state here, before the constructor attaches the handlers, so
  // building the page does not move the window.
  CheckBox* centred_ = ui::checkInput("chkCenter", "Autocenter", oSettings.PosCenter == 1);
  CheckBox* maximised_ = ui::checkInput("Check1", "Maximiert", oSettings.WindowState == 2);
};

/// The two self-payment tariffs, typed or those of a year.
class TariffCard : public QWidget {
 public:
  TariffCard() {
    preset_->withValue(0)->onChange([this] { takePreset(); });
    QWidget* boxes = ui::fields({{"SB-Tarif", box(0, "txttarif")}, {"SB-Tarif 2", box(1, "txttarif2")}});
    ui::enabledWhen(boxes, [this] { return preset_->value().isEmpty(); });
    ui::fill(this, ui::group("Selbstbehalt", ui::column({boxes, preset_->stacked(), ui::stretch()})));
  }

 private:
  // The index 0 or 1 means the same tariff here, in boxes_ and in the columns of the presets.
  static constexpr QString Settings::*tariffs[] = {&Settings::SBTarif, &Settings::SBTarif2};

  TextBox* box(int tariff, const char* name) {
    return boxes_[tariff] = ui::numberInput(name, 6, 2)->onChange([this, tariff] { store(tariff); });
  }
  void store(int tariff) {
    // Kept as text with a point as decimal sign, which showEvent() reads back through
    // leadingNumber().
    oSettings.store(tariffs[tariff], formatFixed(boxes_[tariff]->value().toDecimal(), 6, 2, '.'));
  }

  void takePreset() {
    // One row for each preset, in the order of the choices, in whole cents so that no rounding
    // comes in. The second choice has the value 2, takes row 1 and gives 138.60 and 46.20.
    constexpr int cents[][2] = {{12900, 4300}, {13860, 4620}};
    for (int tariff : {0, 1}) {
      boxes_[tariff]->setValue(Decimal(cents[preset_->value().toInt() - 1][tariff]) / 100);
      // Stored explicitly, so that saving does not depend on whether setValue() also reports a
      // change.
      store(tariff);
    }
  }

  void showEvent(QShowEvent*) override {
    for (int tariff : {0, 1}) boxes_[tariff]->setValue(leadingNumber(oSettings.*tariffs[tariff]));
  }

  TextBox* boxes_[2] = {};
  OptionGroup* preset_ = ui::optionInput("opgTarife", numberedChoices({"SB 2025", "SB 2026"}));
};

void changeServer() {
  // The access question comes first; if it or the window ends without a result, nothing is
  // reported. The identifier is looked at only after the window has closed, so that the message
  // fits the settings as they then stand.
  if (!askAccess({"zelto", true}) || !DoFormRetVal(windows::sqldata)) return;
  inform(serverIdentifiers().contains(oSettings.ServerIdentifyer)
             ? "Die neuen SQL-Werte wurden aktiviert!"
             : "Es ist kein Server gewählt. Die PostgreSQL-Anmeldung wurde nicht geändert.");
}

}  // namespace

QWidget* preferencesPage(Context& context) {
  QWidget* windows = tileCard(
      "Vorgaben",
      {tile("Tscommandbutton1", "Rechnungseinstellungen", "receipt", opening(windows::setdefault),
            "Steuersatz und Mahnfristen"),
       tile("Tscommandbutton3", "Feldvorgaben", "list-ul", opening(windows::feldvorgaben),
            "Auswahllisten und Textbausteine"),
       tile("cmdLayout", "Layout", "palette", opening(windows::schemata), "Farben und Fenstergröße"),
       tile("cmdoffnung", "Öffnungszeiten", "clock", opening("timeopen"), "Für den Terminplaner"),
       tile("Tscommandbutton2", "SQL - Einstellungen", "server", changeServer, "Anmeldung am Datenbankserver")});
  return ui::row({ui::grow(windows, 4), ui::grow(new PlaceCard(context), 4), ui::grow(new TariffCard, 3)});
}

}  // namespace launcher
