#include "frame/form.h"

#include <QtWidgets>

#include "core/text.h"
#include "frame/access/access.h"
#include "frame/application.h"
#include "frame/resizer.h"
#include "frame/user.h"
#include "frame/window_place.h"

namespace {

/// The open windows; the one in front is the last.
std::vector<Form*> stack;
/// How many windows are asking their right or running `Init` before they appear. A dialog that closes meanwhile hands
/// the input back to none: the window that appears takes it, and the one behind would otherwise come to the front
/// over it.
int opening = 0;

/// The first widget in the tab order that can take the typing. The order follows the nesting of the layouts, which
/// Qt's own order, that of creation and adoption, does not. A hidden container hides all inside it, so the search
/// does not go into it.
QWidget* firstInput(QWidget* widget, const QWidget& window) {
  if (widget != &window && !widget->isVisibleTo(&window)) return nullptr;
  const bool takesInput = dynamic_cast<Input*>(widget) || qobject_cast<QAbstractItemView*>(widget);
  if (takesInput && widget->focusPolicy() & Qt::TabFocus && widget->isEnabled()) return widget;
  if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget)) return nullptr;
  QList<QWidget*> children;
  for (int index = 0; widget->layout() && index < widget->layout()->count(); ++index) {
    if (QWidget* child = widget->layout()->itemAt(index)->widget()) children << child;
  }
  for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!children.contains(child) && !child->isWindow()) children << child;
  }
  for (QWidget* child : children) {
    if (QWidget* found = firstInput(child, window)) return found;
  }
  return nullptr;
}

void focusFirstInput(QWidget& window) {
  if (window.focusWidget()) return;
  QWidget* first = firstInput(&window, window);
  if (!first) return;
  first->setFocus(Qt::TabFocusReason);
  // A window that is not yet active loses the reason, and with it the selection that lets typing replace a preset.
  if (auto* box = qobject_cast<QLineEdit*>(first)) box->selectAll();
}

}  // namespace

bool commitTyping(QWidget& container) {
  return std::ranges::all_of(inputsIn(container), [](Input* input) { return input->commit(); });
}

Form::Form(const Setup& setup)
    : ownSession_(setup.joins ? nullptr : std::make_unique<Session>()),
      session_(setup.joins ? setup.joins : ownSession_.get()),
      bar_(new CommandBar(*this)),
      right_(setup.right),
      designSize_(setup.size),
      modal_(setup.modal) {
  setObjectName(setup.name);
  setWindowTitle(setup.caption);
  bar_->setHeadline(setup.headline.isEmpty() ? setup.caption : setup.headline);
  bar_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(bar_);
}

Form::~Form() { std::erase(stack, this); }

Form* Form::active() { return stack.empty() ? nullptr : stack.back(); }
std::vector<Form*> Form::openForms() { return stack; }

void Form::setContent(ui::Item content, int margin) {
  // The body is in the window before it takes the content: each container that a built widget is put into styles it
  // anew, with all its children.
  auto* body = new QWidget;
  static_cast<QVBoxLayout*>(layout())->addWidget(body, 1);
  ui::fill(body, content, margin);
}

void Form::setbuttons(const std::vector<BarButton>& buttons) {
  bar_->setbuttons(buttons);
  bar_->show();
}

void Form::hotKey(const QKeySequence& key, std::function<void()> action) {
  connect(new QShortcut(key, this), &QShortcut::activated, this, [this, action] {
    if (WriteBuffer()) guarded(action);
  });
}

bool Form::open() {
  open_ = true;
  ++opening;
  bool mayAppear = false;
  try {
    mayAppear = mayOpen() && Init() && open_;
  } catch (...) {
    --opening;
    throw;
  }
  --opening;
  if (!mayAppear) {
    if (opening == 0 && active()) active()->activateWindow();
    return open_ = false;
  }
  // A window that is opened from a dialog would be out of reach behind it.
  const bool blocks = modal_ || (active() && active()->isModal());
  if (blocks) {
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    winId();
    if (active()) windowHandle()->setTransientParent(active()->windowHandle());
  }
  RefreshForm();
  takeStartSize();
  focusFirstInput(*this);
  bringToFront();
  guarded([this] { FirstActivate(); });
  if (modal_ && open_) user().attend(*this);
  if (modal_) Release();
  return true;
}

bool Form::mayOpen() {
  if (right_.isEmpty()) return true;
  // Whoever is at the keyboard can reach a window that is open under the right anyway, so it is not asked twice.
  const auto held = std::ranges::find_if(stack, [this](const Form* open) { return sameText(open->right_, right_); });
  if (held != stack.end()) {
    signedIn_ = (*held)->signedIn_;
    return true;
  }
  const auto passed = askAccess({right_});
  if (passed) signedIn_ = passed->cEmpKurz;
  return passed.has_value();
}

void Form::takeStartSize() {
  // The smallest size is fixed at the normal font; else a window whose fonts have grown could never shrink again.
  ensurePolished();
  layout()->setSizeConstraint(QLayout::SetNoConstraint);
  setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
  designSize_ = (designSize_.isValid() ? designSize_ : layout()->totalSizeHint()).expandedTo(minimumSize());
  if (!testAttribute(Qt::WA_Resized)) {
    resize(openingSize(designSize_, minimumSize(), screen()->availableGeometry().size()));
  }
  // A window without a place of its own opens whole in the middle of the screen of the window that it comes from;
  // the window system would cascade it from the corner, beyond the edge of a small screen.
  if (!testAttribute(Qt::WA_Moved)) {
    const Form* caller = active() != this ? active() : nullptr;
    const QRect room = (caller ? caller->screen() : screen())->availableGeometry();
    const QSize outer = size() + QSize(0, titleBarHeight);
    const QPoint centred = room.center() - QPoint(outer.width() / 2, outer.height() / 2);
    move(std::max(centred.x(), room.left()), std::max(centred.y(), room.top()));
  }
  if (!modal_) addSizeGrip(*this, designSize_);
}

void Form::bringToFront() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
  becomeActive();
}

void Form::becomeActive() {
  Form* previous = active();
  if (previous == this || !open_) return;
  const bool wasOpen = std::erase(stack, this) > 0;
  stack.push_back(this);
  if (!modal_ && previous && !previous->modal_) guarded([previous] { previous->Deactivate(); });
  if (wasOpen && !modal_) guarded([this] { Activate(); });
  RefreshForm();
}

void Form::Release() {
  if (!std::exchange(open_, false)) return;
  guarded([this] { Destroy(); });
  const bool wasInFront = active() == this;
  std::erase(stack, this);
  hide();
  if (!modal_) deleteLater();
  if (Form* next = wasInFront ? active() : nullptr) {
    if (opening == 0) next->activateWindow();
    if (!modal_ && !next->modal_) guarded([next] { next->Activate(); });
  }
}

bool Form::WriteBuffer() { return commitTyping(*this); }
bool Form::DataChanged() { return hasOwnSession() && session().hasChanges(); }

bool Form::Save() {
  if (hasOwnSession()) session().saveAll();
  return true;
}

void Form::Restore() {
  if (hasOwnSession()) session().revertAll();
  for (Input* input : inputsIn(*this)) input->reload();
}

void Form::AddNew() { mainTable_.newappendblank(); }

QString Form::saveQuestion() const { return SAVECHANGES_LOC; }

Answer Form::AskToSave() {
  const Answer answer = !oApp.lQuitting           ? askYesNoCancel(saveQuestion())
                        : confirm(saveQuestion()) ? Answer::Yes
                                                  : Answer::No;
  if (answer == Answer::No) Restore();
  if (answer != Answer::Yes) return answer;
  bool saved = false;
  guarded([&] { saved = Save(); });
  return saved ? Answer::Yes : Answer::Cancel;
}

bool Form::settleChanges() {
  if (!WriteBuffer()) return false;
  if (hasOwnSession() && mainTable_.isOpen() && mainTable_.isNewAndEmpty()) mainTable_.revertCurrent();
  return !DataChanged() || AskToSave() != Answer::Cancel;
}

void Form::offerFirstRecord() {
  if (mainTable_.isEmpty() && confirm(ENTERADDMODE_LOC)) AddNew();
}

FileResult Form::step(bool (AnyCursor::*move)() const, FileResult atEnd) {
  if (mainTable_.eof()) return atEnd;
  if (!settleChanges()) return FileResult::FILE_CANCEL;
  const qint64 start = mainTable_.recno();
  if ((mainTable_.*move)()) return FileResult::FILE_OK;
  mainTable_.go(start);
  return atEnd;
}

FileResult Form::jump(bool (AnyCursor::*move)() const, FileResult arrived) {
  const qint64 start = mainTable_.recno();
  if (!settleChanges()) return FileResult::FILE_CANCEL;
  if (!(mainTable_.*move)()) return FileResult::FILE_EOF;
  return mainTable_.recno() == start ? FileResult::FILE_CANCEL : arrived;
}

FileResult Form::First() { return jump(&AnyCursor::first, FileResult::FILE_BOF); }
FileResult Form::Prior() { return step(&AnyCursor::prior, FileResult::FILE_BOF); }
FileResult Form::Next() { return step(&AnyCursor::next, FileResult::FILE_EOF); }
FileResult Form::Last() { return jump(&AnyCursor::last, FileResult::FILE_EOF); }

void Form::tssave() { Save(); }

void Form::tssaveback() {
  if (Save()) Release();
}

void Form::tsback() {
  Restore();
  Release();
}

void Form::tsclose() {
  if (QueryUnload()) Release();
}

void Form::tsnew() {
  if (settleChanges()) AddNew();
}

void Form::tsrevert() { Restore(); }
void Form::RefreshForm() { refreshTracked(*this); }

void Form::pressEscape() {
  // Close asks about changes and Back does not, so a slip of the finger takes the safer one.
  for (const Cmd command : {Cmd::Close, Cmd::Back}) {
    QToolButton* button = bar_->button(command);
    if (button && (command == Cmd::Close || !DataChanged())) return button->click();
  }
  if (modal_ || bar_->button(Cmd::Back)) tsclose();
}

void Form::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    guarded([this] { pressEscape(); });
  } else {
    QWidget::keyPressEvent(event);
  }
}

bool Form::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      if (open_) guarded([this] { tsclose(); });
      event->setAccepted(!open_);
      return true;
    case QEvent::WindowActivate:
      if (active() && !active()->isModal()) becomeActive();
      break;
    case QEvent::Resize: scaleFont(); break;
    default: break;
  }
  return QWidget::event(event);
}

void Form::scaleFont() {
  if (!fontsizing_ || !designSize_.isValid()) return;
  QFont scaled = QApplication::font();
  scaled.setPointSize(scaledFontSize(scaled.pointSize(), designSize_, size()));
  if (scaled.pointSize() != font().pointSize()) setFont(scaled);
}
