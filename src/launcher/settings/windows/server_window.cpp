/*
 * Lets the user point the program at a PostgreSQL server or back at the database in the data
 * folder. The boxes are filled from a ServerLogin, either that of the settings or the one stored
 * under the chosen identifier, and tryLogin reads them back into one. The test button and the
 * accept button both go through tryLogin, which opens the server with the typed values, so a login
 * is activated only after such an opening has worked. A Refusal thrown on the way ends the step
 * before anything is activated.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "frame/contracts/settings.h"
#include "frame/form.h"
#include "launcher/settings/rules/server_logins.h"

namespace launcher {
namespace {

/// Chooses where the shop's data lie. Nothing is taken with which the program could not start again.
class ServerWindow : public Dialog<bool> {
 public:
  ServerWindow() : Dialog({.name = "wSqlData", .caption = "SQL - Einstellungen"}) {
    // A stored identifier that is no longer offered is not preselected. The handler is attached
    // only after the preset, and the login of the settings is shown last, so the window starts
    // with the values in force.
    if (serverIdentifiers().contains(oSettings.ServerIdentifyer)) identifier_->withValue(oSettings.ServerIdentifyer);
    identifier_->onChange([this] { showLogin(storedServerLogin(identifier_->value().toText())); });
    showLogin(serverLoginOfSettings());
    // tryLogin throws when the opening fails, so the message is reached only after a working one.
    // The login it returns is not needed here.
    Button* test = ui::button("cmdTesten", "Verbindung testen", [this] {
      tryLogin();
      inform("Die Verbindung zum Server funktioniert.");
    });
    QWidget* server = ui::group("PostgreSQL-Server", ui::fields({{"Kennung", identifier_},
                                                                 {"Server / Port", ui::row({host_, port_})},
                                                                 {"Datenbank", database_},
                                                                 {"Benutzer", user_},
                                                                 {"Kennwort", password_},
                                                                 {"ODBC-Treiber", provider_},
                                                                 {"Server prüfen", check_},
                                                                 {"", test->withIcon("plug")}}));
    // The test button belongs to this group as well, so it follows the checkbox together with the
    // fields.
    ui::enabledWhen(server, [this] { return useServer_->isChecked(); });
    setContent(ui::column(
        {useServer_, server,
         ui::label("Die Werte gelten an allen Arbeitsplätzen ab dem nächsten Programmstart.", Label::Look::Note)}));
    setbuttons(
        {{Cmd::Okay, "übernehmen", "Anmeldung prüfen und übernehmen", [this] { take(); }}, {Cmd::Back, "abbrechen"}});
  }

 private:
  static TextBox* box(const QString& name) { return ui::textInput(name)->chars(30); }

  // Overwrites every login box, so values typed by hand are gone once another identifier is
  // picked. The root certificate has no box; tryLogin takes it from serverRootCertificate().
  void showLogin(const ServerLogin& login) {
    host_->setValue(login.host);
    port_->setValue(login.port);
    database_->setValue(login.database);
    user_->setValue(login.user);
    password_->setValue(login.password);
    provider_->setValue(login.provider);
    check_->setValue(serverCheckName(login.check));
  }

  ServerLogin tryLogin() const {
    // The password is taken exactly as typed, since a blank may belong to it, while the other
    // texts are trimmed. A check name that is not recognised counts as Certificate, never as None.
    const ServerLogin login{.host = host_->text().trimmed(),
                            .port = int(port_->value().toInt()),
                            .database = database_->text().trimmed(),
                            .user = user_->text().trimmed(),
                            .password = password_->text(),
                            .provider = provider_->text().trimmed(),
                            .check = serverCheckNamed(check_->value().toText()).value_or(ServerCheck::Certificate),
                            .rootCertificate = serverRootCertificate()};
    // Port, password and driver are not demanded here; the driver's box itself says that empty
    // means the built-in one.
    if (login.host.isEmpty() || login.database.isEmpty() || login.user.isEmpty()) {
      throw Refusal("Bitte Server, Datenbank und Benutzer eingeben.");
    }
    // What openServer returns is dropped: the call matters only for whether it throws.
    tryOpening([&] { Database::openServer(login, Create::No, shopDatabaseOptions()); });
    return login;
  }

  /// A try that fails is an answer, not an incident for the error log.
  static void tryOpening(const std::function<void()>& openDatabase) {
    try {
      openDatabase();
    } catch (const DataError& error) {
      // Only a DataError becomes a Refusal, with its message kept; other exceptions pass through
      // unchanged.
      throw Refusal(error.message());
    }
  }

  // The order matters: first try the place, then ask, then activate. If only the password changes
  // and the data stay on the server, the login is tried but no question is asked.
  void take() {
    const bool useServer = useServer_->isChecked();
    const ServerLogin login = useServer ? tryLogin() : ServerLogin();
    if (useServer != oSettings.UsePostGreSql) {
      // Going back to the folder is tried too, by opening the container there. tryLogin has
      // already done the same for the way to the server.
      if (!useServer)
        tryOpening([] { Database::openContainer(folders().gcDatabase, Create::No, shopDatabaseOptions()); });
      const QString question =
          "Die bisherigen Daten werden dabei nicht übertragen: das Programm arbeitet danach mit dem Stand, der %1 "
          "liegt.\nWirklich umstellen?";
      // Without consent the method ends before finish, so the window stays open with its entries
      // and nothing is switched.
      if (!confirm(question.arg(useServer ? "am Server" : "im Datenordner"), YOL_LOC, Answer::No)) return;
    }
    if (useServer) {
      activateServerLogin(identifier_->value().toText(), login);
    } else {
      deactivateServer();
    }
    finish(true);
  }

  // These controls exist before the constructor's body runs, which is why it can fill and arrange
  // them. The checkbox starts with the setting that take() later compares it with.
  CheckBox* useServer_ =
      ui::checkInput("chkServer", "Die Daten liegen auf einem PostgreSQL-Server", oSettings.UsePostGreSql);
  ComboBox* identifier_ = ui::comboInput("comboKennung", textChoices(serverIdentifiers()));
  TextBox* host_ = box("txtServer");
  TextBox* port_ = ui::numberInput("txtPort", 5, 0);
  TextBox* database_ = box("txtDatenbank");
  TextBox* user_ = box("txtBenutzer");
  TextBox* password_ = box("txtKennwort")->masked();
  TextBox* provider_ = box("txtTreiber")->hint("leer: eingebauter Treiber");
  /// What each protects the README says.
  ComboBox* check_ = ui::comboInput("comboPruefung",
                                    {{serverCheckName(ServerCheck::Certificate), "Zertifikat (server-root.crt)"},
                                     {serverCheckName(ServerCheck::ChannelBinding), "Kennwort an Verbindung gebunden"},
                                     {serverCheckName(ServerCheck::None), "nicht prüfen (unsicher)"}});
};

}  // namespace

REGISTER_WINDOW(ServerWindow, windows::sqldata);

}  // namespace launcher
