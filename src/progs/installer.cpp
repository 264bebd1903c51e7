// yolinstall: makes and maintains an installation from the command line.

#include "data/installation/installer.h"

#include "core/start_folders.h"
#include "platform/console.h"
#include "platform/system.h"

namespace {

// The commands listed here are the ones that `run` knows. A new branch there needs its line here
// too, since the refusal of an unknown command sends the user to --help.
constexpr const char* description = R"(Richtet Yol Zelto ein. Vorhandene Daten werden nie überschrieben.

Befehle:
  install          Geschäft und Arbeitsplatz anlegen oder ergänzen
  update           ergänzt, was eine neue Version bringt; legt weder Geschäft noch Arbeitsplatz an
  workstation      einen Arbeitsplatz hinzufügen; mit --move einen aus einer anderen Installation des Geschäfts
  branch           die Installation einer Filiale neben der ersten anlegen, auf denselben Daten; mit --of, --branch
                   und --workstation, ihrer ersten Kassa
  master-password  das Masterpasswort setzen; ein leeres entfernt es
  to-server        die Daten auf einen PostgreSQL-Server kopieren und dort weiterarbeiten; der Server weist sich
                   mit einem Zertifikat aus, das --server-root unterschrieben hat (oder --channel-binding)

Passwörter werden von der Standardeingabe gelesen.)";

// An option that is given but empty is refused like a missing one, since the parser returns an
// empty value for both. This works for options without a default; one with a default, such as
// --workstation, would pass without having been given.
QString required(const QCommandLineParser& arguments, const QString& option) {
  if (arguments.value(option).isEmpty()) throw Refusal(QString("Die Angabe --%1 fehlt.").arg(option));
  return arguments.value(option);
}

/// The server's certificate is checked, unless the options say otherwise.
ServerCheck serverCheck(const QCommandLineParser& arguments) {
  // Each option that is set counts as one, so 0 or 1 is accepted, while --server-root together
  // with --unverified makes 2 and is refused. With none of them, or with --server-root, the
  // certificate check is chosen; `run` passes the file name beside it, empty if it was not given.
  const int chosen = int(arguments.isSet("server-root")) + int(arguments.isSet("channel-binding")) +
                     int(arguments.isSet("unverified"));
  if (chosen > 1) throw Refusal("Bitte nur eine von --server-root, --channel-binding und --unverified angeben.");
  if (arguments.isSet("channel-binding")) return ServerCheck::ChannelBinding;
  if (arguments.isSet("unverified")) return ServerCheck::None;
  return ServerCheck::Certificate;
}

// No input at all is refused, but an empty line is a valid answer and comes back as an empty
// password: that is how the master password is removed.
QString askPassword(const QString& prompt) {
  const auto password = readHiddenLine(prompt);
  if (!password) throw Refusal("Es wurde kein Passwort eingegeben.");
  return *password;
}

// Carries out one command. Options that do not fit it are refused by an exception before the
// installer is called, so that a mistyped call leaves the installation as it was.
void run(const QString& command, Installer& installer, const QCommandLineParser& arguments) {
  if (command == "install" || command == "update") {
    const QString delivery = required(arguments, "delivery");
    // An unknown country is refused before anything is installed; a shop that exists keeps its rates.
    if (arguments.isSet("country") && command == "update")
      throw Refusal(
          "--country gilt nur für ein neues Geschäft: die Steuersätze ändern Sie unter Programmeinstellungen.");
    // `isSet` is false for a default value, so a plain update passes although
    // `value("workstation")` would return this computer's name. The branch command relies on the
    // same difference to insist on a name that was really given.
    if (arguments.isSet("workstation") && command == "update")
      throw Refusal("--workstation gilt nicht für update: Einen Arbeitsplatz legt der Befehl workstation an.");
    if (arguments.isSet("country")) Installer::countryNamed(arguments.value("country"));
    // One call serves both commands; the last argument tells whether what is missing may be
    // created. Country and workstation follow, because they are set in the installation that this
    // call makes or completes.
    const QString done =
        installer.install(delivery, arguments.value("sample"), command == "install" ? Create::Yes : Create::No);
    if (!done.isEmpty()) QTextStream(stdout) << done << Qt::endl;
    if (arguments.isSet("country")) installer.setCountry(arguments.value("country"));
    // An update touches the program's files and what a version brings, never the shop's workstations.
    if (command == "install") installer.addWorkstation(delivery, arguments.value("workstation"));
  } else if (command == "workstation") {
    // --move is a switch without a value. The name comes from --workstation in both cases, or is
    // this computer's name.
    arguments.isSet("move") ? installer.moveWorkstation(required(arguments, "delivery"), arguments.value("workstation"))
                            : installer.addWorkstation(required(arguments, "delivery"), arguments.value("workstation"));
  } else if (command == "branch") {
    // Its first workstation is named, since the computer that sets it up is seldom the branch's register.
    if (!arguments.isSet("workstation"))
      throw Refusal("Die Angabe --workstation fehlt: der Arbeitsplatz, der die erste Kassa der Filiale wird.");
    // `toInt` gives 0 both for "0" and for "abc", and the flag tells them apart. The range check
    // then refuses 0 and negative numbers, which are valid integers but not branch numbers.
    bool isNumber = false;
    const int branch = required(arguments, "branch").toInt(&isNumber);
    if (!isNumber || branch < 1)
      throw Refusal(QString("\"%1\" ist keine Nummer einer Filiale.").arg(arguments.value("branch")));
    // C++ leaves open which argument is evaluated first, so when both --delivery and --of are
    // missing, the refusal may name either.
    const QString drawer = installer.installBranch(required(arguments, "delivery"), required(arguments, "of"), branch,
                                                   arguments.value("workstation"));
    if (!drawer.isEmpty()) QTextStream(stdout) << drawer << Qt::endl;
  } else if (command == "master-password") {
    // Both entries are read before anything is stored. Two empty ones are equal and therefore
    // pass.
    const QString password = askPassword("Neues Masterpasswort: ");
    if (password != askPassword("Wiederholung: ")) throw Refusal("Die beiden Eingaben stimmen nicht überein.");
    installer.setMasterPassword(password);
  } else if (command == "to-server") {
    // The braces are evaluated from the top down before the call, so a missing host or user or
    // contradictory checks are refused before a password is asked for. The password is handed over
    // as a function, which leaves it to the installer when to ask.
    const QString done = installer.moveToServer({.host = required(arguments, "host"),
                                                 .port = arguments.value("port").toInt(),
                                                 .database = arguments.value("database"),
                                                 .user = required(arguments, "user"),
                                                 .provider = arguments.value("provider"),
                                                 .check = serverCheck(arguments),
                                                 .rootCertificate = arguments.value("server-root")},
                                                [] { return askPassword("Passwort des Servers: "); });
    QTextStream(stdout) << done << Qt::endl;
  } else {
    throw Refusal(QString("Den Befehl \"%1\" gibt es nicht; --help nennt alle.").arg(command));
  }
}

}  // namespace

int main(int argc, char** argv) {
  makeForTheShopOnly();
  const QCoreApplication application(argc, argv);
  QCommandLineParser arguments;
  arguments.setApplicationDescription(description);
  arguments.addHelpOption();
  arguments.addPositionalArgument("Befehl", "Einer der Befehle oben.");
  arguments.addPositionalArgument("Verzeichnis", "Enthält Programm-, Daten- und Arbeitsplatzverzeichnisse.");
  // The fourth entry of an option is its default: `value` returns it when the option is absent,
  // while `isSet` stays false. An option without a value name is a mere switch.
  arguments.addOptions(
      {{"delivery", "Die Auslieferung.", "Verzeichnis"},
       {"sample", "Ein Mustergeschäft, das dazukommt.", "Verzeichnis"},
       {"of", "Die erste Installation des Geschäfts, deren Daten die Filiale teilt.", "Verzeichnis"},
       {"branch", "Die Nummer der Filiale, wie unter Stammdaten > Filialen.", "Nummer"},
       {"move", "Der Arbeitsplatz kommt aus einer anderen Installation des Geschäfts."},
       {"country", "Land des Geschäfts (A, D, C oder I) mit seinen Steuersätzen und Vorwahlen.", "Land"},
       {"workstation", "Der Arbeitsplatz; ohne Angabe dieser Rechner.", "Name", workstationName()},
       {"host", "Der Server.", "Name"},
       {"port", "Sein Port; ohne Angabe 5432.", "Nummer", "5432"},
       {"database", "Die Datenbank; ohne Angabe yolzelto.", "Name", "yolzelto"},
       {"user", "Ihr Benutzer.", "Name"},
       {"provider", "Ein ODBC-Treiber; ohne Angabe direkt.", "Name"},
       {"server-root", "Das Stammzertifikat, das das Zertifikat des Servers unterschrieben hat; es wird geprüft.",
        "Datei"},
       {"channel-binding",
        "Statt des Zertifikats: das Kennwort nur an die Verbindung gebunden (scram-sha-256). Die Anmeldung lässt sich "
        "dann nicht gegen den echten Server verwenden; ein falscher Server mit eigenem Zertifikat erhält aber einen "
        "Nachweis, an dem er geratene Kennwörter prüfen kann: nur mit einem langen, zufälligen Kennwort."},
       {"unverified", "Den Server nicht prüfen: wer an seiner Stelle antwortet, erhält das Kennwort."}});
  // Ends the program itself on --help or an unknown option, so the code below sees well-formed
  // options.
  arguments.process(application);
  const QStringList words = arguments.positionalArguments();
  // `showHelp` does not return, so both words exist from here on. Exit code 2 marks a wrong call,
  // as against 1 for a command that failed.
  if (words.size() != 2) arguments.showHelp(2);

  try {
    // Constructed inside the try block, so that an Error from the constructor is reported like one
    // from the command.
    Installer installer(words[1]);
    run(words[0], installer, arguments);
    return 0;
  } catch (const Error& error) {
    QTextStream(stderr) << error.message() << Qt::endl;
    return 1;
  }
}
