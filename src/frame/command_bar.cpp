/*
 * Builds the button strip at the top of a form and routes each click to an action. A wanted button
 * takes its name, icon and hot key from a fixed table, and its action from the caller or, failing
 * that, from the form. A click first has the form commit what was typed, except for two commands
 * that discard it, and the action runs only if that succeeds. Replacing the commands leaves the
 * headline, the extra widgets and the help button in place.
 */
#include "frame/command_bar.h"

#include <QtWidgets>

#include "core/text.h"
#include "frame/contracts/frame.h"
#include "frame/form.h"

namespace {

struct Standard {
  const char* name;
  const char* icon;
  const char* hotKey = "";
};

// Indexed by the integer value of Cmd, so the rows must keep the order of that enum: Cmd::Close is
// 3 and finds "cmdClose". A new command needs its row at the same position in both.
constexpr Standard standards[] = {{"cmdSave", "save", "Ctrl+S"},
                                  {"cmdSaveBack", "check-lg", "Ctrl+Return"},
                                  {"cmdBack", "arrow-left"},
                                  {"cmdClose", "x-lg"},
                                  {"cmdNew", "plus-lg", "Ctrl+N"},
                                  {"cmdNewCustomer", "person-plus"},
                                  {"cmdDelete", "trash"},
                                  {"cmdPrior", "chevron-left", "Alt+Left"},
                                  {"cmdNext", "chevron-right", "Alt+Right"},
                                  {"cmdSeek", "search", "Ctrl+F"},
                                  {"cmdRevert", "arrow-counterclockwise"},
                                  {"cmdRemove", "dash-circle"},
                                  {"cmdPrint", "printer", "Ctrl+P"},
                                  {"cmdMenu", "list"},
                                  {"cmdOkay", "check2-circle"},
                                  {"cmdInfo", "info-circle"},
                                  {"cmdComunic", "chat-dots"},
                                  {"cmdFullScreen", "arrows-fullscreen"},
                                  {"cmdLts01", "arrow-right-circle"},
                                  {"cmdLts02", "arrow-right-circle"},
                                  {"cmdLts03", "arrow-right-circle"},
                                  {"cmdLts04", "arrow-right-circle"},
                                  {"cmdLts05", "arrow-right-circle"}};

}  // namespace

/// The window's headline. One that is longer than its room ends in "…"; its tool tip holds it whole.
class Headline : public QLabel {
 public:
  // With QLabel's default format, a headline such as "<b>Wels</b>" would be rendered as markup,
  // not shown as written.
  Headline() { setTextFormat(Qt::PlainText); }

  void setWhole(const QString& text) {
    whole_ = text;
    setToolTip(text);
    fit();
    // The shortened text can stay the same while the whole one changes, so the layout is told
    // explicitly to ask for the size hint again.
    updateGeometry();
  }
  QSize sizeHint() const override {
    // The room that the whole text needs, whatever is shown of it now.
    const int frame = width() - contentsRect().width();
    return {frame + fontMetrics().horizontalAdvance(whole_) + 1, QLabel::sizeHint().height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    // Both changes can alter the width of the letters without a resize, so the cut is worked out
    // anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fit();
  }

 private:
  void fit() { setText(fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width())); }

  // The uncut text. The label's own text() may already be shortened, so size and cut are always
  // computed from this one.
  QString whole_;
};

CommandBar::CommandBar(Form& form)
    : QFrame(&form), form_(form), headline_(new Headline), commands_(new QHBoxLayout), extras_(new QHBoxLayout) {
  setObjectName("contsteuerbutton");
  setRole(this, "bar");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setRole(headline_, "headline");
  headline_->setObjectName("tsheadlinelabel1");
  // A headline that grows after the window has opened (a customer's long name) gives way, ending in "…", and the
  // commands keep their captions whole.
  headline_->setMinimumWidth(1);
  // Made directly, not through setbuttons, so help opens without committing what was typed.
  help_ = makeButton("cmdHilfe", "question-circle", [this] { DoForm(windows::help, {form_.objectName()}); });
  help_->setToolTip("Hilfe (F1)");
  clickOnKey(help_, Qt::Key_F1);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 5, 8, 5);
  layout->setSpacing(2);
  layout->addWidget(headline_);
  layout->addSpacing(18);
  layout->addLayout(commands_);
  layout->addStretch();
  layout->addLayout(extras_);
  layout->addWidget(help_);
}

void CommandBar::setbuttons(const std::vector<BarButton>& buttons) {
  // The button whose click has led here is still at work, so it is only taken out of the window for now.
  for (const auto& [command, old] : std::exchange(buttons_, {})) {
    old->setParent(nullptr);
    old->deleteLater();
  }
  for (const BarButton& wanted : buttons) {
    const Standard& standard = standards[int(wanted.button)];
    // Resolved while the bar is built: a command with neither its own action nor a standard one
    // throws here, not at the click.
    const auto action = wanted.action ? wanted.action : standardAction(wanted.button);
    const bool discards = wanted.button == Cmd::Back || wanted.button == Cmd::Revert;
    QToolButton* button =
        makeButton(standard.name, wanted.icon.isEmpty() ? standard.icon : wanted.icon, [this, action, discards] {
          // For the discarding commands WriteBuffer is not even called, so input that cannot be
          // committed does not block leaving or reverting.
          if (discards || form_.WriteBuffer()) action();
        });
    // The style leaves no gap between icon and text.
    button->setText(isBlank(wanted.caption) ? QString() : ' ' + wanted.caption.trimmed());
    button->setToolTip(wanted.toolTip);
    button->setToolButtonStyle(button->text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    // Taken after icon, text and style are set, since all three enter into the size hint.
    button->setMinimumWidth(button->sizeHint().width());
    if (*standard.hotKey) clickOnKey(button, QKeySequence(standard.hotKey));
    if (wanted.enabledWhen) ui::enabledWhen(button, wanted.enabledWhen);
    commands_->addWidget(button);
    button->show();
    // One button per command: list each Cmd only once, because the next call removes just the
    // buttons held in this map.
    buttons_[wanted.button] = button;
  }
}

QToolButton* CommandBar::button(Cmd button) const { return buttons_.contains(button) ? buttons_.at(button) : nullptr; }
void CommandBar::setHeadline(const QString& text) { headline_->setWhole(text); }
void CommandBar::hideHelp() { help_->hide(); }
void CommandBar::addWidget(QWidget* widget) { extras_->addWidget(widget); }

QToolButton* CommandBar::makeButton(const QString& name, const QString& iconName, std::function<void()> action) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setIcon(icon(iconName, Qt::white));
  // A click leaves the focus in the edited field, so no focus change commits its text; the
  // WriteBuffer call in setbuttons has to.
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QToolButton::clicked, this, [action] { guarded(action); });
  return button;
}

// The returned functions hold a pointer to the form and call its method at the click. Cmd::Delete,
// for example, has no case and throws "cmdDelete needs an action".
std::function<void()> CommandBar::standardAction(Cmd button) const {
  Form* form = &form_;
  switch (button) {
    case Cmd::Save: return [form] { form->tssave(); };
    case Cmd::SaveBack: return [form] { form->tssaveback(); };
    case Cmd::Back: return [form] { form->tsback(); };
    case Cmd::Close: return [form] { form->tsclose(); };
    case Cmd::New: return [form] { form->tsnew(); };
    case Cmd::Prior: return [form] { form->Prior(); };
    case Cmd::Next: return [form] { form->Next(); };
    case Cmd::Revert: return [form] { form->tsrevert(); };
    default: throw std::logic_error(std::string(standards[int(button)].name) + " needs an action");
  }
}
