/*
 * Edits an order's memo, which for contact lenses has three entries with a text for each side. The
 * switch chooses the entry and `aftercheck` binds the two boxes to its fields; the other kinds
 * hide the switch and work on the general memo. The mark for importance belongs to the general
 * text, is shown only with it and gives the block its colour. A double click opens the text in a
 * window of its own.
 */
#include "desktop/orders/windows/memo_block.h"

#include <QAbstractButton>

#include "core/clock.h"
#include "core/text.h"
#include "desktop/orders/rules/block_colours.h"
#include "desktop/shell/rules/soft_colours.h"
#include "frame/contracts/customers.h"

namespace desktop {
namespace {

/// What the two boxes show for an entry of the switch.
struct LensTexts {
  FieldOf<QString> right, left;
  QColor colour;
};
// In the order of the switch's entries, since `aftercheck` and `showFilledTexts` go by position.
// The general text is a single field, so it stands for both sides.
const LensTexts lensTexts[] = {{Cauftrag::bem, Cauftrag::bem, {}},
                               {Cauftrag::mfaxr, Cauftrag::mfaxl, {192, 255, 192}},
                               {Cauftrag::mxfaxr, Cauftrag::mxfaxl, {255, 210, 210}}};

}  // namespace

MemoBlock::MemoBlock(Desktop& desk, OrderKind kind)
    : Block(desk, "contmemos1", Locking::ByControl),
      order_(desk.session.fileselect(orderTable(kind))),
      switch_(ui::optionInput("opgAnpass", numberedChoices({"Allgemein", "Intern", "Extern (Bestellung)"}))),
      memo_(ui::memo(order_, OrderHead::bem)->named("edtMemo")),
      leftMemo_(ui::memo(order_, OrderHead::bem)->named("edtMemo2")) {
  // The block leaves locking to its controls, so each one that changes the order needs this
  // condition.
  const auto editing = [&desk] { return desk.editsOrder(); };
  const auto general = [this] { return texts() == Texts::General; };
  QWidget* marker = ui::row(
      {"Wichtigkeit",
       ui::options(order_, OrderHead::xmem, numberedChoices({"keine", "normal", "wichtig", "dringend"}, 0))
           ->named("optiongroup1")
           ->editableWhen(editing),
       smallButton("cmdDatum", "Datum", [this] { addDate(); })->withIcon("calendar-plus")->enabledWhen(editing)});
  ui::visibleWhen(marker, general);
  for (MemoBox* box : {memo_, leftMemo_}) box->editableWhen(editing)->onDoubleClick([this] { openMemoWindow(); });
  memo_->setTabChangesFocus(false);
  leftMemo_->visibleWhen([general] { return !general(); })->setPlaceholderText("linke Linse");
  setContent(ui::column({ui::row({switch_->onChange([this] { aftercheck(); }), ui::stretch(), marker}),
                         ui::grow(ui::row({memo_, leftMemo_}, 4))},
                        3));

  ui::track(this, [this] {
    const QColor colour = markerColour(order_[OrderHead::xmem]);
    setColour(softened(colour));
  });
  if (kind == OrderKind::ContactLenses) {
    // Tracked, so that the bold entries follow the order shown and what is typed.
    ui::track(switch_, [this] { showFilledTexts(); });
  } else {
    switch_->hide();
  }
  if (kind != OrderKind::Spectacles) return;
  memo_->onChange([this] {
    // Typing a text raises a mark of 0 to 1, and a mark chosen by the user stays. For hearing aids
    // the page does this when it shows another order.
    if (!isBlank(order_[OrderHead::bem]) && order_[OrderHead::xmem] == 0) order_.set(OrderHead::xmem, 1);
  });
}

void MemoBlock::aftercheck() {
  // The entries count from 1 and the array from 0: "Intern" is 2 and takes `lensTexts[1]`, that is
  // `mfaxr` and `mfaxl` on green.
  const LensTexts& shown = lensTexts[int(texts()) - 1];
  memo_->bind(order_, shown.right);
  memo_->setPlaceholderText(texts() == Texts::General ? "" : "rechte Linse");
  leftMemo_->bind(order_, shown.left);
  for (MemoBox* box : {memo_, leftMemo_}) setColours(box, shown.colour);
}

void MemoBlock::showFilledTexts() {
  for (int entry = 0; const LensTexts& offered : lensTexts) {
    QAbstractButton* option = switch_->button(entry++);
    QFont font;
    // Joining both sides makes the entry bold as soon as one of them has text.
    font.setBold(!isBlank(order_.record()[offered.right] + order_.record()[offered.left]));
    // Set only on a difference, as this runs again with every tracked change.
    if (font.bold() != option->font().bold()) option->setFont(font);
  }
}

void MemoBlock::addDate() {
  // The text goes in at the cursor, so that is moved to the end first. A line break is added only
  // after existing text; an empty memo begins with the date.
  memo_->moveCursor(QTextCursor::End);
  memo_->insertPlainText((memo_->toPlainText().isEmpty() ? "" : "\n") + formatDate(today()) + ": ");
  memo_->setFocus();
}

void MemoBlock::openMemoWindow() {
  DoForm(windows::memos, {.cursor = order_,
                          .field = OrderHead::bem,
                          .prompt = "Bitte gewünschten Memotext eingeben!",
                          .lensTexts = desk.kind() == OrderKind::ContactLenses ? int(texts()) : 0});
  // Outside the edit mode no later save would pick up what the window changed, so it is stored at
  // once. In the edit mode it stays with the other pending changes.
  if (!desk.editsOrder()) desk.editing.storeShownRecords();
}

}  // namespace desktop
