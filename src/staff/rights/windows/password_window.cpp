/*
 * Lets the user edit passwords, logins and rights in two linked grids. The current row of the
 * employee grid decides whose flags the rights grid shows and changes, so the rights grid is
 * refreshed whenever that row or its flags change. Edits stay pending in the two cursors until
 * Save writes them in one transaction and checks that somebody can still get in. New passwords
 * come from a small dialog and are hashed before they reach the cursor.
 */
#include "core/secrets.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/employees.h"
#include "data/tables/frame/pwsource.h"
#include "frame/contracts/staff.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "staff/rights/rules/rights.h"

namespace staff {
namespace {

QString nameOf(const Record& employee) { return joinFilled({employee[Employ::em_name], employee[Employ::em_vorname]}); }

/// Asks for a password twice and answers it.
class NewPasswordDialog : public Dialog<QString> {
 public:
  explicit NewPasswordDialog(const QString& employee)
      : Dialog({.name = "wNeuesPasswort", .caption = "Neues Passwort"}) {
    const auto box = [](const QString& name) { return ui::textInput(name, 60)->masked()->chars(24); };
    setContent(ui::group(employee, ui::column({ui::fields({{"Passwort", box("txtPasswort")->keep(password_)},
                                                           {"Wiederholung", box("txtWiederholung")->keep(repeated_)}}),
                                               ui::label("Groß- und Kleinschreibung zählen nicht.\n"
                                                         "Ohne Passwort kann sich der Mitarbeiter nicht anmelden.",
                                                         Label::Look::Note)})));
    // Enter in the second field confirms the dialog just as the button does.
    repeated_->onEnter([this] { tssaveback(); });
    setbuttons({{Cmd::SaveBack, "übernehmen"}, {Cmd::Back, "abbrechen"}});
  }

 private:
  // The comparison ignores letter case, in line with the note in the dialog. Two empty fields
  // match as well and answer an empty password, which takes the login away from the employee.
  void tssaveback() override {
    if (!sameText(password_->text(), repeated_->text())) throw Refusal("Die beiden Eingaben stimmen nicht überein.");
    finish(password_->text());
  }

  TextBox* password_ = nullptr;
  TextBox* repeated_ = nullptr;
};

/// Edits the employees' passwords and rights, and which rights the shop asks for at all.
class PasswordWindow : public Form {
 public:
  PasswordWindow()
      : Form({.name = "wPasswortNeu",
              .caption = "Passwörter",
              .headline = "Passwörter und Rechte",
              .size = {1200, 660},
              .right = "mitarbeiter"}),
        employee_(session().fileselect<Employ>()),
        right_(session().fileselect<Pwsource>()) {
    employee_.neworderset(Employ::by_sortnum);
    right_.sortBy({Pwsource::kategorie});
    right_.first();
    setContent(ui::row({ui::grow(staffList(), 2), ui::grow(rights(), 3)}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"},
                {Cmd::Back, "abbrechen", "Änderungen verwerfen und zurück"}});
  }

 private:
  bool Init() override {
    employee_.setFilter(Employ::em_kurz.isFilled());
    return true;
  }

  // The check has to follow Form::Save, because it reads the employees through the session and
  // must see the new flags, logins and passwords. If it refuses, the commit is not reached. The
  // lock comes before both, so that the state checked is the state committed.
  bool Save() override {
    Transaction transaction{session()};
    // Rights are changed one workstation at a time, so that two changes at once cannot lock everybody out.
    transaction.lock(topicOf<Employ>(), "rights");
    Form::Save();
    refuseLockOut(session(), employees(session()));
    transaction.commit();
    return true;
  }

  // The button is enabled only while the employee cursor stands on a record, as the actions write
  // to that record.
  Button* forEmployee(const QString& name, const QString& caption, std::function<void()> action) {
    return ui::button(name, caption, std::move(action))->enabledWhen([this] { return !employee_.eof(); });
  }

  QWidget* staffList() {
    const auto hasPassword = [this](const Record& row) { return passwordState(row); };
    auto* grid = new Grid("grdEmploy", employee_,
                          {{.caption = "Kürzel", .field = Employ::em_kurz},
                           {.caption = "Name", .value = nameOf, .chars = 18, .stretch = true},
                           {.caption = "Passwort", .value = hasPassword, .chars = 9},
                           {.caption = "Anmeldung",
                            .field = Employ::pwable,
                            .editable = true,
                            .toolTip = "wird bei der Passwortabfrage angeboten"}});
    // The row callback uses rights_, which is set only when rights() runs after this method; it
    // must not fire while the window is still being built.
    grid->onRowChanged([this] { rights_->refresh(); })->onActivated([this] { changePassword(); });
    Button* change = forEmployee("cmdPasswort", "Passwort ändern", [this] { changePassword(); })->withIcon("key");
    return ui::group("Mitarbeiter", ui::column({ui::grow(grid), ui::row({change})}));
  }

  QWidget* rights() {
    // The "erlaubt" column has no field of its own: it reads one flag of the current employee and
    // stores through grant(). In "abgefragt" a right that is already asked stays editable even if
    // canBeAsked() rejects it, so that it can still be switched off.
    rights_ = new Grid(
        "grdPwsource", right_,
        {{.caption = "Bereich", .field = Pwsource::kategorie, .chars = 20},
         {.caption = "Recht", .field = Pwsource::pwbez, .chars = 30, .stretch = true},
         {.caption = "erlaubt",
          .value = [this](const Record& right) { return getcode(employee_[Employ::em_pwcode], right.recno()); },
          .chars = 8,
          .editable = [this](const Record&) { return !employee_.eof(); },
          .store = [this](const Value& held) { grant({right_.record()}, held.toBool()); }},
         {.caption = "abgefragt",
          .field = Pwsource::pwfrage,
          .editable =
              [](const Record& right) { return right[Pwsource::pwfrage] || canBeAsked(right[Pwsource::pwkurz]); },
          .toolTip = "gilt für alle Mitarbeiter"}});
    const auto title = [this] { return employee_.eof() ? "Rechte" : "Rechte von " + nameOf(employee_.record()); };
    return ui::group(
        "",
        ui::column({ui::label("", Label::Look::Heading)->showing(title), ui::grow(rights_),
                    ui::row({forEmployee("cmdAlle", "alle erlauben", [this] { grant(right_.records(), true); }),
                             forEmployee("cmdKeine", "alle entziehen", [this] { grant(right_.records(), false); }),
                             ui::stretch(), ui::label("Was nicht abgefragt wird, darf jeder.", Label::Look::Note)})}));
  }

  /// "keines"; "Vorgabe" for the password that the employee window gives to whoever has none, which others may know
  /// too; else "gesetzt". Comparing with a hash takes a while, so each hash is compared once.
  QString passwordState(const Record& row) {
    // The cache is keyed by the stored hash, so employees with the same hash share one comparison,
    // and a changed password gets an entry of its own. A blank preset is not compared at all, and
    // such passwords show as "gesetzt".
    const QString stored = row[Employ::em_pass];
    if (isBlank(stored)) return "keines";
    auto known = isDefault_.find(stored);
    if (known == isDefault_.end()) {
      const QString preset = oSettings.DefaultEmployeePassword;
      known = isDefault_.emplace(stored, !isBlank(preset) && passwordMatches(preset, stored)).first;
    }
    return known->second ? "Vorgabe" : "gesetzt";
  }

  // Collects the flags in a local string and sets the field once at the end. If putcode refuses a
  // record number beyond the field's width, the employee therefore keeps the old flags, even when
  // other rights in the list were fine.
  void grant(const std::vector<Record>& rights, bool held) {
    QString flags = employee_[Employ::em_pwcode];
    for (const Record& right : rights) flags = putcode(flags, right.recno(), held);
    employee_.set(Employ::em_pwcode, flags);
    rights_->refresh();
  }

  void changePassword() {
    const auto password = run(NewPasswordDialog(nameOf(employee_.record())));
    // No answer means that the dialog was cancelled, which differs from an empty password.
    if (!password) return;
    // The login flag follows the password: a filled one switches it on, a blank one off. It can
    // still be changed in the grid afterwards.
    employee_.set(Employ::em_pass, hashPassword(*password)).set(Employ::pwable, !isBlank(*password));
  }

  Cursor<Employ> employee_;
  Cursor<Pwsource> right_;
  Grid* rights_ = nullptr;
  // By stored hash, whether it matches the preset password; kept as long as the window lives.
  std::map<QString, bool> isDefault_;
};

}  // namespace

REGISTER_WINDOW(PasswordWindow, windows::passwortneu);

}  // namespace staff
