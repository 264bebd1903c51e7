#include "frame/controls/choices.h"

#include <QtWidgets>

#include "core/text.h"
#include "frame/theme.h"
#include "frame/user.h"

namespace {

bool isEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

int positionOf(const Choices& choices, const Value& value) {
  auto found = std::ranges::find(choices, value, &Choice::value);
  if (found == choices.end()) {
    found = std::ranges::find_if(choices,
                                 [&](const Choice& choice) { return sameText(choice.value.toText(), value.toText()); });
  }
  return found == choices.end() ? -1 : int(found - choices.begin());
}

/// The open list of a combo box with several columns.
QTreeView* columnView(QComboBox* combo) {
  if (auto* view = qobject_cast<QTreeView*>(combo->view())) return view;
  auto* view = new QTreeView;
  view->setHeaderHidden(true);
  view->setRootIsDecorated(false);
  view->setAllColumnsShowFocus(true);
  combo->setView(view);
  return view;
}

}  // namespace

Choices textChoices(const QStringList& texts) {
  Choices choices;
  for (const QString& text : texts) choices.push_back({text, text});
  return choices;
}

Choices numberedChoices(const QStringList& texts, int first) {
  Choices choices;
  for (const QString& text : texts) choices.push_back({first++, text});
  return choices;
}

ComboBox::ComboBox(const AnyCursor& cursor, const FieldInfo& field, Choices choices) : choices_(std::move(choices)) {
  setObjectName(QString("combo") + field.name);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  setMaxVisibleItems(18);
  fillList();
  bind(cursor, field);
  connect(this, &QComboBox::activated, this, &ComboBox::choose);
  const auto remeasure = [this] { widestEntry_ = -1; };
  connect(model(), &QAbstractItemModel::rowsInserted, this, remeasure);
  connect(model(), &QAbstractItemModel::rowsRemoved, this, remeasure);
  connect(model(), &QAbstractItemModel::dataChanged, this, remeasure);
  connect(model(), &QAbstractItemModel::modelReset, this, remeasure);
  connect(model(), &QAbstractItemModel::layoutChanged, this, remeasure);
}

ComboBox* ComboBox::typable() {
  // Its own line edit makes it editable as `setEditable` does, without making the open list at once: that is a window
  // of its own with a list and scroll bars, polished when it is made, and so styled anew for each further container
  // that the box is put into.
  auto* entry = new QLineEdit(this);
  entry->setPalette(palette());
  // A line edit without a completer would be given one on the box's whole list, which is dropped again below: a box
  // that completes nothing is made without it.
  static QCompleter& none = []() -> QCompleter& {
    auto* completer = new QCompleter;
    completer->setCompletionMode(QCompleter::InlineCompletion);
    return *completer;
  }();
  entry->setCompleter(&none);
  setLineEdit(entry);
  setInsertPolicy(NoInsert);
  if (field().width > 0) lineEdit()->setMaxLength(field().width);
  setCompleter(nullptr);
  showLocked(isLocked());
  reload();
  return this;
}

ComboBox* ComboBox::chars(int count) { return chars_ = count, this; }
ComboBox* ComboBox::wide() { return setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed), this; }

ComboBox* ComboBox::fetching(std::function<Choices()> fetch) {
  setChoices(fetch());
  return refetching(std::move(fetch));
}

ComboBox* ComboBox::refetching(std::function<Choices()> fetch) { return fetch_ = std::move(fetch), this; }

void ComboBox::setChoices(Choices choices) {
  choices_ = std::move(choices);
  fillList();
  reload();
  updateGeometry();
}

void ComboBox::fillList() {
  auto* list = static_cast<QStandardItemModel*>(model());
  list->setRowCount(0);
  for (const Choice& choice : choices_) {
    QList<QStandardItem*> cells{new QStandardItem(choice.text)};
    for (const QString& column : choice.moreColumns) cells << new QStandardItem(column);
    list->appendRow(cells);
  }
}

int ComboBox::indexOf(const Value& value) const { return positionOf(choices_, value); }

void ComboBox::choose(int index) {
  // The one entry beyond the choices is the stored value that the list lacks.
  const bool isChoice = index >= 0 && index < std::ssize(choices_);
  if (isLocked() || !isChoice || !accept([&] { return choices_[index].value; })) reload();
}

bool ComboBox::commit() {
  if (!isEditable() || currentText() == shownText_) return true;
  const QString typed = std::exchange(shownText_, currentText()), entered = shownText_;
  const auto listed = std::ranges::find(choices_, entered, &Choice::text);
  if (accept([&] { return listed == choices_.end() ? Value(entered) : listed->value; })) return true;
  shownText_ = typed;
  return false;
}

ComboBox* ComboBox::onOpen(std::function<void()> handler) { return opened_.push_back(std::move(handler)), this; }

void ComboBox::showPopup() {
  if (isLocked() || !commit()) return;
  if (fetch_) guarded([this] { setChoices(fetch_()); });
  // What `setEditable` would have set when it made the list.
  if (isEditable()) view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  int width = view()->sizeHintForColumn(0);
  if (model()->columnCount() > 1) {
    QTreeView* columns = columnView(this);
    width = 0;
    for (int column = 0; column < model()->columnCount(); ++column) {
      columns->resizeColumnToContents(column);
      columns->setColumnWidth(column, columns->columnWidth(column) + 12);
      width += columns->columnWidth(column);
    }
  }
  view()->setMinimumWidth(width + 32);
  QComboBox::showPopup();
  for (const auto& handler : opened_) guarded(handler);
}

QSize ComboBox::sizeHint() const {
  const int digit = fontMetrics().horizontalAdvance('0');
  // A box of a given width need not measure its entries, which layouts ask for again and again.
  if (chars_ > 0) return aroundEntry(digit * chars_);
  if (widestEntry_ < 0) {
    widestEntry_ = 0;
    for (int index = 0; index < count(); ++index)
      widestEntry_ = std::max(widestEntry_, fontMetrics().horizontalAdvance(itemText(index)));
  }
  const int width = std::max(digit * (isEditable() ? std::min(field().width, 16) : 3), widestEntry_);
  return aroundEntry(std::min(width, digit * 32));
}

QSize ComboBox::minimumSizeHint() const {
  return sizeHint().boundedTo({aroundEntry(fontMetrics().horizontalAdvance('0') * 24).width(), QWIDGETSIZE_MAX});
}

QSize ComboBox::aroundEntry(int width) const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The entry is drawn a pixel inside its field on either side. The height is the one that QComboBox gives a box
  // without icons, reckoned without measuring every entry as its own size hint does.
  bool hasIcon = sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon;
  for (int index = 0; index < count() && !hasIcon; ++index) hasIcon = !itemIcon(index).isNull();
  if (hasIcon) {
    const QSize entry(width + 2, fontMetrics().height());
    return {style()->sizeFromContents(QStyle::CT_ComboBox, &option, entry, this).width(),
            QComboBox::sizeHint().height()};
  }
  const QSize entry(width + 2, std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
  return style()->sizeFromContents(QStyle::CT_ComboBox, &option, entry, this);
}

void ComboBox::showValue(const Value& value) {
  const int entries = count();
  if (count() > std::ssize(choices_)) removeItem(count() - 1);
  int index = indexOf(value);
  if (index < 0 && !value.isEmpty() && !isEditable()) {
    addItem(value.display());
    index = count() - 1;
  }
  // A stored value that the list lacks may be wider than its entries.
  if (count() != entries || index >= std::ssize(choices_)) updateGeometry();
  setCurrentIndex(index);
  if (isEditable()) {
    const bool storesText = index < 0 || choices_[index].value == Value(choices_[index].text);
    setEditText(storesText ? value.display() : itemText(index));
    lineEdit()->setCursorPosition(0);
  }
  shownText_ = currentText();
}

void ComboBox::showLocked(bool locked) {
  setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
  if (lineEdit()) lineEdit()->setReadOnly(locked);
  // For whoever asks the box whether it is locked. The style sheet reads the locked look from the style option, so
  // the box only needs painting again.
  setProperty("readOnly", locked);
  update();
}

void ComboBox::initStyleOption(QStyleOptionComboBox* option) const {
  QComboBox::initStyleOption(option);
  if (!isLocked()) return;
  // The state that the application's style sheet gives the locked look; ":read-only" is every box that takes no
  // typing.
  option->state |= QStyle::State_Off;
  // A locked box shows no arrow. Only while painting: the arrow's place still answers a click.
  if (painting_) option->subControls &= ~QStyle::SC_ComboBoxArrow;
}

void ComboBox::paintEvent(QPaintEvent* event) {
  const QScopedValueRollback painting(painting_, true);
  QComboBox::paintEvent(event);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  if (isEnter(event)) {
    if (commit()) focusNextChild();
  } else if (isLocked()) {
    event->ignore();
  } else {
    QComboBox::keyPressEvent(event);
  }
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
  const bool staysInBox = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (!staysInBox && window()->isVisible()) {
    const MessagesAbout about(this);
    commit();
  }
  QComboBox::focusOutEvent(event);
}

// Scrolling a page must not change the values that pass under the pointer.
void ComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

// A box that is put into a container hears of a change of style. Qt would make the open list then; before the box is
// polished, the change waits for the polish.
void ComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) widestEntry_ = -1;
  if (event->type() == QEvent::StyleChange && !testAttribute(Qt::WA_WState_Polished)) {
    styleChanged_ = true;
    return QWidget::changeEvent(event);
  }
  QComboBox::changeEvent(event);
}

bool ComboBox::event(QEvent* event) {
  const bool handled = QComboBox::event(event);
  if (event->type() == QEvent::Polish && std::exchange(styleChanged_, false)) {
    QEvent changed(QEvent::StyleChange);
    QComboBox::changeEvent(&changed);
  }
  return handled;
}

CheckBox::CheckBox(const AnyCursor& cursor, const FieldInfo& field, const QString& caption) {
  setObjectName(QString("chk") + field.name);
  setText(caption);
  bind(cursor, field);
}

void CheckBox::nextCheckState() {
  if (!isLocked()) accept([this] { return Value(!isChecked()); });
}

void CheckBox::keyPressEvent(QKeyEvent* event) {
  if (isEnter(event)) {
    focusNextChild();
  } else {
    QCheckBox::keyPressEvent(event);
  }
}

OptionGroup::OptionGroup(const AnyCursor& cursor, const FieldInfo& field, Choices choices)
    : choices_(std::move(choices)), buttons_(new QButtonGroup(this)) {
  setObjectName(QString("opt") + field.name);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  for (int index = 0; const Choice& choice : choices_)
    buttons_->addButton(new QRadioButton(choice.text, this), index++);
  stacked(std::max(1, int(choices_.size())));
  bind(cursor, field);
  connect(buttons_, &QButtonGroup::idClicked, this, [this](int index) {
    if (isLocked() || !accept([&] { return choices_[index].value; })) reload();
  });
}

OptionGroup* OptionGroup::stacked(int columns) {
  delete layout();
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(4);
  for (int index = 0; index < std::ssize(choices_); ++index)
    grid->addWidget(button(index), index / columns, index % columns);
  return this;
}

QAbstractButton* OptionGroup::button(int index) const { return buttons_->button(index); }

void OptionGroup::showValue(const Value& value) {
  const int chosen = positionOf(choices_, value);
  buttons_->setExclusive(false);
  for (QAbstractButton* option : buttons_->buttons()) option->setChecked(buttons_->id(option) == chosen);
  buttons_->setExclusive(true);
}

void OptionGroup::showLocked(bool locked) {
  for (QAbstractButton* option : buttons_->buttons()) option->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}
