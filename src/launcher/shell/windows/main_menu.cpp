/*
 * Carries out menu rows read from a table. A row is reached by its key or handed over directly,
 * passes the check of its own right, and is then dispatched by its type to a window, a program, a
 * registered operation or the first row of its group. Windows that are already open are brought to
 * the front instead of being opened twice, after a fresh check of rights where one applies. The
 * stock page number is shared through the main window and must be set before that check.
 */
#include "launcher/shell/windows/main_menu.h"

#include "core/clock.h"
#include "core/setting_keys.h"
#include "core/text.h"
#include "data/database.h"
#include "frame/access/access.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/money.h"
#include "frame/contracts/stock.h"
#include "frame/dialogs/prompts.h"
#include "launcher/shell/windows/places.h"
#include "launcher/shell/windows/window_call.h"
#include "platform/program_windows.h"
#include "platform/programs.h"

namespace launcher {
namespace {

constexpr QStringView cashRegister = u"dIzaraZiDuviz";
constexpr QStringView stockDesk = u"wHauptFormLager";
constexpr QStringView insurerDesk = u"wHauptFormKK";

/// With the extended planner switched on, the shop's tables decide which of the two appointment desks opens.
QString calendarDesk(const QString& named, const Session& session) {
  const QString plain = "deskkalender";
  const QString extended = "deskkalender_plus_month";
  // Setting 1 with the table teiltermin gives the extended desk for either name; setting 2, or 1
  // without the table, gives the plain one. Other names pass through unchanged.
  if ((named != plain && named != extended) || oSettings.kalenderplus <= 0) return named;
  if (oSettings.kalenderplus == 1 && session.database().hasTable("teiltermin")) return extended;
  waitwindow("starte V1", Wait::Nowait);
  return plain;
}

/// An invoice that was begun at the cash register must be finished before the register goes on.
bool showUnfinishedInvoice() {
  Form* invoice = findWindow("WVORLAGENNAVNEW");
  if (!invoice) return false;
  warn(
      "Sie haben die PC-Kassa bereits gestartet\nIn dieser haben Sie begonnen eine Rechnung zu erstellen\n"
      "Schließen Sie den Vorgang <Rechnung erstellen> ab!\nDanach können Sie wie gewohnt kassieren");
  invoice->bringToFront();
  return true;
}

/// Two desks that ask for a right when they open ask again on return: someone else may be at the keyboard by now.
bool mayReturnTo(Form& desk, int stockPage) {
  if (auto* stock = dynamic_cast<StockDesk*>(&desk)) {
    const auto kind = StockKind(stockPage);
    // If the desk already shows the wanted kind, the right for that page is asked here; otherwise
    // the switch to the other kind decides by its result.
    return kind == stock->flstartlager() ? granted(oSettings.oLager.aPwKurz(stockPage)) : stock->showStock(kind);
  }
  return !sameText(desk.objectName(), insurerDesk) || granted("krkasse");
}

Program programOf(const Row<Launchernew>& entry) {
  QString command = entry[Launchernew::file].trimmed();
  if (entry[Launchernew::type] == "V") {
    if (const SettingKey* setting = findSetting(command)) command = setting->text().trimmed();
  }
  const Program whole{.file = command, .folder = entry[Launchernew::path].trimmed()};
  // The whole text is tried as a file first, so a path with blanks is not torn apart. Only when
  // that finds nothing is it split: "tool.exe /a" becomes the file "tool.exe" with the parameter
  // "/a".
  if (command.isEmpty() || !findProgram(whole).isEmpty()) return whole;
  const QStringList words = splitParameters(command);
  return {words.value(0), words.mid(1), whole.folder};
}

void showProgram(const Row<Launchernew>& entry) {
  const Program program = programOf(entry);
  if (program.file.isEmpty() || findProgram(program).isEmpty()) return warn(NOMODULE_LOC);
  // A program is started only if no window with the entry's caption could be raised, which avoids
  // a second instance.
  if (!raiseProgramWindow(entry[Launchernew::wincaption].trimmed())) startProgram(program);
}

void reprintClosing(Context&) {
  const auto days = datvonbis({today(), today()});
  // No result from the dialog ends the operation quietly, while an unusable range is refused with
  // a message.
  if (!days) return;
  if (!days->from.isValid() || days->to < days->from) throw Refusal(DATENO_LOC);
  DoForm(windows::losung, {.nachdruck = days});
}

}  // namespace

REGISTER_OPERATION("losungnachdruck", reprintClosing);

// The rows are read once, here; later changes to the table do not reach this object.
MainMenu::MainMenu(Context& context, MainWindow& window)
    : context_(context), window_(window), entries_(context.session().rows<Launchernew>().all()) {}

// Trailing blanks of the key are dropped before comparing. True means that the entry exists, not
// that it ran: a refused right or a missing program still gives true.
bool MainMenu::openprog(const QString& key) {
  const auto found = std::ranges::find_if(
      entries_, [&](const auto& entry) { return entry[Launchernew::key] == withoutTrailingBlanks(key); });
  if (found == entries_.end()) return false;
  doorrun(*found);
  return true;
}

void MainMenu::doorrun(const Row<Launchernew>& entry) {
  // The shop may guard any row, be it one that leads to a window with a right of its own.
  std::optional<GrantedWithin> passed;
  if (const QString right = entry[Launchernew::pwkurz].trimmed(); !right.isEmpty()) {
    const auto passer = askAccess({right});
    if (!passer) return;
    // The grant is held until this method returns, so it spans everything the entry sets off,
    // including the first member of a group.
    passed.emplace(right, *passer);
  }
  const QString type = entry[Launchernew::type];
  if (type.isEmpty()) {
    runFirstMember(entry);
  } else if (type == "F") {
    showWindow(entry);
  } else if (type == "V" || type == "R") {
    showProgram(entry);
  } else if (type == "M") {
    if (!runOperation(entry[Launchernew::file], context_)) warn(NOMODULE_LOC);
  } else if (type == "P") {
    waitwindow("Stammdaten ist noch nicht eingepflegt!", Wait::Nowait);
  }
}

void MainMenu::runFirstMember(const Row<Launchernew>& group) {
  // Takes the first loaded row with a higher record number and runs it only if it belongs to the
  // group. With the group at record 10 and its member at 11, row 11 runs; if 11 has another
  // parent, nothing happens. A member with a right of its own is checked again in doorrun.
  const auto next = std::ranges::find_if(entries_, [&](const auto& entry) { return entry.recno() > group.recno(); });
  if (next != entries_.end() && (*next)[Launchernew::parent] == group[Launchernew::key]) doorrun(*next);
}

void MainMenu::showWindow(const Row<Launchernew>& entry) {
  WindowCall call = WindowCall::parse(entry[Launchernew::file]);
  call.name = calendarDesk(call.name, context_.session());
  const QString ownName = entry[Launchernew::wincaption].trimmed();
  if (sameText(ownName, cashRegister) && showUnfinishedInvoice()) return;
  if (sameText(ownName, stockDesk)) window_.nlagerpage = call.number(0, 1);
  // The desktop takes over the customer whom the main window has chosen, as it takes over its search's choice.
  if (call.name == windows::desktop.name && context_.customer() != 0) {
    showOnDesktop(context_.customer());
    return;
  }

  Form* open = findWindow(call.name);
  // The window may be known under the called name or under the entry's caption, so both are tried
  // before a new one is opened.
  if (!open && !ownName.isEmpty()) open = findWindow(ownName);
  if (!open) {
    // The register's defaults are loaded just before a new one opens; one that is already open
    // keeps its present settings.
    if (sameText(ownName, cashRegister)) oSettings.DefaultsPCKassa();
    openWindow(call.name, call.arguments());
    return;
  }
  if (mayReturnTo(*open, window_.nlagerpage)) open->bringToFront();
}

}  // namespace launcher
