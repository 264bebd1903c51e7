/*
 * Runs a session in which the shown customer is handed to ZIZO while the desktop is disabled.
 * startZizo() saves first, then takes the ZIZO 4 link or the native exchange; both open the info
 * window through openInfo() and poll through its waitFor() until the other side is done. What must
 * outlast a single call lies in ZizoState, a child of the desktop window. zizobeenden() undoes the
 * session and may be called when parts of it were never set up.
 */
#include "desktop/commands/windows/zizo_session.h"
#include "desktop/customer/rules/zizo_client.h"

#include "core/error.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "desktop/orders/windows/audiogram_block.h"
#include "frame/message_box.h"
#include "frame/zizo_session.h"
#include "hearing/audiograms/rules/native_exchange.h"
#include "hearing/audiograms/rules/zizo4_link.h"
#include "hearing/audiograms/windows/zizo_info_window.h"
#include "platform/waiting.h"

namespace desktop {
namespace {

using hearing::ZizoInfoWindow;

constexpr char running[] = "Zizo Anwendung ist aktiv...";

/// What the desktop holds of the session; a child of the desktop window.
class ZizoState : public QObject {
 public:
  explicit ZizoState(QObject* parent) : QObject(parent) { setObjectName(name); }
  /// A desktop that closes during a session takes the session's window and the journal's check with it.
  ~ZizoState() override {
    // The callbacks in zizoInfo() and info->closed refer to the desktop, so they are emptied
    // before the window is released; otherwise they could call into a desktop that is being
    // destroyed.
    zizoInfo() = {};
    if (ozizoinfo) {
      ozizoinfo->closed = {};
      ozizoinfo->Release();
    }
  }
  static constexpr char name[] = "zizoState";

  // Becomes null by itself when the window is deleted elsewhere.
  QPointer<ZizoInfoWindow> ozizoinfo;
  std::optional<hearing::Zizo4Control> Zizo4Control;
  // True from waitmode(desk, true) until the wait ends; this is what zizoRuns() reports, not
  // whether the info window is open.
  bool waiting = false;
};

// Creates the state on first use, so callers always get one. The desktop window owns it as its
// parent.
ZizoState& stateOf(const Desktop& desk) {
  // Found by its name: without a meta object of its own, it cannot be found by its class.
  if (auto* state = desk.window.findChild<QObject*>(ZizoState::name, Qt::FindDirectChildrenOnly))
    return *static_cast<ZizoState*>(state);
  return *new ZizoState(&desk.window);
}

/// The desktop waits for ZIZO: it takes no input, and the status line says why.
void waitmode(Desktop& desk, bool on) {
  stateOf(desk).waiting = on;
  desk.attention = on ? running : QString();
  desk.window.setEnabled(!on);
  desk.window.RefreshForm();
}

QString customerText(const Desktop& desk) {
  return desk.stamm[Stamm::name].trimmed() + " " + desk.stamm[Stamm::vorname].trimmed() + " " +
         desk.stamm[Stamm::titel].trimmed() + " " + desk.stamm[Stamm::gebdat].toString("dd.MM.yyyy");
}

hearing::NativeExchange nativeExchange(const Desktop& desk) {
  return {.exportPath = resolveFolder(oSettings.exportpath),
          .clientPath = folders().gcLocalIniDir,
          .clientid = desk.kd_nr(),
          .filiale = oSettings.ShopNumber};
}

ZizoInfoWindow* openInfo(Desktop& desk, bool first) {
  Form* form = DoForm(windows::zizoinfo4, {customerText(desk), desk.kd_nr(), first});
  auto* info = dynamic_cast<ZizoInfoWindow*>(form);
  if (!info) throw Error("Das ZIZO-Infofenster ist nicht vorhanden.");
  stateOf(desk).ozizoinfo = info;
  info->closed = [&desk] { zizobeenden(desk); };
  // The journal's exit ends the session only when daemonClient() reports 0, the same sign for
  // which the native exchange waits.
  zizoInfo().exit = [&desk] {
    if (hearing::daemonClient(nativeExchange(desk)) == 0) zizobeenden(desk);
  };
  // The guarded pointer makes a late call harmless after the window is gone. A journal with its
  // right edge at 800 and its top at 100 puts the window at 820, 125.
  zizoInfo().follow = [info = QPointer(info)](const QRect& journal) {
    if (info) info->move(journal.right() + 20, journal.top() + 25);
  };
  return info;
}

hearing::Zizo4Patient patientOf(const Desktop& desk) {
  const auto& s = desk.stamm;
  return {.kd_nr = desk.kd_nr(),
          .vorname = s[Stamm::vorname],
          .name = s[Stamm::name],
          .gesch = int(s[Stamm::gesch]),
          .gebdat = s[Stamm::gebdat],
          .vers_nr = s[Stamm::vers_nr],
          .strasse = s[Stamm::strasse],
          .plz = s[Stamm::plz],
          .ort = s[Stamm::ort],
          .telefon = s[Stamm::telefon],
          .telefon1 = s[Stamm::telefon1],
          .telefon2 = s[Stamm::telefon2],
          .telefon4 = s[Stamm::telefon4]};
}

/// The native exchange: hands the client over, then waits without blocking until the daemon has reset its key.
void startNativeExchange(Desktop& desk) {
  // Taken once and copied into both callbacks below, so that polling and finishing use the
  // customer of the start.
  const hearing::NativeExchange exchange = nativeExchange(desk);
  ZizoInfoWindow* info = openInfo(desk, true);
  info->setText("Zizo wird gestartet,...");
  info->showButtons(false, false);
  try {
    addclientcontrol(desk.session, desk.stamm.row());
    hearing::startNativeExchange(desk.session, exchange, [info](const QString& line) { info->appendLine(line); });
  } catch (const Error&) {
    // Closes the info window and drops the callbacks before the error goes on to the caller. The
    // desktop is not yet waiting here, so nothing is read anew.
    zizobeenden(desk);
    throw;
  }
  info->showButtons(true, true);
  waitmode(desk, true);
  info->waitFor(
      [exchange, info] {
        info->append(".");
        return hearing::daemonClient(exchange) == 0;
      },
      [&desk, exchange, info = QPointer(info)](bool completed) {
        // The window may have been released by zizobeenden() in the meantime; then the session is
        // over and nothing is taken over.
        if (!info) return;
        info->showButtons(false, false);
        for (const QString& line : {QString(" "), QString("ZIZO wird beendet"), QString(" ")}) info->appendLine(line);
        if (!completed) {
          info->appendLine("Das Warten auf ZIZO wurde beendet, es wird nichts übernommen.");
          return;
        }
        guarded([&] {
          hearing::finishNativeExchange(desk.session, exchange, [&info](const QString& line) {
            if (info) info->appendLine(line);
          });
        });
        waitmode(desk, false);
        // Comes after the exchange has finished, so that the desktop reads the new data. The info
        // window is not closed here and keeps its lines.
        desk.navigation.refreshform();
      },
      500);
}

// A missing or empty key counts as no; spaces around the 1 do not matter.
bool statusSays(const hearing::Zizo4Control& control, const char* key) {
  return control.statusFile().value(hearing::zizo4Section, key).trimmed().toUpper() == "1";
}

}  // namespace

bool offersZizo() { return oSettings.Zizo40 == 1 || oSettings.Zizo30 == 1; }

bool zizoRuns(const Desktop& desk) { return stateOf(desk).waiting; }

void startZizo(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  // ZIZO 4 wins when both settings are 1.
  if (oSettings.Zizo40 == 1)
    zizo40show(desk, true);
  else if (oSettings.Zizo30 == 1)
    startNativeExchange(desk);
}

void zizo40init(Desktop& desk) {
  ZizoState& state = stateOf(desk);
  // A link once made is kept, so references to it elsewhere in this code stay valid as long as the
  // state lives.
  if (oSettings.Zizo40 != 1 || state.Zizo4Control) return;
  state.Zizo4Control = hearing::Zizo4Control::fromSettings();
  // The source holds its own copy of the control and does not depend on the life of ZizoState.
  audiogramSource() = [control = *state.Zizo4Control](qint64 kd_nr) { return control.ODBCGetPatientData(kd_nr); };
}

// Needs the setting Zizo40 to be 1, because otherwise zizo40init() makes no link and there is no
// control to use.
void zizo40show(Desktop& desk, bool visible) {
  zizo40init(desk);
  const hearing::Zizo4Control& control = *stateOf(desk).Zizo4Control;
  ZizoInfoWindow* info = openInfo(desk, true);
  // The keys are reset before the hand-over, so that the ZIZO side's answer cannot be erased.
  const IniFile status = control.statusFile();
  status.write(hearing::zizo4Section, "IsAlive", "0");
  status.write(hearing::zizo4Section, "finished", "0");
  try {
    control.ODBCSetPatientId(patientOf(desk), 1, visible);
  } catch (const Error&) {
    zizobeenden(desk);
    throw;
  }
  // Looks about every 100 ms and gives up after one second.
  const bool alive = waitUntil([&control] { return statusSays(control, "IsAlive"); }, std::chrono::milliseconds(1000),
                               std::chrono::milliseconds(100));
  // Set before both branches, so that zizobeenden() finds a waiting desktop and reads the data
  // anew whether or not ZIZO answered.
  waitmode(desk, true);
  if (alive) {
    info->setText("Zizo wurde gestartet");
    // The callback ignores how the wait ended: the session is closed in either case.
    info->waitFor([&control] { return statusSays(control, "finished"); }, [&desk](bool) { zizobeenden(desk); }, 500);
    return;
  }
  info->bringToFront();
  info->showButtons(true, false);
  for (const QString& line : {QString("Zizostart wurde unterbrochen!"), QString("Starten Sie zuvor Ihren Zizodaemon"),
                              QString("Zizodaemon wird beim Neustart Ihres PC's automatisch gestartet")})
    info->appendLine(line);
  // Holds the lines on the screen until the user goes on, since zizobeenden() closes the window
  // that shows them.
  waitwindow("Weiter mit Taste");
  zizobeenden(desk);
}

void zizobeenden(Desktop& desk) {
  zizoInfo() = {};
  ZizoState& state = stateOf(desk);
  if (ZizoInfoWindow* info = state.ozizoinfo) {
    // Emptied first because closed calls zizobeenden() again; the pointer is cleared before
    // Release() for the same reason.
    info->closed = {};
    state.ozizoinfo = nullptr;
    info->Release();
  }
  // The old value must be taken before waitmode() overwrites it. A second call, or one after a
  // failed hand-over, finds false and skips the refresh.
  const bool wasWaiting = std::exchange(state.waiting, false);
  waitmode(desk, false);
  desk.window.bringToFront();
  if (wasWaiting) desk.navigation.refreshform();
}

// The link is made once the desktop is there, so that the hearing-aid page reads the ZIZO 4 measurements.
DESKTOP_PANEL(Place::StatusLine, 99, [](Desktop& desk) -> QWidget* {
  zizo40init(desk);
  return nullptr;
});

}  // namespace desktop
