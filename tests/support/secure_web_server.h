#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

/// The HTTPS stand-in of tests/standins: it answers every request with the same body and remembers each. While it
/// lives its certificate is the one that the program trusts.
class SecureWebServer {
 public:
  explicit SecureWebServer(const QByteArray& body);
  /// Answers each of these paths with its page, and any other with 404.
  explicit SecureWebServer(const QList<std::pair<QString, QString>>& pages);
  ~SecureWebServer();
  SecureWebServer(const SecureWebServer&) = delete;
  SecureWebServer& operator=(const SecureWebServer&) = delete;

  /// "127.0.0.1:port", a bare host as a host setting names it.
  QString host() const;
  /// Each with its "method", "path", "authorization" and "body".
  QList<QJsonObject> requests() const;

 private:
  SecureWebServer(const QByteArray& body, const QList<std::pair<QString, QString>>& pages);

  QTemporaryDir folder_;
  QProcess process_;
  int port_ = 0;
};
