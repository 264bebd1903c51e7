/*
 * Builds the notice's widget: three option groups above a grid of labels, and two buttons below. A
 * chosen option goes straight to the caller's callback, while a double click on a grid row flips
 * its mark in the cursor that the caller handed in. The marks stay there until the label button
 * writes them to an ini file of the workstation.
 */
#include "optics/refraction/windows/reorder_notice.h"

#include "core/ini_file.h"
#include "core/shop_folders.h"
#include "frame/controls/grid.h"

namespace optics {
namespace {

using L = Curclnachorder;

/// The keys of earlier runs stay.
void noteLabels(const Rows<L>& rows) {
  IniEntries marked;
  for (const Row<L>& row : rows) {
    // A marked row with `pos_typ` RE gives the key RE with the value 1; an unmarked one gives
    // none, and with no marks at all the file is left alone.
    if (row[L::clnachorde]) marked.append({row[L::pos_typ].trimmed(), "1"});
  }
  if (!marked.isEmpty()) IniFile(workstationFolder(), "ModulControl.ini").write("Defaults", marked);
}

}  // namespace

ReorderNotice::ReorderNotice(const Cursor<L>& curclnachorder, std::function<void(Group, int)> afterauswahlclick) {
  setObjectName("contnachorder");
  const auto options = [&](Group group, const QString& name, const QString& title, const QStringList& captions) {
    OptionGroup* choice = ui::optionInput(name, numberedChoices(captions))->stacked();
    // The handler outlives this constructor, so it copies the group, the pointer and the callback,
    // while `options` itself may take the constructor's locals by reference.
    return ui::group(title, choice->onChange([=] { afterauswahlclick(group, int(choice->value().toInt())); }));
  };
  const auto mark = [](const Record& row) { return icon(row[L::clnachorde] ? "check-square-fill" : "square"); };
  auto* grid = new Grid("grdnachorder", curclnachorder,
                        {{.caption = "Etikett (Doppelklick markiert)", .field = L::pos_typ, .icon = mark}});
  grid->onActivated([list = curclnachorder] { list.set(L::clnachorde, !list[L::clnachorde]); });
  Button* labels = ui::button("Tscommandbutton1", "Etiketten erstellen", [this, curclnachorder] {
    noteLabels(curclnachorder.rows());
    hide();
  });
  ui::fill(this, ui::column({ui::row({options(Group::Source, "opgAuswahl", "Daten",
                                              {"aus Kundenkartei", "aus Kassabon ", "aus Auftrag und Bon"}),
                                      options(Group::Notification, "opgemailorbrief", "Benachrichtigung",
                                              {"k.A.", "per email", "mittels Brief"}),
                                      options(Group::Delivery, "Tsoptiongroup1", "Im Falle einer Bestellung",
                                              {"k.A.", "mit Postversand", "Abholung im Geschäft"})}),
                             ui::grow(grid),
                             ui::row({ui::stretch(), labels->primary(),
                                      ui::button("cmdabzurück", "zurück", [this] { hide(); })})}));
}

}  // namespace optics
