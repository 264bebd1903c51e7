/*
 * Carries out what concerns the program as a whole: ending it, updating it, showing its menu and
 * version, and fetching the report runtime. Ending runs through shutDown, which programupdate also
 * uses, handing it the start of the update program as the last step. The menu's runtime entry and
 * the offer to download share one check for the missing file. The registrations at the end make
 * some of these functions callable by name through runOperation.
 */
#include "launcher/shell/windows/program_actions.h"

#include <QToolButton>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/access/access.h"
#include "frame/application.h"
#include "launcher/shell/windows/places.h"
#include "platform/opener.h"
#include "platform/programs.h"
#include "platform/system.h"

namespace launcher {
namespace {

constexpr char updateProgram[] = "yolupdate.exe";

/// These desks hold work in progress, such as half a receipt, that must not be stored unasked.
bool savesUnasked(const Form& form) {
  static const QStringList exempt{"WHAUPTFORMLAGER", "WHAUPTFORMKK", "WCOMUNIC", "WDESKKALENDER"};
  const QString name = form.objectName().toUpper();
  // Only names beginning with W qualify, in any letter case; a window without an object name is
  // therefore not saved unasked either.
  return name.startsWith('W') && !exempt.contains(name);
}

/// Closing one window may close others, so each is looked at again when its turn comes.
void forOtherWindows(const Form& mainWindow, const std::function<void(Form&)>& visit) {
  // Walks the list backwards over QPointer copies, so a form deleted during an earlier visit reads
  // as null instead of dangling. Each visit is guarded separately, so that a failure in one window
  // does not keep the rest from their turn.
  const std::vector<Form*> open = Form::openForms();
  for (const QPointer<Form>& form : std::vector<QPointer<Form>>(open.rbegin(), open.rend())) {
    if (form && form != &mainWindow && form->isOpen()) guarded([&] { visit(*form); });
  }
}

void openMakersPage(const QString& host, const QString& path = {}) {
  if (isBlank(host)) throw Refusal("Die Website konnte nicht erreicht werden.\nIhre Adresse ist nicht eingestellt.");
  openAddress(host.trimmed() + path);
}

bool requireAdministrator() {
  if (isadmin()) return true;
  warn(
      "Sie benötigen Administratorrechte, um diese Funktion auszuführen.\n"
      "Beenden sie das Programm und führen sie es mit \"als Administrator ausführen\" aus dem Kontextmenü aus.");
  return false;
}

bool lacksRuntime(const QString& version) {
  const QString file = qEnvironmentVariable("CommonProgramFiles") + "\\Yol Shared\\cmLS" + version + ".dll";
  // Only the version that the settings name can be lacking. With "28" set, the question for "25"
  // is answered false whatever files exist, and "28" is decided by whether cmLS28.dll is found.
  if (oSettings.listandlabelversion != version) return false;
  const std::optional<Folder::Entry> runtime = chosenFile(resolvePath(file));
  return !runtime || !runtime->folder.hasFile(runtime->name);
}

void downloadRuntime(const QString& version) {
  openMakersPage(oSettings.DownloadHost, "/intern/install/LL" + version + "Runtimes.exe");
}

MenuEntry desk(const QString& caption, const QString& window, const QString& icon) {
  return {.caption = caption, .action = [window] { showDesk(window); }, .icon = icon};
}

}  // namespace

// Goes through the other windows three times: first saving all that may be saved unasked, then
// closing, then releasing by force whatever is still open, with a warning for each. Saving comes
// first for all windows because closing one may close others. The main window goes last, and
// afterwards is handed to the application's quit.
void shutDown(Context& context, std::function<void()> afterwards) {
  // Set during all the passes and put back on leaving, even by an exception.
  const QScopedValueRollback quitting(oApp.lQuitting, true);
  forOtherWindows(context.window(), [](Form& form) {
    // savesUnasked is asked first, so WriteBuffer() is not even called on an exempt desk; that
    // desk still gets tsclose() in the next pass.
    if (savesUnasked(form) && form.WriteBuffer()) form.tssaveback();
  });
  forOtherWindows(context.window(), [](Form& form) { form.tsclose(); });
  forOtherWindows(context.window(), [](Form& form) {
    warn("Die Änderungen im Fenster \"" + form.windowTitle() + "\" konnten nicht gespeichert werden.");
    form.Release();
  });
  context.window().Release();
  oApp.quit(std::move(afterwards));
}

void programupdate(Context& context) {
  if (!isadmin()) {
    return warn(
        "Beenden Sie das Programm und starten Sie das Programm wie folgt:!\n"
        "Rechte Maustaste auf Startsymbol und 'Als Administrator ausführen' auswählen!\n"
        "Danach sollte ein Update möglich sein");
  }
  const Program update{.file = updateProgram, .folder = programPath()};
  // Checked before the question and before any window closes, so a missing update program does not
  // cost the user the running session.
  if (findProgram(update).isEmpty()) throw Refusal(QString(FILENOTEXIST_LOC) + ' ' + updateProgram);
  if (!confirmOk(
          "Programmupdate!\nSchliessen Sie alle Yol Programme (auch die im Netzwerk)\nund klicken Sie auf 'OK'")) {
    return;
  }
  // Copies the program's description, since the function may run after this one has returned.
  shutDown(context, [update] { startProgram(update); });
}

void tsmenu(Context& context) {
  // Built anew for each opening, so the rights, the runtime check and the settings are current.
  // For users without administrator rights the runtime file is not looked for at all.
  popup({desk("Mitarbeiter", "employee", "people"),
         desk("Ärzte", "doctor", "heart-pulse"),
         desk("Krankenkassen", "kassen", "hospital"),
         desk("Lieferanten", "firmen", "truck"),
         {},
         desk("Dokumentation", "docarchive", "archive"),
         {.caption = "Wiki-Yol", .action = [] { openMakersPage(oSettings.WikiUrl); }, .icon = "book"},
         {},
         {.caption = "Versions Info", .action = tsinfo, .icon = "info-circle"},
         {},
         {"List and Label 25 install...", [] { downloadRuntime("25"); }, isadmin() && lacksRuntime("25")},
         {},
         // The .NET components of the makers' order portals exist only for Windows.
         {".net Dlls installieren...", [] { warn(NOMODULE_LOC); }},
         {.caption = oSettings.ClientToCode, .enabled = false}},
        context.window().contsteuerbutton().button(Cmd::Menu));
}

void tsinfo() { inform("Ihre aktuelle Version lautet: " + QCoreApplication::applicationVersion()); }
void showChangeLog() { openMakersPage(oSettings.ChangeLogHost, "/zelto.php"); }

void offerMissingRuntime() {
  // At most one of the two checks can be true, as each demands its own version in the setting. The
  // version downloaded below is therefore the one found missing.
  if (!lacksRuntime("25") && !lacksRuntime("28")) return;
  if (confirm("Es fehlen wichtige Dateien für den Berichtsgenerator. Ohne diese Dateien ist ein Ausdrucken unmöglich."
              " Wollen Sie diese Dateien downloaden und installieren?")) {
    downloadRuntime(oSettings.listandlabelversion);
  }
}

void setsmbparameters() {
  // requireAdministrator explains its refusal itself, and the right "progeinst" is asked for only
  // after it has passed.
  if (!requireAdministrator() || !granted("progeinst")) return;
  writeRegistryNumbers(R"(SYSTEM\CurrentControlSet\services\LanmanWorkstation\Parameters)",
                       {{"FileInfoCacheLifetime", 0}, {"FileNotFoundCacheLifetime", 0}, {"DirectoryCacheLifetime", 0}});
  warn(
      "Die erforderlichen Einträge wurden registriert.\nUm die Änderungen zu übernehmen starten sie den Computer neu.");
}

REGISTER_OPERATION("tsinfo", [](Context&) { tsinfo(); });
REGISTER_OPERATION("tsmenu", tsmenu);
REGISTER_OPERATION("programupdate", programupdate);
// Wrapped because shutDown has a second parameter, and its default is lost when a function is
// stored as an Operation.
REGISTER_OPERATION("tsclose", [](Context& context) { shutDown(context); });
REGISTER_OPERATION("lsetcolor", [](Context&) {
  // Stores the colour already held in oSettings, then applies the theme of the present branch.
  oSettings.store(&Settings::farbe, oSettings.farbe);
  setTheme(branchColours(oSettings.ShopNumber));
});

}  // namespace launcher
