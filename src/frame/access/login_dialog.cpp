/*
 * Takes a short code and, unless only the employee is wanted, a password, and passes both to
 * AccessCheck, which judges and logs them. An accepted entry ends the dialog with the Operator
 * that askAccess returns; a refusal or cancelling closes it without one. The same AccessCheck
 * supplies the employees to choose from, the description of the right and whether a password is
 * needed.
 */
#include "core/text.h"
#include "frame/access/access_check.h"
#include "frame/contracts/frame.h"
#include "frame/form.h"

namespace {

bool asksEmployeeOnly(const AccessRequest& request) { return request.specialText == "ANAMNESE"; }

/// Asks for an employee and a password, once. Whether it is needed at all is decided by `askAccess`.
class LoginDialog : public Dialog<Operator> {
 public:
  explicit LoginDialog(const AccessRequest& request)
      : Dialog({.name = "login", .caption = "Zugriffskennung"}), check_(session(), request) {
    // Starts empty, so that Ok without a choice names nobody instead of the first employee.
    staff_ = ui::comboInput("comboBearbeiter", staffChoices())->typable()->wide()->withValue(QString());
    staff_->lineEdit()->setMaxLength(Employ::em_kurz.width);
    // Typed codes become capitals, as the entries from staffChoices are.
    staff_->validate([](const Value& code) { return code.as<QString>().toUpper(); });

    std::vector<ui::Captioned> lines{{"Bearbeiter", staff_}};
    // The employee box must exist by now, because makePasswordBox connects to it.
    if (!asksEmployeeOnly(request)) lines.push_back({"Passwort", makePasswordBox()});
    Label* heading = ui::label(asksEmployeeOnly(request) ? "Abfrage" : "Zugriffsabfrage", Label::Look::Heading);
    QWidget* question = ui::column({heading, describeRight(), ui::fields(lines)}, 10);
    QWidget* buttons = ui::row({ui::stretch(), ui::button("cmdOk", "Ok", [this] { submit(); })->primary(),
                                ui::button("cmdAbbrechen", "Abbrechen", [this] { Release(); })->discarding()});
    setContent(ui::column({ui::group({}, ui::row({ui::picture("shield-lock", 56), ui::grow(question)}, 16)), buttons}));
  }

 private:
  void FirstActivate() override { staff_->setFocus(); }

  Choices staffChoices() const {
    Choices choices;
    for (const Row<Employ>& employee : check_.staff()) {
      const QString code = employee[Employ::em_kurz].trimmed().toUpper();
      choices.push_back({code, code, {joinFilled({employee[Employ::em_vorname], employee[Employ::em_name]})}});
    }
    return choices;
  }

  TextBox* makePasswordBox() {
    password_ = ui::textInput("txtPasswort")->masked()->chars(24)->wide()->onEnter([this] { submit(); });
    // For a free right that is only recorded, the box is there but cannot be used.
    password_->setEnabled(check_.needsPassword());
    // Every pick moves on, so the arrow key opens the list instead of picking the first entry.
    staff_->onKey(Qt::Key_Down, [this] { staff_->showPopup(); });
    // The signal activated comes only from a choice by the user, so a value set by code does not
    // move the focus.
    connect(staff_, &QComboBox::activated, this, [this] { password_->setFocus(); });
    return password_;
  }

  QWidget* describeRight() const {
    const auto& right = check_.right();
    // Special keys have no row in the catalogue, so there is nothing to describe.
    if (!right || asksEmployeeOnly(check_.request())) return nullptr;
    return ui::column({ui::label((*right)[Pwsource::kategorie], Label::Look::Note),
                       ui::label((*right)[Pwsource::pwbez], Label::Look::Strong)},
                      2);
  }

  void submit() {
    // Without a password box an empty password is judged.
    const auto verdict = check_.answer(staff_->currentText(), password_ ? password_->text() : QString());
    if (verdict.passed) return finish(*verdict.passed);
    // A refusal closes the dialog too, so another try needs a new question. The verdict is a local
    // copy, whose text is still there for the message.
    Release();
    // A message that waits for its reader: one that vanished by itself went unread while the eyes were on the keys.
    if (!verdict.refusal.isEmpty()) warn(verdict.refusal);
  }

  // Holds a reference to the dialog's session, so it must not outlive the dialog.
  AccessCheck check_;
  ComboBox* staff_ = nullptr;
  // Stays null when only the employee is asked.
  TextBox* password_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(LoginDialog, windows::login, [] { return AccessRequest{"verfil"}; });
