/*
 * Edits the care products of an order in numbered lines, beside a start date, a memo and a button
 * that opens the care window. The boxes are bound once, in the constructor, to the cursor care_.
 * showOrder makes sure that the order has a care record and moves the cursor to it, so nothing is
 * rebuilt for another order. The context menu fills or empties one line through the same cursor.
 */
#include "desktop/orders/windows/care_block.h"

#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/contactlenses/clreinigung.h"
#include "frame/contracts/contactlenses.h"

namespace desktop {

using contactlenses::CareSlot;

CareBlock::CareBlock(Desktop& desk) : Block(desk, "contPflege1"), care_(desk.session.fileselect<Clpflege>()) {
  std::vector<std::vector<ui::Item>> lines{{"Pflegemittel", "Pflegeart", "ml", "Art.-Nr.", "Stück", "Preis"}};
  for (int number = 1; number <= std::ssize(contactlenses::careSlots); ++number) lines.push_back(slotLine(number));

  MemoBox* memo = ui::memo(care_, Clpflege::pfmemo)->named("edtPfMemo");
  memo->setPlaceholderText("Notiz zur Pflege");
  // The block is locked as a whole outside the edit mode; this lets a character typed in the memo
  // ask for it.
  typingBeginsEditing(desk, memo);
  // Customer and order are read at the click, so the button follows whatever order is shown then.
  Button* records = smallButton("cmdPflege", "Pflege", [&desk] {
                      DoForm(windows::prtpflege, {desk.kd_nr(), desk.order().lf_nr});
                    })->tip("Pflege und Reinigung von CL");
  records_ = records;
  setContent(ui::row(
      {ui::grow(ui::table(lines, 2), 5),
       ui::grow(ui::column(
                    {ui::row({"seit", ui::edit(care_, Clpflege::pfseit)->chars(10), ui::stretch(), records}), memo}, 3),
                2)}));
}

std::vector<ui::Item> CareBlock::slotLine(int number) {
  const CareSlot& slot = contactlenses::careSlots[number - 1];
  const auto name = [number](const QString& stem) { return stem + '0' + QString::number(number); };
  // The reference is to the element of careSlots itself, not to a local copy, so the handlers can
  // keep it after this method returns.
  const auto offer = [this, &slot] { rightclickforall(slot); };
  TextBox* product = ui::edit(care_, slot.product)->chars(12)->wide()->named(name("txtpf"));
  product->withPicker("Pflegemittel wählen", offer)->onRightClick(offer)->onChange([this, &slot] {
    // Emptying the product also empties its kind and content; article number, pieces and price
    // stay as they are.
    if (isBlank(care_[slot.product])) care_.assign(emptied({slot.kind, slot.content}));
  });
  return {ui::grow(product, 3),
          ui::grow(ui::edit(care_, slot.kind)->chars(10)->wide()->named(name("txtartpf")), 2),
          ui::edit(care_, slot.content)->chars(4)->named(name("txtml"))->onRightClick(offer),
          ui::edit(care_, slot.articleNumber)->chars(8)->blankZero()->named(name("txtartnrpf")),
          ui::edit(care_, slot.pieces)->chars(3)->blankZero()->named(name("txtstk")),
          amountBox(care_, slot.price)->chars(7)->named(name("txtpreispf"))};
}

void CareBlock::showOrder() {
  // Must come before the seek, which would otherwise find nothing for an order looked at for the
  // first time.
  contactlenses::ensureCareRecord(desk.session, desk.cauftrag.row());
  care_.newseek(Clpflege::by_lf_nr, desk.order().lf_nr);
  // Whether the customer has been advised on care: a full or an empty mark.
  const bool advised = desk.session.rows<Clreinigung>(Clreinigung::kd_nr == desk.kd_nr()).count() > 0;
  records_->withIcon(advised ? "check-circle-fill" : "circle");
}

void CareBlock::rightclickforall(const CareSlot& slot) {
  // The buffer is written only in the edit mode, and no menu appears if that returns false.
  if (!desk.editsOrder() || !desk.window.WriteBuffer()) return;
  Menu menu{{"Pflegemittel löschen", [&] { contactlenses::pflegepop(care_, slot); }}};
  for (const auto& [kind, products] : contactlenses::careCatalogue(desk.session)) {
    Menu entries;
    // The product is copied into its menu entry, because the loop variable is gone by the time the
    // menu is shown.
    for (const auto& offered : products) {
      entries.push_back(
          {offered.first, [&, product = offered.second] { contactlenses::pflegepop(care_, slot, product); }});
    }
    menu.push_back(submenu(kind, entries));
  }
  popup(menu);
}

}  // namespace desktop
