#pragma once

#include <chrono>

#include "core/error.h"
#include "platform/mail_message.h"
#include "platform/waiting.h"

struct SmtpServer {
  enum class Security {
    /// A plain connection without a login; a login goes only through TLS, which the server must offer.
    Optional,
    StartTls,
    /// TLS from the first byte.
    Tls
  };

  QString host;
  /// 0: the usual port of the security.
  int port = 0;
  Security security = Security::Optional;
  /// Empty: no login.
  QString user = {};
  QString password = {};
};

/// A server that had the whole mail, to its final ".", and never answered: it may have taken it, so the mail is not
/// to be sent again unasked. Every other failure is one where the server surely has nothing: a reply that says no, no
/// connection, no encryption, a mail cut off before its end.
class MailUnanswered : public Error {
 public:
  using Error::Error;
};

/// A server that could not be reached, fell silent or was given up before it had the whole mail: it has nothing, and
/// whatever else goes to it now fares alike.
class MailUnreachable : public Error {
 public:
  using Error::Error;
};

/// Hands the mail to the server, waiting for it as a web request does (platform/waiting.h): at most `receiverBound()`
/// in all, the close of the line included, and only as long as the observer, which may be null, lets it ("Mailserver
/// <host>"). A server that took the mail is done with, whatever it answers afterwards. Throws MailUnanswered as
/// said there, also for a wait given up after the whole mail, MailUnreachable as said there, and Error for any other
/// failure, unless the server took it for all recipients. The server's certificate must be one that the system, or the
/// file named by SSL_CERT_FILE, trusts.
void sendOverSmtp(const SmtpServer& server, const MailSender& sender, const Mail& mail,
                  WaitObserver* observer = nullptr);
