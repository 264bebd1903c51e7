#pragma once

#include "data/database.h"

/// A real PostgreSQL server on loopback, run by `scripts/postgres`.
class PostgresServer {
 public:
  /// Starts a server of the test's own, which it may halt. That takes a second or two.
  PostgresServer();
  ~PostgresServer();
  /// The one that CTest has started for this test program; without CTest, one that is started on first use.
  static PostgresServer& shared();

  /// The login to a fresh database without any table, which the shop's user owns; he is no superuser. It has the
  /// server verified by its own certificate.
  ServerLogin newDatabase() const;
  /// Runs a statement as the server's administrator, a superuser: for roles and the server's settings.
  void administer(const QString& statement) const;
  /// The server's own certificate, which a client that verifies the server takes as its root.
  QString certificate() const;
  /// Pulls the server's plug; starts it again with its data and on its port.
  void halt();
  void resume();

 private:
  explicit PostgresServer(QString file) : file_(std::move(file)) {}
  void control(const QString& command, const QStringList& more = {}) const;
  /// Folder, port, the shop's user and password, the administrator and his password.
  QStringList lines() const;

  QString file_;
  bool owned_ = false;
};
