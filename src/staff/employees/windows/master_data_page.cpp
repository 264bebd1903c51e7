/*
 * Builds the input page for the employee on whom the given cursor stands, with the boxes tied to
 * fields of that cursor. The constructor puts personal data and employment side by side, and next
 * to them a stack that shows either roles, colour and notes or the weekly hours. person() and
 * employment() also set shortCode_ and branchList_, which the accessors hand out. Codes, branch
 * lists and times pass through a check of their own on entry.
 */
#include "staff/employees/windows/master_data_page.h"

#include <QAbstractItemView>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

#include "core/colours.h"
#include "core/variants.h"
#include "data/tables/frame/popdat.h"
#include "frame/controls/post_code.h"
#include "staff/employees/rules/employee_records.h"

namespace staff {
namespace {

// Hours stand before the decimal point and minutes after it, so 8.30 is half past eight. 8.60 is
// refused because its fraction is not below 0.60, and 24.30 because it is above 24, while 0 and
// 24.00 pass. The value is returned as it was entered.
Value checkedTimeOfDay(const Value& entered) {
  const Decimal time = entered.toDecimal();
  if (time < 0 || time > 24 || time - time.truncated() >= 0.60_dec)
    throw Refusal("Bitte eine Uhrzeit mit Stunden und Minuten eingeben, etwa 8,30.");
  return entered;
}

}  // namespace

MasterDataPage::MasterDataPage(const Cursor<Employ>& employee) : employee_(employee) {
  setObjectName("pageVerkaufer");
  auto* side = new QStackedWidget;
  side->addWidget(ui::column({roles(), ui::grow(ui::group("Notiz", ui::grow(ui::memo(employee_, Employ::em_notiz))))}));
  side->addWidget(standardHours());
  // 1 - index switches between 0 and 1, which works only while the stack holds exactly two pages.
  Button* hours = ui::button("cmdArbeitszeit", "Standard Arbeitszeiten",
                             [side] { side->setCurrentIndex(1 - side->currentIndex()); });
  hours->withIcon("clock")->highlightedWhen([side] { return side->currentIndex() == 1; });
  ui::fill(this, ui::row({ui::grow(person()), employment(), ui::column({ui::grow(side), hours})}));
}

/// A choice from a selection list; after a pick with the mouse the input moves on.
ComboBox* MasterDataPage::pick(const FieldInfo& field, const FieldOf<QString>& list) {
  ComboBox* box = ui::combopop(employee_, field, list)->chars(16);
  // Qt sends activated for a choice made by the user, not for a value set in code. The pointer
  // over the open list tells a pick with the mouse from one with the keyboard, after which the
  // focus stays here.
  connect(box, &QComboBox::activated, box, [this, box] {
    if (box->hasFocus() && box->view()->underMouse()) focusNextChild();
  });
  return box;
}

QWidget* MasterDataPage::person() {
  shortCode_ = edit(Employ::em_kurz)->validate([](const Value& typed) { return cleanShortCode(typed.toText()); });
  // The validator has to match the whole text, so a fourth character cannot be typed. An empty
  // code passes here, and EmployeeWindow deals with it on saving back.
  shortCode_->setValidator(new QRegularExpressionValidator(QRegularExpression(".{0,3}"), this));
  return ui::group("Person",
                   ui::fields({{"", shortCode_},
                               {"", edit(Employ::em_name)->chars(24)->wide()},
                               {"", pick(Employ::em_anrede, Popdat::anrede)},
                               {"", pick(Employ::em_titel, Popdat::titel)},
                               {"", edit(Employ::em_vorname)->chars(24)->wide()},
                               {"", edit(Employ::em_strasse)->chars(24)->wide()},
                               {"", (new PostCodeAndTown(employee_, Employ::em_plz, Employ::em_ort))->pickingBoth()},
                               {"", edit(Employ::telefon)->chars(20)},
                               {"", edit(Employ::telefon1)->chars(20)},
                               {"", edit(Employ::em_gebdat)}}));
}

QWidget* MasterDataPage::employment() {
  branchList_ = edit(Employ::em_cfil)->named("txtEm_Filiale")->chars(16)->validate([](const Value& typed) {
    return cleanBranchList(typed.toText());
  });
  std::vector<ui::Captioned> lines{{"", edit(Employ::em_main)->named("txtMain")->blankZero()},
                                   {"", branchList_},
                                   {"", edit(Employ::em_eindat)},
                                   {"", edit(Employ::em_arbende)->named("txtende")},
                                   {"", pick(Employ::em_pos, Popdat::verkpos)},
                                   {"", edit(Employ::honorar)->tip("Honorar")},
                                   {"", edit(Employ::em_stunden)->named("txtWoStunden")->chars(8)},
                                   {"Krankenstandstage", edit(Employ::em_krkt)->chars(8)}};
  if (!isFirm("QUISTEL")) lines.push_back({"", edit(Employ::em_teilne)->chars(16)});
  return ui::group("Anstellung", ui::fields(lines));
}

QWidget* MasterDataPage::roles() {
  const auto check = [this](const FieldInfo& field, const char* caption) {
    return ui::check(employee_, field, caption);
  };
  return ui::group(
      "Einsatz",
      ui::column({ui::table({{check(Employ::inkalend, "in Kalender"),
                              check(Employ::pwable, "Passwort")->tip("In Passwortverwaltung aufnehmen")},
                             {check(Employ::anpasser, "Anpasser"), check(Employ::hganpasser, "HG-Anpasser")}},
                            8),
                  colour(), check(Employ::forewhite, "Schriftfarbe Weiss")->named("chkColorWhite")}));
}

QWidget* MasterDataPage::colour() {
  // Worked out anew on each call, so that preview and dialog follow the current employee. White
  // stands in where calendarColour() gives no colour.
  const auto current = [this] { return calendarColour(employee_.row()).value_or(Qt::white); };
  Label* preview = ui::label("Farbe in Kalender")->named("lblFarbe")->aligned(Qt::AlignCenter);
  ui::track(preview, [=, this] {
    const QString style = QString("background: %1; color: %2; border: 1px solid #b8c4d0; border-radius: 4px")
                              .arg(current().name(), employee_[Employ::forewhite] ? "white" : "black");
    // Setting a style sheet makes Qt style the label again, so an unchanged one is not set.
    if (preview->styleSheet() != style) preview->setStyleSheet(style);
  });
  Button* choose = ui::iconButton("cmdEm_Color", "palette", "Hintergrundfarbe", [=, this] {
    // Number and text describe the same colour and are assigned together, so that neither changes
    // without the other. Without a choice in the dialog both stay as they are.
    if (const auto chosen = chooseColour(current()))
      employee_.assign({Employ::em_color.to(colourNumber(*chosen)), Employ::em_colorgb.to(rgbText(*chosen))});
  });
  return ui::row({ui::grow(preview), choose->enabledWhen([this] { return !employee_.eof(); })});
}

QWidget* MasterDataPage::standardHours() {
  std::vector<std::vector<ui::Item>> rows{{{}, ui::spanning(2, "1. Block"), ui::spanning(2, "2. Block")},
                                          {{}, "von", "bis", "von", "bis"}};
  for (const QString day : {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"}) {
    rows.push_back({day});
    for (const char* block : {"vv", "vb", "nv", "nb"}) {
      // The name is built from the day's first three letters and the block: "Montag" and "vv" give
      // em_monvv. The four blocks must keep the order of the von and bis headings, and the table
      // must have all 28 fields, because the result of find() is dereferenced at once.
      const QString field = "em_" + day.left(3).toLower() + block;
      rows.back().push_back(
          edit(*employee_.table().find(field))->named(field)->blankZero()->validate(checkedTimeOfDay));
    }
  }
  return ui::named("contarbeitszeit", ui::group("", ui::table(rows)));
}

}  // namespace staff
