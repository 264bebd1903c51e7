/*
 * Builds the panel where one side's coating, colour, hard coat, surcharges and fax text are
 * edited. The boxes write to the order line, and choice_ then assigns the fields that depend on
 * them. The code boxes share one grid: zugotfocustxt fills it and notes the slot in basisfeld_,
 * glasserpop enters the picked code into that slot's box, and hideGrid clears the slot. Offers and
 * prices are read from a new OrderedLens each time, so they follow the latest entries.
 */
#include "optics/lenses/windows/extras_panel.h"

#include <QApplication>

#include "core/numbers.h"
#include "core/text.h"
#include "frame/dialogs/pick_list.h"
#include "optics/lenses/windows/catalogue_list.h"

namespace optics {
namespace {

// The rows of the shared grid. The price is a formatted text, so an extra without a price shows an
// empty cell.
struct Curpopup {
  TABLE(Curpopup, "curpopup");
  TEXT_FIELD(hstcodes, 6);
  TEXT_FIELD(bez, 60);
  TEXT_FIELD(preis, 12);
};

QString slotNumber(ExtraSlot slot) { return QString::number(int(slot) + 1); }

}  // namespace

ExtrasPanel::ExtrasPanel(LensChoice& choice, Side side)
    : choice_(choice), side_(side), fields_(orderedLensFields(side)), curpopup_(workingList<Curpopup>()) {
  setObjectName(side == Side::Right ? "contglaszuschlag1" : "contglaslinkszu1");
  auto* extras = ui::table(
      {coatLine(ExtraSlot::Coating, "ET", "Entspiegelung"), colourLine(), colourOptionLine(), wishColourLine(),
       coatLine(ExtraSlot::HardCoat, "Hart", "Hartschicht"), surchargeLine(ExtraSlot::Surcharge1, 1),
       surchargeLine(ExtraSlot::Surcharge2, 2), surchargeLine(ExtraSlot::Surcharge3, 3), faxLine()},
      3);
  ui::fill(this, ui::row({ui::grow(extras, 3), ui::grow(pickGrid(), 2)}));
  ui::onClick(this, [this] { hideGrid(); });
  ui::onFocusMove(this, [this](QWidget*, QWidget* now) {
    // The grid closes when the focus goes anywhere but to itself or the box it serves. A null
    // target, as when the application loses the focus, leaves it open.
    if (basisfeld_ && now && now != grid_ && now != codeBoxes_[*basisfeld_]) hideGrid();
  });
}

// The label also makes the button's name: "ET" gives "cmdetzuruck". A changed label therefore
// changes the name by which the button is found.
ExtrasPanel::Line ExtrasPanel::coatLine(ExtraSlot slot, const QString& label, const QString& subject) {
  return {label, codeBox(slot), nameList(slot)->tip(subject),
          resetButton("cmd" + label.toLower() + "zuruck", subject + " rücksetzen", slot)};
}

ExtrasPanel::Line ExtrasPanel::colourLine() {
  const auto entries = [this] {
    const OrderedLens lens = choice_.lens(side_);
    Choices choices;
    for (const OfferedColour& colour : lens.lists().colours()) {
      // The handler below reads option name and codes by their position in this list, so the order
      // of the first three columns must stay the same in both.
      choices.push_back({colour.code,
                         colour.code,
                         {colour.name, colour.optionCode, colour.optionName, colour.isMandatory ? "P" : "O",
                          priceText(lens, colour.optionCode)}});
    }
    return choices;
  };
  // A chosen entry brings its option along. An emptied box clears the colour extra, and a code of
  // the user's own is left to feldzuteilen to assign.
  const auto take = [this](const Choice* entry) {
    if (entry) {
      const QStringList& columns = entry->moreColumns;
      choice_.FarbFeldZuteilen(side_, {entry->text, columns[0], columns[1], columns[2]});
    } else if (isBlank(choice_.line[fields_.colourCode])) {
      choice_.empty(side_, ExtraSlot::Colour);
    } else {
      choice_.feldzuteilen(side_);
    }
  };
  return {"Farbe",
          catalogueList(choice_.line, fields_.colourCode, entries, take)
              ->chars(6)
              ->named(sideName("combo", side_, "farbcode")),
          ui::edit(choice_.line, fields_.colourText)
              ->named(sideName("txt", side_, "farbzusat"))
              ->chars(16)
              ->wide()
              ->tip("Text für Wunschfarbe max. 14 Zeichen")
              ->withPicker("Farben mit Preisen", [this] { chooseColourByPrice(); })
              ->onChange([this] { choice_.feldzuteilen(side_); }),
          resetButton("cmdfarbzuruck", "Farbe rücksetzen", ExtraSlot::Colour)};
}

ExtrasPanel::Line ExtrasPanel::colourOptionLine() {
  const ExtraFields& extra = fields_.extra(ExtraSlot::Colour);
  Line line{
      {}, ui::display(choice_.line, extra.code)->chars(8), ui::display(choice_.line, extra.name)->chars(16)->wide()};
  // The colour option follows from the colour, so these two boxes are passed over by Tab and
  // click.
  for (const ui::Item& box : {line[1], line[2]}) box.widget->setFocusPolicy(Qt::NoFocus);
  return line;
}

ExtrasPanel::Line ExtrasPanel::wishColourLine() {
  const auto box = [this](const FieldInfo& field, const QString& name, const QString& toolTip) {
    return ui::edit(choice_.line, field)->named(sideName("txt", side_, name))->tip(toolTip)->onChange([this] {
      choice_.feldzuteilen(side_);
    });
  };
  return {
      "Wunschfarbe",
      ui::spanning(
          2,
          ui::row({box(fields_.colourText, "wufatext", "Text für Wunschfarbe max. 14 Zeichen")->chars(10)->wide(),
                   "Verlauf",
                   box(fields_.gradientFrom, "vonproz", "Prozente 2-stellig bei Verlauf niedriger Wert")->blankZero(),
                   "bis",
                   box(fields_.gradientTo, "bisproz", "Prozente 2-stellig bei Verlauf höherer Wert")->blankZero(), "%"},
                  5))};
}

ExtrasPanel::Line ExtrasPanel::surchargeLine(ExtraSlot slot, int number) {
  // Asking also remembers: a slot found with an extra stays open when its text is deleted later,
  // until the reset button removes it from opened_.
  const auto isOpen = [this, slot] {
    if (choice_.lens(side_).hasExtra(slot)) opened_.insert(slot);
    return opened_.contains(slot);
  };
  const auto open = [this, slot] {
    opened_.insert(slot);
    // The box has to become visible before it can take the focus. The grid is then opened by an
    // explicit call, because on the left side the focus alone does not open it.
    refreshTracked(*window());
    codeBoxes_[slot]->setFocus();
    zugotfocustxt(slot);
  };
  auto* button = ui::button(QString("cmdweiterezu0%1").arg(number), "weitere Zuschläge ->", open)
                     ->tip("wählen Sie weitere Zuschläge")
                     ->visibleWhen([isOpen] { return !isOpen(); });
  TextBox* code = codeBox(slot)->visibleWhen(isOpen);
  // On the right a click into the code box clears the surcharge, ready for a new choice.
  if (side_ == Side::Right) {
    ui::onClick(code, [this, slot] { choice_.empty(side_, slot); });
  }
  return {QString("Zu. %1").arg(number), code,
          ui::row({button, nameList(slot)->tip("Zuschläge")->visibleWhen(isOpen)}, 0),
          resetButton("cmdzu" + slotNumber(slot) + "zuruck", "Zuschlag rücksetzen", slot)->visibleWhen(isOpen)};
}

ExtrasPanel::Line ExtrasPanel::faxLine() {
  auto* text = ui::edit(choice_.line, fields_.faxText)
                   ->wide()
                   ->tip("Zusätzlicher Text für Faxliste, wird bei DFÜ-Bestellung nicht berücksichtigt!");
  // Text typed on the right is copied to the left at every change, while text typed on the left
  // stays there.
  if (side_ == Side::Right)
    text->onChange([this] { choice_.line.set(Bestell::lzu7bez, choice_.line[Bestell::rzu7bez]); });
  return {"Text nur für FAX", ui::spanning(2, text)};
}

TextBox* ExtrasPanel::codeBox(ExtraSlot slot) {
  TextBox* box = ui::edit(choice_.line, fields_.extra(slot).code)->chars(8)->upperCase()->keep(codeBoxes_[slot]);
  box->onChange([this, slot] { choice_.feldzuteilen(side_, slot); });
  // Down does nothing while the grid is closed, so the focus does not move to a hidden grid.
  box->onKey(Qt::Key_Down, [this, box] {
    if (!basisfeld_) return;
    box->reload();
    grid_->setFocus();
  });
  box->onKey(Qt::Key_Up, [this] { hideGrid(); });
  if (side_ == Side::Right) box->onFocus([this, slot] { zugotfocustxt(slot); });
  // Typing moves the grid to the first code that begins with the text: "P" goes to PRISMA among
  // RAND, MDO and PRISMA. Without a match it returns to the first row. Emptying a box on the right
  // opens the full list again.
  return box->onType([this, box, slot] {
    if (box->text().isEmpty() && side_ == Side::Right) zugotfocustxt(slot);
    if (basisfeld_ && !curpopup_.locate(Curpopup::hstcodes.beginsWith(box->text()))) curpopup_.first();
  });
}

ComboBox* ExtrasPanel::nameList(ExtraSlot slot) {
  const auto entries = [this, slot] {
    const OrderedLens lens = choice_.lens(side_);
    Choices choices;
    for (const OfferedExtra& extra : lens.offered(slot))
      choices.push_back(
          {extra.name, extra.name, {extra.code, extra.isMandatory ? "P" : "", priceText(lens, extra.code)}});
    return choices;
  };
  const auto take = [this, slot](const Choice* entry) {
    const ExtraFields& extra = fields_.extra(slot);
    // A name of the user's own is kept and the code is not touched. An emptied name clears the
    // code, and a chosen entry sets its own; both then go through the assignment for this slot.
    if (!entry && !isBlank(choice_.line[extra.name])) return choice_.feldzuteilen(side_);
    choice_.line.set(extra.code, entry ? entry->moreColumns[0] : "");
    choice_.feldzuteilen(side_, slot);
  };
  return catalogueList(choice_.line, fields_.extra(slot).name, entries, take)
      ->chars(16)
      ->wide()
      ->keep(nameLists_[slot]);
}

Button* ExtrasPanel::resetButton(const QString& name, const QString& toolTip, ExtraSlot slot) {
  Button* button = ui::iconButton(name, "x-lg", toolTip, [this, slot] {
    // The extra is cleared before the slot is taken from opened_; while it was still on the line,
    // isOpen would add the slot again. The grid closes because its offers were worked out with the
    // old extras.
    choice_.reset(side_, slot);
    opened_.erase(slot);
    hideGrid();
  });
  button->setProperty("compact", true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QWidget* ExtrasPanel::pickGrid() {
  grid_ = new Grid("grdZusatz", curpopup_,
                   {{.caption = "Code", .field = Curpopup::hstcodes, .chars = 7},
                    {.caption = "Bezeichnung", .field = Curpopup::bez, .chars = 12, .stretch = true},
                    {.caption = "Preis", .field = Curpopup::preis, .chars = 6, .alignment = Qt::AlignRight}});
  grid_->setVisibleRows(5)->setEmptyText("Nichts lieferbar")->onActivated([this] { glasserpop(); });
  // Tab passes the grid by; from the keyboard it is reached with Down in a code box.
  grid_->setFocusPolicy(Qt::ClickFocus);
  // The boxes beside it must not move under the pointer when it comes and goes.
  QSizePolicy room(QSizePolicy::Ignored, QSizePolicy::Expanding);
  room.setRetainSizeWhenHidden(true);
  grid_->setSizePolicy(room);
  grid_->hide();
  return grid_;
}

QString ExtrasPanel::priceText(const OrderedLens& lens, const QString& option) const {
  const auto price = lens.catalogue.optionPrice(option, lens.code());
  return price ? formatMoney(price->sale) : QString();
}

void ExtrasPanel::chooseColourByPrice() {
  const OrderedLens lens = choice_.lens(side_);
  const std::vector<OfferedColour> colours = lens.lists().cmdfill(lens.extraCode(ExtraSlot::Colour));
  std::vector<QStringList> rows;
  // The rows keep the order of colours, because the index that comes back from the dialog picks
  // from that vector.
  for (const OfferedColour& colour : colours)
    rows.push_back(
        {colour.name, colour.optionCode, colour.code, colour.optionName, priceText(lens, colour.optionCode)});
  if (const auto chosen = popupedit({"Farbe", "Zuschlag", "Farbcode", "Bezeichnung", "Preis"}, rows))
    choice_.FarbFeldZuteilen(side_, colours[*chosen]);
}

void ExtrasPanel::zugotfocustxt(ExtraSlot slot) {
  // A locked box gets no grid, since nothing may be entered there.
  if (codeBoxes_[slot]->isLocked()) return;
  const OrderedLens lens = choice_.lens(side_);
  std::vector<Record> rows;
  for (const OfferedExtra& extra : lens.offered(slot)) {
    rows.push_back(Row<Curpopup>{Curpopup::hstcodes.to(extra.code), Curpopup::bez.to(extra.name),
                                 Curpopup::preis.to(priceText(lens, extra.code))});
  }
  curpopup_.setRecords(rows);
  basisfeld_ = slot;
  grid_->show();
}

void ExtrasPanel::glasserpop() {
  if (!basisfeld_ || curpopup_.eof()) return;
  // The slot is copied first: moving the focus to the name list triggers the focus handler, which
  // closes the grid and empties basisfeld_.
  const ExtraSlot slot = *basisfeld_;
  codeBoxes_[slot]->enter(curpopup_.value(Curpopup::hstcodes));
  nameLists_[slot]->setFocus();
  hideGrid();
}

void ExtrasPanel::hideGrid() {
  // The slot is cleared before hiding, so that a focus move caused by the hiding finds no open
  // grid to close.
  basisfeld_.reset();
  grid_->hide();
}

}  // namespace optics
