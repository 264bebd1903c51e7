/*
 * Opens a plain connection, switches it to TLS and lets the errors of the handshake decide the
 * answer. The error handler runs during the wait for encryption and leaves its verdict in a local
 * flag, which is read once the line is closed.
 */
#include "platform/server_certificate.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QtEndian>

namespace platform {

std::optional<OutOfTimeCertificate> outOfTimeCertificate(const QString& host, int port, const QByteArray& root) {
  // Milliseconds for each wait, not for the call: its four waits can add up to 20 seconds.
  constexpr int bound = 5000;
  const QList<QSslCertificate> roots = QSslCertificate::fromData(root, QSsl::Pem);
  if (roots.isEmpty()) return std::nullopt;
  QSslSocket socket;
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setCaCertificates(roots);
  configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
  socket.setSslConfiguration(configuration);
  socket.setPeerVerifyName(host);
  // Stays false when the handshake reports no error, so a certificate that is valid now yields
  // nothing.
  bool onlyItsTime = false;
  // The handshake goes on past a wrong time only, so that the certificate is seen; the line ends right after it.
  QObject::connect(&socket, &QSslSocket::sslErrors, [&](const QList<QSslError>& errors) {
    // An expired certificate from an unknown issuer brings a second kind of error, which makes
    // this false and lets the handshake fail.
    onlyItsTime = std::ranges::all_of(errors, [](const QSslError& error) {
      return error.error() == QSslError::CertificateExpired || error.error() == QSslError::CertificateNotYetValid;
    });
    if (onlyItsTime) socket.ignoreSslErrors();
  });
  socket.connectToHost(host, quint16(port));
  if (!socket.waitForConnected(bound)) return std::nullopt;
  // PostgreSQL's request for TLS: its length and its code.
  const QByteArray request = QByteArray::fromHex("0000000804d2162f");
  socket.write(request);
  if (!socket.waitForBytesWritten(bound) || !socket.waitForReadyRead(bound) || socket.read(1) != "S")
    return std::nullopt;
  socket.startClientEncryption();
  const bool encrypted = socket.waitForEncrypted(bound);
  const QSslCertificate presented = socket.peerCertificate();
  socket.abort();
  if (!encrypted || !onlyItsTime || presented.isNull()) return std::nullopt;
  return OutOfTimeCertificate{presented.effectiveDate(), presented.expiryDate()};
}

}  // namespace platform
