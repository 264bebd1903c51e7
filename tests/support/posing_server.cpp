/*
 * Runs the posing server's script as a child process for as long as the object lives, and reads
 * what it noted from the shared temporary folder. The constructor waits for the port, the script's
 * first line of output.
 */
#include "support/posing_server.h"

#include "core/error.h"
#include "support/folders.h"

PosingServer::PosingServer(Mode mode) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // `Plain` is what remains after the other modes, so a new mode runs as "plain" until it has a
  // branch here.
  process_.start("python3", {sourcePath("tests/standins/posing_server.py"), folder_.path(),
                             mode == Mode::Tls       ? "tls"
                             : mode == Mode::Expired ? "expired"
                             : mode == Mode::Drop    ? "drop"
                                                     : "plain"});
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead()) throw Error("The server's stand-in did not start.");
  }
  port_ = process_.readLine().trimmed().toInt();
}

PosingServer::~PosingServer() {
  process_.kill();
  process_.waitForFinished();
}

QStringList PosingServer::passwords() const {
  QFile file(folder_.filePath("passwords.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

int PosingServer::lines() const {
  QFile file(folder_.filePath("lines.txt"));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  // Counts line breaks, so an entry counts once its line is finished.
  return int(file.readAll().count('\n'));
}
