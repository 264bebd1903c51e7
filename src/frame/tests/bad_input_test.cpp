/*
 * Provokes the same refusal in nine dioptre boxes, whose captions come from different kinds of
 * layout, and compares the name that the message gives to each. The boxes share one window, so
 * every caption has to be found among its neighbours' labels.
 */
#include "frame/controls/bad_input.h"

#include <QtWidgets>

#include "core/settings.h"
#include "driver/window_test.h"
#include "frame/controls/dioptre_box.h"
#include "frame/field_labels.h"

namespace {

using BadInputMessage = EmptyWindowTest;

// A dioptre box that refuses a typed value names itself as the user sees it, wherever its window puts its caption.
TEST_F(BadInputMessage, NamesTheBoxByTheCaptionThatItsWindowShows) {
  // Sets steps of a quarter, so that the 1,3 typed below fits none of them and is refused.
  oSettings.store(&Settings::DptGenau, 4);
  const auto box = [](const char* name) { return ui::sphere({}, FieldInfo::named(name, FieldType::Decimal, 6, 2)); };
  TextBox *inFields = box("fields"), *inCard = box("card"), *inTable = box("table"), *underHeading = box("heading"),
          *called = box("called"), *inForm = box("form"), *withBuddy = box("buddy"), *bare = box("bare"),
          *madeUp = box("r_sph");
  auto* form = new QWidget;
  auto* formLayout = new QFormLayout(form);
  formLayout->addRow("Sphäre links", inForm);
  auto* buddy = new QLabel("Zylinder links");
  buddy->setBuddy(withBuddy);
  // A row added without a label gives the form layout no caption for the box, which leaves the
  // label's buddy as the link.
  formLayout->addRow(ui::row({buddy, withBuddy}));
  const Screen screen = host(ui::column(
      {ui::fields({{"Sphäre", inFields}}), ui::group("Rechts", ui::fields({{"Sph", ui::row({inCard, "dpt"})}})),
       ui::table({{{}, "Add"}, {"Links", inTable}}), ui::table({{"Zylinder"}, {underHeading}}),
       ui::row({ui::callBox(called, "Sph (Rechts)"), ui::labelFor(called, "Sph")}), form, ui::row({bare}),
       ui::row({ui::labelFor(madeUp, "R_SPH"), madeUp})}));

  // A group title or a row's label follows the caption in brackets, as in "Sph (Rechts)" and "Add
  // (Links)". The last two fall back on "Dioptrien": one box has no label, and the label of the
  // other merely repeats its field name, R_SPH for r_sph.
  const struct {
    TextBox* box;
    const char* told;
  } cases[] = {{inFields, "Sphäre"},          {inCard, "Sph (Rechts)"}, {inTable, "Add (Links)"},
               {underHeading, "Zylinder"},    {called, "Sph (Rechts)"}, {inForm, "Sphäre links"},
               {withBuddy, "Zylinder links"}, {bare, "Dioptrien"},      {madeUp, "Dioptrien"}};
  for (const auto& c : cases) {
    screen.type(c.box->objectName(), "1,3");
    EXPECT_EQ(user.told(), QString("Der eingegebene Wert ist ungültig!\n%1: in Schritten von 0,25").arg(c.told))
        << c.box->objectName();
  }
}

}  // namespace
