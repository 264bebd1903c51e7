/*
 * Hands a customer and a spectacle order to i.Com, fetches the finished order back, and writes the
 * customer to an ini file for the mobile module. Each web service step sets named properties on
 * IcomFunctions and then makes the call they are meant for. Results come back as text; checked()
 * turns a recognised failure into an Error, which ends the sequence at that step. The program
 * window is reached through IcomProgram, so icomstart does not depend on how it is found or
 * started.
 */
#include "devices/consultation/rules/icom_link.h"

#include "core/dates.h"
#include "core/error.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "devices/consultation/rules/b2boptic_order.h"
#include "platform/program_windows.h"
#include "platform/programs.h"
#include "platform/waiting.h"

namespace devices {
namespace {

using suppliers::IcomFunctions;

const QString b2bopticVersion = "1.5.1";
// Both raising the window and waiting for it go by this title.
const QString icomWindowTitle = "i.Com - Messen, beraten und bestellen";

class IcomProgramWindow : public IcomProgram {
 public:
  bool showWindow() override { return raiseProgramWindow(icomWindowTitle); }
  void start() override { startProgram({.file = oSettings.KombiSoft.trimmed()}); }
  bool awaitWindow(std::chrono::seconds timeout) override {
    // Looks every 250 milliseconds; with the 30 seconds from showProgram that is about 120 looks
    // at most.
    return waitUntil([] { return programWindow(icomWindowTitle) != 0; }, timeout, std::chrono::milliseconds(250));
  }
};

/// Throws the link's message for a failed call.
QString checked(IcomFunctions& icom, const QString& result) {
  // Hands a good result straight back, so calls can be wrapped in place. When the link has no
  // message for the code, the code itself goes into the Error.
  if (const auto code = failureCode(result)) {
    const QString message = icom.geterrormessage(*code).trimmed();
    throw Error(message.isEmpty() ? "i.Com meldet den Fehler " + *code + "." : message);
  }
  return result;
}

// Must come before the first call of each operation.
void connect(IcomFunctions& icom, const IcomLogin& login) {
  icom.set("User", login.user);
  icom.set("Password", login.password);
  icom.set("languagecode", "en-US");
  icom.setwebservice(login.address);
}

QString customerNumber(const Row<Stamm>& customer) { return QString::number(customer[Stamm::kd_nr]); }

void setPatient(IcomFunctions& icom, const Row<Stamm>& customer) {
  const auto text = [&](Field<Stamm, QString> field) { return customer[field].trimmed(); };
  const QDate birth = customer[Stamm::gebdat];
  const std::pair<QString, QString> properties[] = {
      {"Title", text(Stamm::anrede)},
      {"firstname", text(Stamm::vorname)},
      {"middlename", ""},
      {"lastname", text(Stamm::name)},
      {"dateofbirth", birth.isValid() ? birth.toString("yyyy-MM-dd") : QString()},
      {"gender", customer[Stamm::gesch] == 1 ? "MALE" : "FEMALE"},
      {"Street", text(Stamm::strasse)},
      {"zip", text(Stamm::plz)},
      {"city", text(Stamm::ort)},
      {"state", ""},
      {"phone", text(Stamm::telefon)},
      {"mobile", text(Stamm::telefon1)},
      {"fax", text(Stamm::telefon3)},
      {"email", text(Stamm::telefon4)},
      {"externalpatientid", customerNumber(customer)}};
  // Empty values are set too, not left out.
  for (const auto& [name, value] : properties) icom.set(name, value);
}

void setOrder(IcomFunctions& icom, const Row<Stamm>& customer, qint64 lf_nr) {
  icom.set("b2boptic", "");
  icom.set("b2bopticlensdescription", "");
  icom.set("b2bopticlensdescriptionversion", b2bopticVersion);
  icom.set("b2bopticversion", b2bopticVersion);
  // This number is the key of the exchange: icomreaddata asks for the order with the same lf_nr.
  // The customer number below matches the one from setPatient and ties the order to that patient.
  icom.set("externalorderid", QString::number(lf_nr));
  icom.set("externalpatientid", customerNumber(customer));
  icom.set("resetstatusto", "0");
}

void showProgram(IcomProgram& program) {
  // A window that is already there is reused and no second program is started.
  if (program.showWindow()) return;
  program.start();
  // Waiting only establishes that the window exists, so it still has to be brought to the front
  // afterwards.
  if (!program.awaitWindow(std::chrono::seconds(30)) || !program.showWindow())
    throw Error("GUI kann nicht gestartet werden");
}

}  // namespace

IcomLogin icomLogin() {
  // The address is trimmed; user and password are passed on exactly as stored.
  return {
      .address = oSettings.KombiUrl.trimmed(), .user = oSettings.KombiUserName, .password = oSettings.KombiPassword};
}

std::unique_ptr<IcomProgram> icomProgram() { return std::make_unique<IcomProgramWindow>(); }

std::optional<QString> failureCode(const QString& result) {
  // Tested first, so that an order whose own texts happen to read like an error is not taken for a
  // failed call.
  if (isB2bopticDocument(result)) return std::nullopt;
  return IcomFunctions::errorCode(result);
}

void icomstart(IcomFunctions& icom, const IcomLogin& login, const Row<Stamm>& customer, qint64 lf_nr,
               IcomProgram& program) {
  connect(icom, login);
  // Serves as a probe: when the link does not answer properly, the sequence stops before customer
  // data is set.
  checked(icom, icom.getversion());
  setPatient(icom, customer);
  checked(icom, icom.setpatient());
  setOrder(icom, customer, lf_nr);
  checked(icom, icom.setorder());
  showProgram(program);
  // Names the workstation and its session, for example "PC7/Console". It must be set before
  // activateclient, which comes last because the program has to be running by then.
  icom.set("computername", qEnvironmentVariable("COMPUTERNAME") + "/" + qEnvironmentVariable("SESSIONNAME"));
  checked(icom, icom.activateclient());
}

QString icomreaddata(IcomFunctions& icom, const IcomLogin& login, qint64 lf_nr) {
  connect(icom, login);
  icom.set("b2bopticlensdescriptionversion", b2bopticVersion);
  icom.set("b2bopticversion", b2bopticVersion);
  icom.set("externalorderid", QString::number(lf_nr));
  // Left blank, so the external number is what identifies the order.
  icom.set("internalorderid", "");
  checked(icom, icom.getversion());
  return checked(icom, icom.getorder());
}

void writeIcomMobile(const QString& storedFolder, const Row<Stamm>& customer) {
  const QString folder = resolveFolder(storedFolder);
  // A blank setting is refused on its own, whatever folder resolveFolder would make of it.
  if (storedFolder.trimmed().isEmpty() || !chosenFolder(folder).has_value())
    throw Refusal("Pfad der ini-Datei nicht vorhanden: " + storedFolder);
  const QDate birth = customer[Stamm::gebdat];
  const IniFile file(*chosenFile(pathWithin(folder, "einstellungen.ini"), true));
  file.write("iComMobile", {{"Value_Patient", customerNumber(customer)},
                            {"Family", customer[Stamm::name].trimmed()},
                            {"Given", customer[Stamm::vorname].trimmed()},
                            {"DateOfBirth", birth.isValid() ? formatDate(birth) : QString()},
                            {"ToDoStatus", "1"}});
}

}  // namespace devices
