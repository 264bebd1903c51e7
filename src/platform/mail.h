#pragma once

#include <optional>

#include "platform/mail_message.h"
#include "platform/waiting.h"

// Mail in the name of the present branch, over the server of the settings. The channels differ only in login, sender
// name and log. Each waits for its receiver, the mail server or the mail program, at most `receiverBound()`, and only
// as long as the observer lets it (`platform/waiting.h`): the window's that shows the wait, null where nobody watches.

/// True when the server took the mail; otherwise `error` says why, to be shown behind EMAILNOSEND_LOC. A server that
/// had the whole mail and never answered is `unanswered`: it may have taken it, and the mail must not go again unasked.
/// One that could not be reached, fell silent or was given up before it had the whole mail is `unreachable`: it has
/// nothing, and what else goes to it now fares alike.
/// Above the data layer a send answers a `StepResult` (`stepOf` in `data/outbox/route_step.h`).
struct [[nodiscard]] SendResult {
  QString error;
  bool unanswered = false;
  bool unreachable = false;

  explicit operator bool() const { return error.isEmpty(); }
};

/// Logs in only when the setting LoginReq is 1.
SendResult SendMail(const Mail& mail, WaitObserver* observer);
/// Logs in whenever a user is set.
SendResult SendSslMail(const Mail& mail, WaitObserver* observer);
/// Like `SendSslMail`, without a sender name; a failure replaces the content of Logs\sendmail.log.
SendResult sendchilkatmail(const Mail& mail, WaitObserver* observer);
/// Hands the mail, written as an .eml file, to the mail program that the workstation's setting MailProgram names; its
/// exit code 0 is done. Without a program, or one that cannot be started, it refuses. A program that ended with another
/// code or crashed, or has not ended when the wait is up or given up, had the mail and may have sent it: `unanswered`.
SendResult sendmailviaoutlook(const Mail& mail, WaitObserver* observer);
/// How the messaging window mails: the mail component with UseChilkat4Email, else the mail program with
/// useOutlookForMail, else over SSL.
SendResult sendWindowMail(const Mail& mail, WaitObserver* observer);
/// The name of the mail program's file ("thunderbird.exe") where `sendWindowMail` hands a mail to the mail program
/// at this workstation, empty where none is set; none where it mails over the server.
std::optional<QString> windowMailProgram();
/// `SendSslMail` when the setting SmtpUseSsl is on, else `SendMail`.
SendResult sendShopMail(const Mail& mail, WaitObserver* observer);

/// The branch's name as mails and SMS carry it.
QString senderName();
