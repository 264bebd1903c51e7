/*
 * Supplies controls that the panels of a package share: choices numbered by position, the
 * wear-month list and the menu of remark texts. The list and the menu work directly on the package
 * cursor they are given, so a choice lands in the package as a pending change.
 */
#include "contactlenses/subscriptions/windows/package_controls.h"

#include "contactlenses/subscriptions/rules/package_terms.h"
#include "data/tables/frame/memdat.h"
#include "frame/controls/menu.h"
#include "frame/message_box.h"
#include "frame/refresh.h"
#include "frame/ui.h"

namespace contactlenses {

// The position is what gets stored, so inserting or reordering texts changes the meaning of values
// already saved.
Choices positionChoices(const QStringList& texts) {
  Choices choices;
  for (int position = 0; position < texts.size(); ++position) {
    choices.push_back({QString::number(position + 1), texts[position]});
  }
  return choices;
}

ComboBox* wearMonthList(const Cursor<Abo>& package) {
  auto* list = ui::combo(package, Abo::tragmon, positionChoices(wearMonthEntries()))->named("comboTrageMon");
  // Only what is shown changes; the stored value stays until a choice is made.
  ui::track(list, [list, package] {
    // eof is tested first, so the field is not read without a row. toInt gives 0 for text that is
    // no number, so "", "0" and "x" all select the first entry.
    if (package.eof() || package[Abo::tragmon].trimmed().toInt() < 1) list->setCurrentIndex(0);
  });
  return list;
}

void offerRemarkTexts(const Session& session, const Cursor<Abo>& package) {
  const auto modules = session.rows<Memdat>(Memdat::memart.is("ABO")).orderBy({Memdat::sortnum}).all();
  if (modules.empty()) return warn(NODATAFOUND_LOC);
  Menu menu;
  for (size_t index = 0; index < modules.size(); ++index) {
    const QString name = modules[index][Memdat::membez].trimmed();
    // A module without a name is listed by its place, the second as "Memo 2". The action holds its
    // own copy of the text and reads the remark when it is chosen: "A" followed by module text "B"
    // becomes "A" and "B" on two lines.
    menu.push_back(
        {name.isEmpty() ? QString("Memo %1").arg(index + 1) : name, [package, text = modules[index][Memdat::memtext]] {
           const QString remark = package[Abo::abobem];
           package.set(Abo::abobem, remark.isEmpty() ? text : remark + "\n" + text);
         }});
  }
  popup(menu);
}

}  // namespace contactlenses
