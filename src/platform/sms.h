#pragma once

#include "core/settings.h"
#include "platform/mail.h"
#include "platform/waiting.h"

// The web services that send SMS. Their hosts are settings; a host may name its own scheme, and one without is reached
// over HTTPS. Each send's wait for its service may be watched and given up by an observer (see platform/waiting.h).

struct Sms {
  /// As `checkmobilnumber` gives it.
  QString receiver;
  QString message;
  QString email = oSettings.email;
  QString name = senderName();
};

/// The service's answer, or why there is none; to be shown behind SMSNOSEND_LOC unless it is true. A service that had
/// the whole request and did not answer is `unanswered`: it may have sent the SMS. One that could not be reached, or
/// broke off before it had the whole request, is `unreachable`: it has not.
struct [[nodiscard]] SmsReply {
  QString text;
  bool sent = false;
  bool unanswered = false;
  bool unreachable = false;

  explicit operator bool() const { return sent; }
};

/// As JSON, to the host SmsServiceHost.
SmsReply SendSmsViaWebservice(const Sms& sms, WaitObserver* observer = nullptr);
/// As a SOAP call, to the host SmsSoapHost.
SmsReply SendSmsViaWebservice_Soap(const Sms& sms, WaitObserver* observer = nullptr);

/// The older service, which keeps a pool of prepaid SMS for each client number. It is sent the login SmsPoolUser and
/// SmsPoolPassword, never in the clear: each call is a Refusal naming the setting where SmsPoolHost names plain HTTP
/// and there is a login.
namespace smspool {

/// -1 when the service knows none or cannot be reached.
int getclientid(const QString& productCode);
/// The SMS left; -1 when the service tells no number. Throws HttpError, like `SendSMS`.
int getsmspool(int client);
void SendSMS(int client, const Sms& sms, WaitObserver* observer = nullptr);
/// Adds so many SMS to the client's pool; the service's answer is not read.
void inksmspool(int client, int count);
/// Sets up the client's pool with so many SMS.
void makesmspool(int client, int count);

/// The service's notice for a product and the day it applies from.
struct ServiceStatus {
  QString cService;
  QDate dServDate;
};
/// Nothing when the service cannot be reached; empty when its reply has no second line.
std::optional<ServiceStatus> GetServiceStatus(const QString& productCode);

}  // namespace smspool

/// Asks for the shop's SMS account: sets the setting nUserId, -1 without an account, and answers the SMS left.
int CheckUserId();
