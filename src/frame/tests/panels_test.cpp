/*
 * Hosts the panels of the order windows one at a time, works their buttons, lists and menus, and
 * checks what they show and what they pass on. The panels leave the work to callbacks given by
 * their host, so the tests supply these and look at the stored value, the log of calls or the rows
 * left in the list.
 */
#include "driver/window_test.h"
#include "frame/panels/order_panels.h"
#include "frame/panels/portal_check_panel.h"
#include "frame/panels/rating_bar.h"
#include "frame/panels/todo_panel.h"

namespace {

using Panels = EmptyWindowTest;
using testing::ElementsAre;

TEST_F(Panels, RatingBarRatesAndMovesOn) {
  auto* finding = ui::button("cmdSitz", "Sitz", [] {});
  const Screen window = host(ui::column({ui::row({finding, ui::textInput("txtNext", 20)}), ui::space(240)}));
  auto* bar = new RatingBar(window.widget());
  Rating stored = Rating::None;
  bar->offerBeside(finding, [&](Rating rating) { stored = rating; });
  window.picture("rating-bar");
  window.click("cmdSehrsch");
  EXPECT_EQ(int(stored), 5);
  EXPECT_FALSE(bar->isVisible());
  // The bar closes after the rating and the focus goes on to the field behind the rated button.
  EXPECT_TRUE(window.hasFocus("txtNext"));
}

TEST_F(Panels, TodoListFiltersAndLeavesTheWorkToItsHost) {
  // "Lager" comes twice but must be offered once as a group. The apostrophe in "O'Neill" tests
  // that a group's name gets through the filter unharmed.
  for (const char* title : {"Lager", "O'Neill", "Lager"}) session.insert(Row<Todo>{Todo::kurzbez.to(title)});
  const auto filter = [](TodoPanel::Shown, const QString& group) {
    // With no group chosen the second part is an empty condition, which leaves just the test for
    // open entries.
    return Todo::erledigt == false && (group.isEmpty() ? Condition() : Todo::kurzbez == group);
  };
  const auto finish = [this](TodoPanel::Command command, qint64 recno) {
    EXPECT_EQ(command, TodoPanel::Command::Finish);
    auto entry = session.findRecno<Todo>(recno).value();
    // The entry no longer meets the filter once it is done, so the list, still limited to
    // "O'Neill", must end up empty.
    session.update(entry.set(Todo::erledigt, true));
  };
  const Screen panel = host(new TodoPanel(session, {filter, finish}));
  panel.picture("todo-panel");
  EXPECT_THAT(panel.entries("comboGruppen"), ElementsAre("alle Gruppen", "Lager", "O'Neill"));
  panel.choose("comboGruppen", "O'Neill");
  user.willChoose({"Gewählter Eintrag erledigt"});
  panel.grid("grdToDo").rightClick("O'Neill");
  EXPECT_TRUE(panel.grid("grdToDo").rows().isEmpty());
}

TEST_F(Panels, FrameOrdersShowDatesOnceSent) {
  const auto line = [](const char* status) {
    // Both orders carry a date, so the empty cell for status "O" comes from the status and not
    // from a missing value.
    return Row<Fsfax>{Fsfax::lie.to("DANUBIA"), Fsfax::status.to(status), Fsfax::bestdat.to(today())};
  };
  const Screen panel = host(ui::column({contbestellfs(workingList<Fsfax>({line("O"), line("S")})),
                                        ui::row({sammelshortcut([] {}), contdptviewpris()})}));
  panel.picture("order-panels");
  EXPECT_THAT(panel.grid("grdFSfax").column("bestellt"), ElementsAre("", "17.03.2026"));
}

TEST_F(Panels, PortalCheckLeavesEachChoiceToItsHost) {
  QStringList calls;
  auto* check = new PortalCheckPanel({.orderfinish = [&] { calls << "orderfinish"; },
                                      .setbackfororder = [&] { calls << "setbackfororder"; },
                                      .showbeforeorder = [&] { calls << "showbeforeorder"; }});
  const auto lines = workingList<Fsfax>({Row<Fsfax>{Fsfax::lie.to("LENTICA"), Fsfax::status.to("O")}});
  check->complete()->setSource(lines, {{.caption = "Lieferant", .field = Fsfax::lie}});
  const Screen panel = host(check);
  panel.picture("portal-check");
  panel.click("Tscommandbutton1");
  EXPECT_TRUE(check->isVisible());
  panel.click("cmdportorder");
  EXPECT_FALSE(check->isVisible());
  // Compares the order over both clicks: the first button leaves the panel open, the second closes
  // it, and orderfinish comes last.
  EXPECT_EQ(calls, QStringList({"setbackfororder", "showbeforeorder", "orderfinish"}));
}

}  // namespace
