/*
 * Paints the card that an order block places its controls on, and builds the boxes, small buttons
 * and two-line side tables that the blocks share. Two event filters add behaviour to a box from
 * outside: one asks for the edit mode when a character is typed, the other reads a list at the
 * first focus. whileEditing brackets a change with the start and, where needed, the end of the
 * edit mode.
 */
#include "desktop/orders/windows/block.h"

#include <QtWidgets>

#include "data/procedures/selection_lists.h"
#include "frame/contracts/hearing.h"
#include "frame/controls/bad_input.h"

namespace desktop {
namespace {

// The box is its parent, so the filter is deleted together with the box and needs no other owner.
class EditRequest : public QObject {
 public:
  EditRequest(Desktop& desk, QWidget* box) : QObject(box), desk_(desk) { box->installEventFilter(this); }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || desk_.editsOrder()) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Arrow keys carry no text and Tab carries a control character, so moving through the fields
    // does not ask for the edit mode.
    if (typed.isEmpty() || !typed.front().isPrint()) return false;
    guarded([this] { desk_.editing.auftragenable(); });
    // If the mode was granted this is false and the same key goes on into the box, so the first
    // character is not lost. If it was refused, true swallows the key.
    return !desk_.editsOrder();
  }

  Desktop& desk_;
};

class ListedOnEntry : public QObject {
 public:
  ListedOnEntry(ComboBox* box, std::function<Choices()> fetch) : QObject(box), box_(box), fetch_(std::move(fetch)) {
    // The member is passed on, as the parameter has already been moved from.
    box->refetching(fetch_)->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    // The flag is tested after the event type, so other events leave it alone. It is set before
    // the list is read, so later focus events do not read the list again.
    if (event->type() == QEvent::FocusIn && !std::exchange(listed_, true)) {
      guarded([this] { box_->setChoices(fetch_()); });
    }
    return false;
  }

  ComboBox* box_;
  std::function<Choices()> fetch_;
  bool listed_ = false;
};

}  // namespace

Block::Block(Desktop& desk, const QString& name, Locking locking) : desk(desk) {
  setObjectName(name);
  // Under ByControl no lock is set here, and the derived block has to lock its own inputs.
  if (locking == Locking::Whole) ui::editableWhen(this, [&desk] { return desk.editsOrder(); });
}

void Block::setColour(const QColor& colour) {
  const QColor shown = colour.isValid() ? colour : QColor(Qt::white);
  // The colour is set again after every action; repainting the block repaints every control in it.
  if (std::exchange(colour_, shown) != shown) update();
}

void Block::setContent(ui::Item content) {
  ui::fill(this, content);
  // Has to follow the fill, which gives the block the layout that layout() returns.
  layout()->setContentsMargins(8, 4, 8, 4);
}

// Painted by hand: a style sheet would have all controls styled anew for every order.
void Block::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(colour_.darker(116));
  painter.setBrush(colour_);
  // The half pixel centres the outline on whole pixels: in a block 100 wide it runs from x 0.5 to
  // 99.5, so a pen one pixel wide covers columns 0 and 99 and is not cut off.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

void whileEditing(Desktop& desk, const std::function<void()>& change) {
  // Read before the mode is asked for, since afterwards it would be true in either case. A call
  // made while the user is already editing therefore leaves the mode on and the change unsaved.
  const bool wasEditing = desk.editsOrder();
  if (!desk.editing.auftragenable()) return;
  guarded(change);
  if (!wasEditing) desk.editing.checkexit();
}

void orderEarMoulds(Desktop& desk, qint64 recid) {
  if (!desk.editing.checkexit()) return;
  desk.opener.oappdoform(windows::otoplastik, {.lf_nr = desk.order().lf_nr, .recid = recid});
  desk.navigation.refreshform(desk.order());
}

void typingBeginsEditing(Desktop& desk, QWidget* box) { new EditRequest(desk, box); }

QWidget* sideTable(const std::vector<SideColumn>& columns) {
  // The heading line begins with an empty cell above the side letters, so that the captions stand
  // over their own columns.
  std::vector<std::vector<ui::Item>> lines{{{}}};
  for (const SideColumn& column : columns) lines.front().push_back(column.caption);
  for (const Side side : bothSides) {
    lines.push_back({ui::label(sideLetter(side), Label::Look::Heading)});
    // A message about a box names its side in full, which the table shows only by its letter.
    const QString place = side == Side::Right ? "Rechts" : "Links";
    for (const SideColumn& column : columns) {
      const ui::Item cell = column.cell(side);
      ui::callBox(cell.widget, QString("%1 (%2)").arg(column.caption, place));
      lines.back().push_back(cell);
    }
  }
  return ui::table(lines, 2);
}

TextBox* amountBox(const AnyCursor& cursor, const FieldInfo& field) {
  return ui::edit(cursor, field)->chars(9)->blankZero();
}

ComboBox* listedOnEntry(ComboBox* box, std::function<Choices()> fetch) {
  new ListedOnEntry(box, std::move(fetch));
  return box;
}

ComboBox* selectionBox(const AnyCursor& cursor, const FieldInfo& field, const FieldOf<QString>& list) {
  // The list field is copied into the fetcher, which runs long after this function has returned.
  return listedOnEntry(ui::combo(cursor, field, {})->typable(),
                       [list] { return textChoices(selectionList(Session(), list)); });
}

ui::Item wideBox(const AnyCursor& cursor, const FieldInfo& field, int share) {
  return ui::grow(ui::edit(cursor, field)->chars(8)->wide(), share);
}

Button* smallButton(const QString& name, const QString& caption, std::function<void()> action) {
  Button* button = ui::button(name, caption, std::move(action));
  button->setProperty("compact", true);
  // A click does not take the focus either, so the field being typed in keeps it.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

Button* smallIconButton(const QString& name, const QString& icon, const QString& toolTip,
                        std::function<void()> action) {
  return smallButton(name, {}, std::move(action))->withIcon(icon)->tip(toolTip);
}

}  // namespace desktop
