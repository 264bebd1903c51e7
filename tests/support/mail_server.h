#pragma once

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

struct ReceivedMail {
  /// Of the envelope.
  QStringList recipients;
  QString sender;
  QString senderName;
  QString subject;
  QString text;
  /// The attachments by name.
  QMap<QString, QByteArray> files;
  /// The names of the header lines.
  QStringList headers;
  /// Who logged in, and whether the connection was encrypted.
  QString user;
  bool secure = false;
};

/// A real SMTP server on loopback, whose certificate is trusted while it lives. It refuses recipients that begin with
/// "unknown", and a whole mail to one that begins with "refused"; a mail to one that begins with "silent" it takes and
/// never answers, hanging until the client gives up or hanging up after 3 seconds; one to a recipient that begins with
/// "dropped" it takes and hangs up on at once; one to a recipient that begins with "mute" it takes and answers, and
/// then answers nothing more, the QUIT neither, until the client hangs up.
class MailServer {
 public:
  enum class Mode { Plain, StartTls, Tls };

  /// With a user it demands a login.
  explicit MailServer(Mode mode = Mode::Plain, const QString& user = {}, const QString& password = {});
  ~MailServer();

  QString host() const { return "127.0.0.1"; }
  int port() const { return port_; }
  QList<ReceivedMail> mails() const;
  /// Makes it the shop's mail server in the clear and the SMS go by mail to `gateway` through it.
  void carrySms(const QString& gateway) const;
  /// Each login that a client gave it: the user, then "secure" or "plain".
  QStringList logins() const;

 private:
  QTemporaryDir folder_;
  QProcess process_;
  int port_ = 0;
};
