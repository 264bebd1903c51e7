#include "support/mail_server.h"

#include "core/error.h"
#include "core/settings.h"
#include "support/folders.h"

MailServer::MailServer(Mode mode, const QString& user, const QString& password) {
  // Indexed by the enum's value, so both must keep the same order: `StartTls` is 1 and gives
  // "starttls".
  static const QStringList modes{"plain", "starttls", "tls"};
  QStringList arguments{sourcePath("tests/standins/smtp_server.py"), folder_.path(), modes[int(mode)]};
  if (!user.isEmpty()) arguments << user << password;
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start("python3", arguments);
  while (!process_.canReadLine()) {
    // False when the script ends or stays silent until Qt's timeout, so a failed start cannot loop
    // for ever.
    if (!process_.waitForReadyRead()) throw Error("The stand-in mail server did not start.");
  }
  port_ = process_.readLine().trimmed().toInt();
  if (mode != Mode::Plain) qputenv("SSL_CERT_FILE", folder_.filePath("cert.pem").toLocal8Bit());
}

MailServer::~MailServer() {
  qunsetenv("SSL_CERT_FILE");
  process_.kill();
  process_.waitForFinished();
}

QList<ReceivedMail> MailServer::mails() const {
  QList<ReceivedMail> mails;
  QFile file(folder_.filePath("mails.jsonl"));
  if (!file.open(QIODevice::ReadOnly)) return mails;
  while (!file.atEnd()) {
    const QVariantMap json = QJsonDocument::fromJson(file.readLine()).toVariant().toMap();
    QMap<QString, QByteArray> files;
    const QVariantMap encoded = json["files"].toMap();
    // JSON carries text only, so the attachments' bytes come as Base64.
    for (const QString& name : encoded.keys()) files[name] = QByteArray::fromBase64(encoded[name].toByteArray());
    mails << ReceivedMail{json["recipients"].toStringList(), json["sender"].toString(), json["senderName"].toString(),
                          json["subject"].toString(),        json["text"].toString(),   files,
                          json["headers"].toStringList(),    json["user"].toString(),   json["secure"].toBool()};
  }
  return mails;
}

QStringList MailServer::logins() const {
  QFile file(folder_.filePath("logins.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Changes the program's global settings and nothing in this object, which is why it can be const.
void MailServer::carrySms(const QString& gateway) const {
  oSettings.SendXmlSms = 0;
  oSettings.SmsMailGateway = gateway;
  oSettings.Pop3Server = host();
  oSettings.SmtpPort = QString::number(port());
  oSettings.SmtpUseSsl = oSettings.SmtpStartTLS = 0;
}
