/*
 * Runs the editing of a single grid cell: open puts an input widget over it, and the edit ends
 * through finish, a lost focus or cancel. Input passes through storeInput and store, which answer
 * an empty text on success or the reason for a refusal; accept then closes the widget and calls
 * the column's handlers, while refuse shows the reason and keeps it open. toggle uses the same
 * store without a widget. A null widget_ means that nothing is open, and busy_ keeps focus changes
 * caused by handlers and messages from storing a second time.
 */
#include "frame/controls/grid_editor.h"

#include "core/error.h"
#include "frame/controls/grid_model.h"
#include "frame/message_box.h"

namespace {

struct ChoiceInput : QComboBox {
  void showPopup() override {
    listWasOpened = true;
    QComboBox::showPopup();
  }
  bool listWasOpened = false;
};

QWidget* choiceInput(const GridColumn& column, const Record& row, const QString& text) {
  auto* box = new ChoiceInput;
  box->addItems(column.choices(row));
  box->setEditable(column.freeText);
  box->setInsertPolicy(QComboBox::NoInsert);
  // A stored text that is missing from the list, such as the empty one for position 0, is put in
  // front, so that opening the box does not change the value.
  if (box->findText(text) < 0) box->insertItem(0, text);
  box->setCurrentIndex(box->findText(text));
  // The entries may be longer than the cell is wide.
  box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
  if (column.freeText) box->lineEdit()->selectAll();
  return box;
}

QWidget* inputFor(const GridColumn& column, const Record& row, const QString& text, bool roomForLines) {
  if (column.choices.isGiven()) return choiceInput(column, row, text);
  const FieldInfo field = fieldOf(column, &row);
  if (text.contains('\n') || (roomForLines && column.field && column.field->type == FieldType::Memo)) {
    auto* lines = new QPlainTextEdit(text);
    lines->document()->setDocumentMargin(1);
    lines->selectAll();
    return lines;
  }
  auto* line = new QLineEdit(text);
  if (field.type == FieldType::Text && field.width > 0) line->setMaxLength(field.width);
  line->setAlignment(alignmentOf(column, &row) | Qt::AlignVCenter);
  line->selectAll();
  return line;
}

}  // namespace

GridEditor::GridEditor(QTableView& view, const GridModel& model, std::function<void(Exit)> left)
    : view_(view), model_(model), left_(std::move(left)) {}

void GridEditor::open(const QModelIndex& index, QKeyEvent* typed) {
  const GridColumn& column = model_.columns()[index.column()];
  const Record row = model_.source().record();
  const bool roomForLines = view_.rowHeight(index.row()) >= 2 * view_.fontMetrics().height();
  guarded([&] { widget_ = inputFor(column, row, editTextOf(column, row), roomForLines); });
  if (!widget_) return;
  recno_ = row.recno();
  column_ = index.column();
  // Read back from the widget, which may have changed the text, as setMaxLength cuts a longer one;
  // otherwise an untouched cell would count as edited.
  startText_ = text();

  widget_->setObjectName("cellEditor");
  widget_->setParent(view_.viewport());
  widget_->setFont(view_.font());
  widget_->setStyleSheet("#cellEditor { min-height: 0; padding-top: 0; padding-bottom: 0; border-radius: 0; }");
  widget_->setContextMenuPolicy(Qt::NoContextMenu);
  widget_->installEventFilter(this);
  if (auto* box = dynamic_cast<ChoiceInput*>(widget_)) {
    // An entry picked from the open list is the whole input; the arrow keys only browse.
    connect(box, &QComboBox::activated, this, [this, box] {
      if (widget_ == box && box->listWasOpened) finish();
    });
  }
  place();
  widget_->show();
  widget_->setFocus();
  // Sent last: in a text field the old content is selected by now, so the first character replaces
  // it.
  if (typed) QApplication::sendEvent(widget_, typed);
}

void GridEditor::place() {
  // Found by record number, since sorting may have moved the record to another row.
  if (widget_) widget_->setGeometry(view_.visualRect(model_.index(model_.rowOf(recno_), column_)));
}

QString GridEditor::text() const {
  if (const auto* box = qobject_cast<QComboBox*>(widget_)) return box->currentText();
  if (const auto* lines = qobject_cast<QPlainTextEdit*>(widget_)) return lines->toPlainText();
  return static_cast<QLineEdit*>(widget_)->text();
}

QString GridEditor::store(int columnIndex, const std::function<Value()>& input) {
  const QScopedValueRollback busy(busy_, true);
  // A copy, so that the functions outlive a change of the model's columns made by one of them.
  const GridColumn column = model_.columns()[columnIndex];
  try {
    const Value value = column.validate ? column.validate(input()) : input();
    // A column without store must have a field here, which cellOf already demands for isEditable.
    column.store ? column.store(value) : model_.source().setValue(*column.field, value);
    return {};
  } catch (const Error& error) {
    return error.message();
  }
}

QString GridEditor::storeInput() {
  if (text() == startText_) return {};
  // setValue writes to the current record, so input meant for another one must not get through.
  if (model_.source().recno() != recno_) return "Die Zeile ist nicht mehr ausgewählt. Esc verwirft die Eingabe.";
  return store(column_, [this] { return parseCell(model_.columns()[column_], model_.source().record(), text()); });
}

bool GridEditor::finish(std::optional<Exit> exit) {
  // With nothing open, or while a handler or message is running, there is nothing to refuse and
  // the caller may go on.
  if (!widget_ || busy_) return true;
  const QString reason = storeInput();
  reason.isEmpty() ? accept(exit) : refuse(reason);
  return reason.isEmpty();
}

void GridEditor::accept(std::optional<Exit> exit) {
  if (!widget_) return;
  const std::function<void()> edited = text() != startText_ ? model_.columns()[column_].edited : nullptr;
  const std::function<void()> left = model_.columns()[column_].left;
  // From here on text() has no widget to read and a handler may replace the columns, hence the
  // copies above.
  cancel();
  if (edited) guarded(edited);
  if (left) guarded(left);
  if (exit) left_(*exit);
}

void GridEditor::refuse(const QString& reason) {
  const QScopedValueRollback busy(busy_, true);
  unsaid_.clear();
  warn(reason);
  if (widget_) widget_->setFocus();
}

void GridEditor::cancel() {
  // Cleared before anything else, because setFocus and hide can raise a FocusOut, which
  // eventFilter must no longer take for one of the open editor.
  QWidget* widget = std::exchange(widget_, nullptr);
  if (!widget) return;
  unsaid_.clear();
  if (widget->window()->focusWidget() == widget) view_.setFocus();
  widget->hide();
  widget->setObjectName({});
  // Not deleted at once, since the call may come from the widget's own key event.
  widget->deleteLater();
}

void GridEditor::toggle(const QModelIndex& index) {
  const std::function<void()> edited = model_.columns()[index.column()].edited;
  const QString reason = store(index.column(), [&] { return !model_.cell(index).checked.value_or(false); });
  if (!reason.isEmpty()) return refuse(reason);
  if (edited) guarded(edited);
}

bool GridEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget_) return false;
  if (event->type() == QEvent::FocusOut) focusLost(static_cast<QFocusEvent*>(event)->reason());
  if (event->type() == QEvent::KeyPress) return keyPressed(*static_cast<QKeyEvent*>(event));
  if (event->type() != QEvent::ShortcutOverride) return false;
  // These keys end the edit, not the window.
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Accepting the override makes Qt deliver the key as an ordinary KeyPress, which keyPressed then
  // handles.
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) event->accept();
  return false;
}

bool GridEditor::keyPressed(const QKeyEvent& key) {
  auto* lines = qobject_cast<QPlainTextEdit*>(widget_);
  switch (key.key()) {
    case Qt::Key_Escape: cancel(); return true;
    case Qt::Key_Tab: finish(Exit::Tab); return true;
    case Qt::Key_Backtab: finish(Exit::Backtab); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (lines && key.modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier)) {
        lines->insertPlainText("\n");
      } else {
        finish(Exit::Enter);
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Lists and multi-line fields need these keys themselves.
      if (!qobject_cast<QLineEdit*>(widget_)) return false;
      finish(key.key() == Qt::Key_Up ? Exit::Up : Exit::Down);
      return true;
    default: return false;
  }
}

void GridEditor::focusLost(Qt::FocusReason reason) {
  // A click into the grid finishes the edit by itself.
  if (busy_ || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || view_.hasFocus()) return;
  if (!view_.isVisible()) return;
  unsaid_ = storeInput();
  if (unsaid_.isEmpty()) return accept({});
  // No dialog may open in the middle of a change of focus.
  QTimer::singleShot(0, this, [this] {
    // cancel may have emptied unsaid_ in the meantime. The copy is needed because refuse takes a
    // reference and clears unsaid_ before it shows the reason.
    if (!unsaid_.isEmpty()) refuse(QString(unsaid_));
  });
}
