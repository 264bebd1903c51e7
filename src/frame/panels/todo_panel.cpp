/*
 * Shows to-do entries in a grid over one cursor, narrowed by two filter boxes. The host turns the
 * filter values into a condition and carries out the commands, while the panel keeps the cursor
 * and reads it again after each command. Double use of the editor is intended by the record
 * number: 0 stands for no entry.
 */
#include "frame/panels/todo_panel.h"

#include "frame/controls/grid.h"

TodoPanel::TodoPanel(Session& session, Host host) : host_(std::move(host)), todo_(session.newCursor<Todo>()) {
  setObjectName("Conttodo1");
  // Sets the order by date before the grid is built on the cursor.
  todo_.neworderset(Todo::by_vondat);
  // The entries must stay in the order of Shown, whose numbers start at 1, because applyFilter
  // casts the chosen number straight to it: "nur offene" is 3, Shown::Open.
  shown_ = ui::comboInput("comboerledigt", numberedChoices({"Alle-heute", "nur erledigte", "nur offene"}));
  group_ = ui::comboInput("comboGruppen", {})->chars(16)->fetching([&session] {
    Choices groups = textChoices(session.rows<Todo>(Todo::kurzbez.isFilled()).distinct(Todo::kurzbez));
    groups.insert(groups.begin(), {"", "alle Gruppen"});
    return groups;
  });
  // The group's starting value is set before the handlers are attached, so the one call below does
  // the first filtering.
  for (ComboBox* filter : {shown_, group_->withValue("")}) filter->onChange([this] { applyFilter(); });
  applyFilter();

  const auto text = [](const Record& row) { return row[Todo::whattodo].trimmed(); };
  auto* grid = new Grid("grdToDo", todo_,
                        {{.caption = "VonDat", .field = Todo::vondat, .toolTip = text},
                         {.caption = "Kurzbez", .field = Todo::kurzbez, .chars = 16, .toolTip = text},
                         {.caption = "erledigt", .field = Todo::erledigt, .toolTip = text}});
  grid->onActivated([this] { run(Command::Edit, todo_.recno()); })->onRightClick([this](int) { offerCommands(); });
  auto* editor = ui::button("Tscommandbutton1", "ToDo", [this] { run(Command::Edit, 0); });
  ui::fill(this, ui::column({ui::row({editor, shown_, group_}), ui::grow(grid)}));
}

void TodoPanel::applyFilter() {
  todo_.setFilter(host_.filtersetzen(Shown(shown_->value().toInt()), group_->value().toText()));
}

void TodoPanel::run(Command command, qint64 recno) {
  host_.custpop(command, recno);
  // Follows directly on custpop, so the host has to be done with its change when it returns.
  todo_.requery();
}

void TodoPanel::offerCommands() {
  const auto entry = [this](const char* caption, Command command) {
    // The record number is read when the entry is chosen, not when the menu is built; a new entry
    // has none and passes 0.
    return MenuEntry{caption, [this, command] { run(command, command == Command::New ? 0 : todo_.recno()); }};
  };
  Menu menu{entry("Neue Eintrag anlegen", Command::New)};
  // With no current entry there is nothing to edit, finish or delete, and only the new entry is
  // offered.
  if (!todo_.eof()) {
    menu.insert(menu.end(), {entry("Gewählten Eintrag bearbeiten", Command::Edit),
                             entry("Gewählter Eintrag erledigt", Command::Finish),
                             entry("Gewählten Eintrag löschen", Command::Delete)});
  }
  popup(menu);
}
