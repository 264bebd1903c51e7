#include "support/secure_web_server.h"

#include <QFile>
#include <QJsonDocument>

#include "core/error.h"
#include "support/folders.h"

SecureWebServer::SecureWebServer(const QByteArray& body) : SecureWebServer(body, {}) {}

SecureWebServer::SecureWebServer(const QList<std::pair<QString, QString>>& pages) : SecureWebServer({}, pages) {}

SecureWebServer::SecureWebServer(const QByteArray& body, const QList<std::pair<QString, QString>>& pages) {
  QStringList arguments{sourcePath("tests/standins/secure_web_server.py"), folder_.path(), body};
  // A page travels as one argument, such as "/list=<p>", after the body, which keeps its place
  // even when empty.
  for (const auto& [path, page] : pages) arguments << path + '=' + page;
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start("python3", arguments);
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead()) throw Error("The stand-in web server did not start.");
  }
  port_ = process_.readLine().trimmed().toInt();
  qputenv("SSL_CERT_FILE", folder_.filePath("cert.pem").toLocal8Bit());
}

SecureWebServer::~SecureWebServer() {
  qunsetenv("SSL_CERT_FILE");
  process_.kill();
  process_.waitForFinished();
}

QString SecureWebServer::host() const { return QString("127.0.0.1:%1").arg(port_); }

QList<QJsonObject> SecureWebServer::requests() const {
  QList<QJsonObject> requests;
  QFile file(folder_.filePath("requests.jsonl"));
  if (!file.open(QIODevice::ReadOnly)) return requests;
  while (!file.atEnd()) requests << QJsonDocument::fromJson(file.readLine()).object();
  return requests;
}
