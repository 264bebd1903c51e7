/*
 * Builds the settings page for one kind of device and carries its connection between the settings
 * and the inputs. The constructor loads the connection into `stored_`, creates the inputs and
 * fills them through `show()`; `shown()` gathers the same fields back into a `DeviceConnection`.
 * `isChanged()` compares that with `stored_`, while `save()` writes it, reads it back and takes
 * the result as the new point of comparison. The login exists for one kind only and is compared
 * with `oSettings` directly.
 */
#include "devices/interfaces/windows/interface_panel.h"

#include <QDir>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "frame/field_labels.h"
#include "frame/message_box.h"

namespace devices {
namespace {

/// The dialog starts where the box points, when that is there.
QString existingFolder(const QString& path) {
  if (path.trimmed().isEmpty()) return {};
  // A path that leads to no folder gives an empty text, just as an empty box does, so callers pass
  // the result on without a check.
  const std::optional<Folder> place = chosenFolder(resolvePath(path.trimmed()));
  return place ? place->path() : QString();
}

TextBox* programBox(const QString& name) {
  TextBox* box = ui::textInput(name)->wide();
  return box->withPicker("Programm wählen", [box] {
    const QString current = box->text().trimmed();
    const QString any = "Alle Dateien (*)";
    const QString program = resolvePath(current);
    const QString chosen = current.isEmpty()
                               ? chooseFile("Programm", any)
                               : chooseFile(lastNameOf(program), any, existingFolder(folderPathOf(program)));
    // An empty choice leaves the entry as it was.
    if (!chosen.isEmpty()) box->enter(QDir::toNativeSeparators(chosen));
  });
}

TextBox* folderBox(const QString& name) {
  TextBox* box = ui::textInput(name)->wide();
  return box->withPicker("Ordner wählen", [box] {
    const QString chosen = chooseFolder("Bitte Pfad wählen", existingFolder(box->text()));
    // `cleanPath` drops a trailing slash, so one is added again: "C:/Daten" and "C:/Daten/" are
    // both entered as "C:\Daten\" on Windows.
    if (!chosen.isEmpty()) box->enter(QDir::toNativeSeparators(QDir::cleanPath(chosen) + '/'));
  });
}

/// One digit, as the readers of these keys expect.
TextBox* digitBox(const QString& name, const QString& tip) { return ui::numberInput(name, 1, 0)->chars(2)->tip(tip); }

}  // namespace

// Only a reference to `kind` is kept, so the kind must outlive the panel.
InterfacePanel::InterfacePanel(Session& session, const DeviceKind& kind)
    : kind_(kind), stored_(DeviceConnection::of(kind)) {
  setObjectName("contsetinterface");
  system_ = ui::comboInput("comboSystem", textChoices(systemNames(session, kind)))->typable()->wide();
  program_ = programBox("txtProgramm");
  controlPath_ = folderBox("txtSteuerfile");
  dataPath_ = folderBox("txtDaten");
  direction_ = digitBox("txtImpExp", "0 = nicht im Menü, 1 = im Exportmenü, 2 = im Importmenü, 3 = in beiden Menüs");
  start_ = digitBox("txtStart", "0 = Programm nicht starten, 1 = Programm starten");
  customer_ = ui::checkInput("Tscheckbox1", "Kunde");
  measurement_ = ui::checkInput("Tscheckbox2", "Messung");
  fitting_ = ui::checkInput("Tscheckbox3", "CL-Anpassung");

  // Has to follow the creation of the inputs, since `show()` writes through their pointers.
  show(stored_);

  std::vector<ui::Captioned> lines{{"", system_},
                                   {"", program_},
                                   {"", controlPath_},
                                   {"", dataPath_},
                                   {"", direction_},
                                   {"", start_},
                                   {"in Modul:", ui::row({customer_, measurement_, fitting_, ui::stretch()})}};
  // The member pointer to the setting identifies the kind. `login_` gets its value only here, so
  // other methods must test it before use.
  if (kind.system == &Settings::KombiSystem) {
    login_ =
        Login{ui::textInput("txtKombiUserName")->chars(28), ui::textInput("txtKombiPassword")->chars(28)->masked()};
    login_->user->setValue(oSettings.KombiUserName);
    login_->password->setValue(oSettings.KombiPassword);
    lines.insert(lines.end(), {{"", login_->user}, {"", login_->password}});
  }
  // The local `save` hides the method of the same name, hence `this->save()` in the handler.
  auto* save = ui::button("Tscommandbutton4", "Speichern", [this] { this->save(); })->primary();
  ui::fill(this, ui::column({ui::group(kind.title, ui::fields(lines)), ui::row({ui::stretch(), save}), ui::stretch()}));
  formlabelset(*this);
}

// The values are given by position and must follow the member order of `DeviceConnection`.
DeviceConnection InterfacePanel::shown() const {
  return {system_->value().toText(),
          program_->value().toText(),
          controlPath_->value().toText(),
          dataPath_->value().toText(),
          int(direction_->value().toInt()),
          int(start_->value().toInt()),
          {customer_->value().toBool(), measurement_->value().toBool(), fitting_->value().toBool()}};
}

// Must set the same fields that `shown()` reads; one left out here could make `isChanged()` report
// a change on an untouched panel.
void InterfacePanel::show(const DeviceConnection& connection) {
  system_->setValue(connection.system);
  program_->setValue(connection.program);
  controlPath_->setValue(connection.controlPath);
  dataPath_->setValue(connection.dataPath);
  direction_->setValue(connection.direction);
  start_->setValue(connection.start);
  customer_->setValue(connection.places.customer);
  measurement_->setValue(connection.places.measurement);
  fitting_->setValue(connection.places.fitting);
}

bool InterfacePanel::isChanged() const {
  const bool loginChanged = login_ && (login_->user->value().toText() != oSettings.KombiUserName ||
                                       login_->password->value().toText() != oSettings.KombiPassword);
  return loginChanged || shown() != stored_;
}

void InterfacePanel::save() {
  for (Input* input : inputsIn(*this)) {
    // The first input whose commit fails ends the method before any setting is stored.
    if (!input->commit()) return;
  }
  saveConnection(kind_, shown());
  if (login_) {
    // A password that this installation's key cannot open shows as empty; it is kept until another is typed.
    const QString user = login_->user->value().toText().trimmed();
    const QString password = login_->password->value().toText();
    if (user != oSettings.KombiUserName) oSettings.store(&Settings::KombiUserName, user);
    if (password != oSettings.KombiPassword) oSettings.store(&Settings::KombiPassword, password);
  }
  // Reading back makes both the comparison and the inputs start from what the settings now hold.
  stored_ = DeviceConnection::of(kind_);
  show(stored_);
}

}  // namespace devices
