#pragma once

#include <QString>

namespace messaging {

/// What the workstation can do about its connection.
class ConnectionBackend {
 public:
  virtual ~ConnectionBackend() = default;
  virtual bool isOnline() = 0;
  /// 18 never dial, 81 dial when there is no network, 82 always dial; any other value leaves the choice as it was.
  virtual int mode() = 0;
  /// True when the connection stands afterwards.
  virtual bool dial() = 0;
  virtual void hangUp() = 0;
};

/// The workstation's network, with the dial mode and the commands of its settings. Servers on this machine count as
/// reachable.
ConnectionBackend& systemConnection();

/// Makes sure that the workstation is online before the program talks to a server, and hangs up what it dialled.
class DialUp {
 public:
  explicit DialUp(ConnectionBackend& backend = systemConnection()) : backend_(backend) {}

  void CheckConnection();
  /// 0 when online afterwards, -1 when not.
  int Dial();
  void HangUp();

  int connectionstate = 0;  // 1 after a Dial that ended online
  int nConnenctionState = 0;  // the state found before dialling
  bool lMakeConnection = false;

 private:
  ConnectionBackend& backend_;
};

/// The workstation's line for a run of sends (`messaging::SendRun`): taken at the first send that needs it, held for
/// the rest, and hung up as the run ends where it was dialled while the workstation was offline.
class HeldLine {
 public:
  explicit HeldLine(ConnectionBackend& backend = systemConnection()) : line_(backend) {}
  ~HeldLine();
  HeldLine(const HeldLine&) = delete;
  HeldLine& operator=(const HeldLine&) = delete;

  /// Whether the line stands: dialled now where it was not taken yet, or where an earlier try could not take it.
  bool take();

 private:
  DialUp line_;
  bool online_ = false;
};

}  // namespace messaging
