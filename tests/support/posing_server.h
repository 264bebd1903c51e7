#pragma once

#include <QProcess>
#include <QTemporaryDir>

/// A stranger on loopback that poses as the shop's PostgreSQL server and asks for the password in plain: without TLS,
/// or over TLS with a certificate that nobody signed. It remembers every password that it is given. Or a server that
/// lets every login in and ends the line at its first statement (`Drop`), counting the lines. `Expired` presents a
/// certificate that `rootCertificate()` signed and that expired on 30 November 2020.
class PosingServer {
 public:
  enum class Mode { Plain, Tls, Expired, Drop };

  explicit PosingServer(Mode mode);
  ~PosingServer();

  int port() const { return port_; }
  QString rootCertificate() const { return folder_.filePath("root.crt"); }
  QStringList passwords() const;
  /// How many lines a `Drop` server has let in.
  int lines() const;

 private:
  QTemporaryDir folder_;
  QProcess process_;
  int port_ = 0;
};
