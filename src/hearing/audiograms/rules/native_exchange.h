#pragma once

#include <functional>

#include "data/session.h"
#include "hearing/audiograms/rules/native_file.h"

// The hand-over of a client to the ZIZO daemon and the taking back of what ZIZO recorded, through native files in the
// daemon's folder and the key "ClientID" of its "ZizoDaemon.ini".

namespace hearing {

struct NativeExchange {
  /// The daemon's folder and the workstation's own, both real paths.
  QString exportPath;
  QString clientPath;
  qint64 clientid = 0;
  /// Selects the range of the ids of new sessions and actions.
  int filiale = 1;
};

/// Appends one line to the info window.
using ExchangeLog = std::function<void(const QString& line)>;

/// The file of the client with its sessions and actions. Refuses when the shop has no client row for the id.
QByteArray exportClientFile(const Session& session, qint64 clientid);

struct ImportResult {
  int sessions = 0;
  int actions = 0;
  int users = 0;
};
/// Takes sessions, actions and users of a file into the tables in one transaction. A damaged file changes nothing,
/// and neither does one whose client is no number or, where `handedOver` is given, another client than that.
/// The users document is also left as "user_yol.xml" in the program folder.
ImportResult importClientFile(Session& session, const QByteArray& file, int filiale, qint64 handedOver = 0);

/// The next free id of the branch's range: the range start when it holds none yet. Refuses a full range.
qint64 nextSessionId(const Session& session, int filiale);
qint64 nextActionId(const Session& session, int filiale);

/// Deletes the daemon's earlier answers, writes and copies the client's file and hands the client to the daemon.
void startNativeExchange(const Session& session, const NativeExchange& exchange, const ExchangeLog& log);
/// What `daemonClient` answers while its key holds no whole number.
inline constexpr qint64 daemonBusy = -1;
/// The client the daemon still runs, 0 when it is done (its key 0, empty or missing), `daemonBusy` when the key is no
/// number.
qint64 daemonClient(const NativeExchange& exchange);
/// Copies the daemon's answer back and imports it. A failed copy or a damaged file imports nothing and says so.
/// Clears `zizoexit` of the settings either way.
ImportResult finishNativeExchange(Session& session, const NativeExchange& exchange, const ExchangeLog& log);
/// Imports the answer already copied to the workstation's folder, silently, and clears `zizoexit` either way.
ImportResult importNativeAnswer(Session& session, const NativeExchange& exchange);

/// Answers when the daemon has reset its key, or false when it gave up waiting.
using DaemonWait = std::function<bool(const std::function<bool()>& done)>;
/// The whole exchange in one call without an info window: `notice` shows a text until a key or a click. Imports
/// nothing when the daemon does not finish. Leaves `zizoexit` as it is.
ImportResult runUnattendedExchange(Session& session, const NativeExchange& exchange, const ExchangeLog& notice,
                                   const DaemonWait& awaitDaemon);

}  // namespace hearing
