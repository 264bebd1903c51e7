/*
 * Shows whether a master password is set and changes it from a card within the settings. The
 * change is made by the card's own button and stored at once, without the Save of the surrounding
 * window. The state, the box for the present password and the final message all follow
 * hasMasterPassword().
 */
#include "launcher/settings/windows/master_password.h"

#include "core/secrets.h"
#include "core/settings.h"
#include "core/text.h"
#include "frame/access/access.h"
#include "frame/ui.h"

namespace launcher {
namespace {

bool hasMasterPassword() { return !isBlank(oSettings.MasterPassword); }

class MasterPasswordCard : public QWidget {
 public:
  MasterPasswordCard() {
    // The result is not used; the call is there for oSettings.MasterPassword, which
    // hasMasterPassword() reads.
    oSettingSeek(&Settings::MasterPassword);
    Label* state = ui::label({}, Label::Look::Strong)->showing([] {
      return hasMasterPassword() ? "Ein Masterpasswort ist festgelegt." : "Es ist kein Masterpasswort festgelegt.";
    });
    Label* note =
        ui::label("Das Masterpasswort öffnet jede geschützte Funktion. Ein leeres neues Passwort hebt es auf.",
                  Label::Look::Note);
    QWidget* boxes = ui::fields(
        {{"Bisheriges Passwort", present_->enabledWhen(hasMasterPassword)},
         {"Neues Passwort", new_},
         {"Wiederholung", repeated_},
         {"", ui::button("cmdMasterpasswort", "Masterpasswort ändern", [this] { change(); })->withIcon("key")}});
    ui::fill(this, ui::group("Masterpasswort", ui::column({state, note, boxes})));
  }

 private:
  static TextBox* passwordBox(const QString& name) { return ui::textInput(name)->chars(24)->masked(); }

  void change() {
    const QString password = new_->text();
    // Checked first, so a mistyped repetition is reported before the present password is looked
    // at.
    if (!sameText(password, repeated_->text()))
      throw Refusal("Die Wiederholung stimmt nicht mit dem neuen Passwort überein.");
    // The right to the settings must not be enough to gain all others.
    oSettingSeek(&Settings::MasterPassword);
    if (hasMasterPassword()) {
      if (!passwordMatches(present_->text(), oSettings.MasterPassword))
        throw Refusal("Das bisherige Masterpasswort stimmt nicht.");
    } else {
      // An empty new password is refused only here, where there is none to remove; with one set,
      // it passes and removes it.
      if (isBlank(password)) throw Refusal("Bitte ein neues Passwort eingeben.");
      if (!granted("general")) return;
    }
    oSettings.store(&Settings::MasterPassword, password);
    for (TextBox* box : {present_, new_, repeated_}) box->setValue("");
    // Asked after storing, so the answer tells a change from a removal.
    inform(hasMasterPassword() ? "Das Masterpasswort wurde geändert." : "Das Masterpasswort wurde aufgehoben.");
  }

  // Made before the constructor's body runs, which places them in the card.
  TextBox* present_ = passwordBox("txtBisher");
  TextBox* new_ = passwordBox("txtNeu");
  TextBox* repeated_ = passwordBox("txtWiederholung");
};

}  // namespace

QWidget* masterPasswordPage() { return ui::column({new MasterPasswordCard, ui::stretch()}); }

}  // namespace launcher
