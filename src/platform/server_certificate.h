#pragma once

#include <QDateTime>
#include <optional>

namespace platform {

/// The validity of the certificate that a PostgreSQL server presents, where the root certificate vouches for it and
/// its name but its time is past or still to come.
struct OutOfTimeCertificate {
  QDateTime validFrom, validUntil;
  bool expired() const { return validUntil < QDateTime::currentDateTimeUtc(); }
};

/// Asks the server at `host` and `port` for its certificate, as PostgreSQL's clients begin TLS, and ends the line
/// after the handshake: nothing else is sent, no login and no password. Answers the certificate's validity where the
/// root certificate (its bytes) would vouch for it but for its time; nothing where it would not, or where the server
/// cannot be asked within a few seconds.
std::optional<OutOfTimeCertificate> outOfTimeCertificate(const QString& host, int port, const QByteArray& root);

}  // namespace platform
