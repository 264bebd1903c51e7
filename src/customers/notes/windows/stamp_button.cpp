/*
 * Ties memo boxes to the stamp rules: `forNotes` passes a box's text through `withBareStamps`, and
 * the button stamps the box that `target` names at the click.
 */
#include "customers/notes/windows/stamp_button.h"

#include "customers/notes/rules/memo_texts.h"

namespace customers {

MemoBox* forNotes(MemoBox* box) {
  box->setTabChangesFocus(false);
  return box->validate([](const Value& text) { return withBareStamps(text.toText()); });
}

Button* stampButton(std::function<MemoBox*()> target) {
  const auto stamp = [target] {
    MemoBox* box = target();
    box->setValue(stampedMemo(box->value().toText()));
    box->setFocus();
    // Two blocks down from the start is the third line.
    for (const auto step : {QTextCursor::Start, QTextCursor::NextBlock, QTextCursor::NextBlock}) box->moveCursor(step);
  };
  return ui::button("cmdDatum", "Datum + Uhrzeit", stamp)->withIcon("calendar-event");
}

}  // namespace customers
