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
  oSettings.store(&Settings::DptGenau, 4);
  const auto box = [] { return ui::sphere({}, FieldInfo::named("sph", FieldType::Decimal, 6, 2)); };
  const auto formLayout = [](QWidget* control, bool asBuddy) {
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    auto* label = new QLabel("Sphäre links");
    if (asBuddy) {
      label->setBuddy(control);
      form->addRow(ui::row({label, control}));
    } else {
      form->addRow(label, control);
    }
    return panel;
  };
  const struct {
    std::function<QWidget*(QWidget*)> place;
    const char* told;
  } cases[] = {
      {[](QWidget* control) { return ui::fields({{"Sphäre", control}}); }, "Sphäre"},
      {[](QWidget* control) { return ui::group("Rechts", ui::fields({{"Sph", ui::row({control, "dpt"})}})); },
       "Sph (Rechts)"},
      {[](QWidget* control) { return ui::table({{{}, "Add"}, {"Links", control}}); }, "Add (Links)"},
      {[](QWidget* control) { return ui::table({{"Zylinder"}, {control}}); }, "Zylinder"},
      {[](QWidget* control) { return ui::row({ui::callBox(control, "Sph (Rechts)"), ui::labelFor(control, "Sph")}); },
       "Sph (Rechts)"},
      {[&](QWidget* control) { return formLayout(control, false); }, "Sphäre links"},
      {[&](QWidget* control) { return formLayout(control, true); }, "Sphäre links"},
      {[](QWidget* control) { return ui::row({control}); }, "Dioptrien"},
  };
  for (const auto& c : cases) {
    const Screen screen = host(ui::column({c.place(box()), ui::textInput("txtNext")}));
    screen.type("txtsph", "1,3");
    EXPECT_EQ(user.told(), QString("Der eingegebene Wert ist ungültig!\n%1: in Schritten von 0,25").arg(c.told));
    screen.close();
  }
}

}  // namespace
