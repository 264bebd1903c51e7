/*
 * Lets the user try out colours on the running program and stores them for all branches or for the
 * present one. A scheme or a single colour goes through tryOut, which sets the theme and notes the
 * change; Save writes the theme to the start ini, and Destroy returns to the stored colours. The
 * table colourKeys drives the schemes, the buttons, the reading and the writing alike. The colour
 * of the order pages goes its own way, straight to a table row.
 */
#include <QPainter>

#include "core/colours.h"
#include "data/tables/frame/layout.h"
#include "frame/contracts/settings.h"
#include "launcher/settings/windows/settings_form.h"

namespace launcher {
namespace {

// Ties a member of ShopColours to its ini key and its caption. The key also forms the button's
// name, so changing one loses stored colours and renames a control.
struct ColourKey {
  const char* key;
  QColor ShopColours::*colour;
  const char* caption;
};
constexpr ColourKey colourKeys[] = {{"blue01", &ShopColours::gnBlue01, "Hauptfenster"},
                                    {"blue02", &ShopColours::gnBlue02, "Flächen und Rahmen"},
                                    {"blue03", &ShopColours::gnBlue03, "Kopfleisten"},
                                    {"bluegrey", &ShopColours::gnBlueGrey, "Hintergrund"},
                                    {"colorgrey", &ShopColours::gnColorGrey, "Helle Flächen"},
                                    {"fore01", &ShopColours::gnFore01, "Schrift im Hauptfenster"},
                                    {"fore02", &ShopColours::gnFore02, "Beschriftungen"}};

/// The delivered colours, turned to another hue.
ShopColours scheme(int hue, double saturation = 1, double brightness = 1) {
  ShopColours colours;
  for (const ColourKey& entry : colourKeys) {
    QColor& colour = colours.*entry.colour;
    // Light colours keep their brightness, so that surfaces stay light in a dark scheme. At a
    // brightness of 0.7, a dark colour of value 200 becomes 140, while a light one of value 250
    // stays at 250.
    const bool isLight = colour.lightness() > 200;
    // Greys have a saturation of 0 and so stay grey under any hue.
    colour =
        QColor::fromHsv(hue, int(colour.hsvSaturation() * saturation), int(colour.value() * (isLight ? 1 : brightness)))
            .toRgb();
  }
  return colours;
}

QIcon swatch(const QColor& colour) {
  QPixmap pixmap(32, 32);
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::gray);
  // An outline reaches one pixel beyond the given size, so 31 fills the pixmap of 32 to its edge.
  painter.drawRect(0, 0, 31, 31);
  return pixmap;
}

Button* colourButton(const QString& name, const QString& caption, std::function<QColor()> colour,
                     std::function<void()> action) {
  Button* button = ui::button(name, caption, std::move(action));
  button->setStyleSheet("text-align: left");
  // The colour comes as a function and not as a value, so the swatch can follow a theme that
  // changes while the window is open.
  ui::track(button, [button, colour] { button->setIcon(swatch(colour())); });
  return button;
}

/// The program's colours, which show at once while they are chosen, and how its two big windows start.
class LayoutWindow : public SettingsForm {
 public:
  LayoutWindow() : SettingsForm({.name = "wSchemata", .caption = "Layout", .right = "progeinst"}) {
    setContent(ui::column(
        {ui::row({ui::grow(ui::group("Farbschema", schemes())), ui::grow(ui::group("Einzelne Farben", colours()))}),
         ui::group("Fenster", start())}));
  }

 private:
  QWidget* schemes() {
    // "Blau" is a default ShopColours, that is, the delivered colours.
    const std::pair<const char*, ShopColours> offered[] = {{"Blau", {}},
                                                           {"Petrol", scheme(186, 1, 0.7)},
                                                           {"Grün", scheme(145, 0.9, 0.66)},
                                                           {"Bordeaux", scheme(345, 0.9, 0.78)},
                                                           {"Violett", scheme(268, 0.7, 0.85)},
                                                           {"Anthrazit", scheme(215, 0.25, 0.55)}};
    std::vector<ui::Item> buttons;
    for (const auto& entry : offered) {
      // The entry is captured by copy, because the array is gone by the time the button is
      // clicked.
      buttons.push_back(colourButton(
          QString("cmd") + entry.first, entry.first, [entry] { return entry.second.gnBlue01; },
          [this, entry] { tryOut(entry.second); }));
    }
    return ui::column(buttons, 4);
  }

  QWidget* colours() {
    std::vector<ui::Item> buttons;
    for (const ColourKey& entry : colourKeys) {
      const auto colour = [entry] { return theme().*entry.colour; };
      buttons.push_back(colourButton(QString("cmd") + entry.key, entry.caption, colour, [this, entry, colour] {
        // Starts from the theme as it is now, so a single colour can be changed on top of a scheme
        // just tried.
        ShopColours changed = theme();
        // Without a choice the present colour is kept.
        changed.*entry.colour = chooseColour(colour()).value_or(colour());
        tryOut(changed);
      }));
    }
    buttons.push_back(orderPagesColour());
    return ui::column(buttons, 4);
  }

  /// This one is kept in a table, for all branches.
  QWidget* orderPagesColour() {
    constexpr int orderPages = 14;
    const Cursor<Layout> layout = session().fileselect<Layout>();
    // Without this row there is nothing to colour, and no button is made.
    if (!layout.go(orderPages)) return nullptr;
    const auto colour = [layout] { return colourOfNumber(layout[Layout::backcolor]); };
    return colourButton("cmdAuftragsseiten", "Auftragsseiten", colour, [layout, colour] {
      // Set on the row itself, apart from tryOut and Save, so the choice between all branches and
      // this one does not apply to it.
      if (const auto chosen = chooseColour(colour())) layout.set(Layout::backcolor, colourNumber(*chosen));
    });
  }

  QWidget* start() {
    return ui::fields(
        {{"Die Farben gelten", scope_},
         {"Größe des Hauptfensters", settings_.choice(&Settings::Resolution, {{"0", "1024 × 669"},
                                                                              {"4", "1342 × 748"},
                                                                              {"5", "1440 × 800"},
                                                                              {"6", "1440 × 900"},
                                                                              {"7", "fast der ganze Bildschirm"},
                                                                              {"9", "wie zuletzt gespeichert"}})},
         {"", settings_.check(&Settings::startansicht, "Die Kartei beginnt mit der Übersicht")}});
  }

  void tryOut(const ShopColours& colours) {
    setTheme(colours);
    // Makes DataChanged report a change and Destroy take the theme back.
    coloursChanged_ = true;
  }

  static QString branchSection() { return QString("Filialenfarbe%1").arg(oSettings.ShopNumber); }
  static bool hasBranchColours() {
    // One filled entry is enough. Save empties the entries instead of removing them, so empty ones
    // have to count as none.
    return std::ranges::any_of(
        colourKeys, [](const ColourKey& entry) { return !startIni().value(branchSection(), entry.key).isEmpty(); });
  }
  bool isForBranch() const { return scope_->value().toInt() == 1; }
  // A new scope alone counts too, since the same colours then have to be stored in another
  // section.
  bool hasNewColours() const { return coloursChanged_ || isForBranch() != wasForBranch_; }

  bool DataChanged() override { return hasNewColours() || SettingsForm::DataChanged(); }

  bool Save() override {
    if (hasNewColours()) {
      startIni().update([this](IniText& ini) {
        for (const ColourKey& entry : colourKeys) {
          const QString colour = rgbText(theme().*entry.colour);
          if (!isForBranch()) ini.set("Defaults", entry.key, colour);
          // Going from this branch to all writes the defaults and empties the branch's entries;
          // otherwise hasBranchColours would still find them. Going the other way fills the
          // branch's entries and leaves the defaults alone.
          if (isForBranch() || wasForBranch_) ini.set(branchSection(), entry.key, isForBranch() ? colour : QString());
        }
      });
      setcolor();
    }
    return SettingsForm::Save();
  }

  void Destroy() override {
    // After a save the stored colours are the ones on show, so this changes something only when
    // the window was left without saving.
    if (coloursChanged_) setTheme(branchColours(oSettings.ShopNumber));
  }

  // Has to stand before scope_, whose starting value is made from it. It stays as it was at
  // opening, so Save can tell whether the scope has changed.
  const bool wasForBranch_ = hasBranchColours();
  bool coloursChanged_ = false;
  OptionGroup* scope_ =
      ui::optionInput("opgGeltung", numberedChoices({"für alle Filialen", "nur für diese Filiale"}, 0))
          ->withValue(int(wasForBranch_));
};

}  // namespace

REGISTER_WINDOW(LayoutWindow, windows::schemata);

}  // namespace launcher
