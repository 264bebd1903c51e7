/*
 * Sends a mail either through the SMTP server of the settings or by starting a mail program, and
 * turns an Error on the way into a `SendResult`. The server channels all end in `send` and pass it
 * only whether to log in and which sender name to show. The mail program gets the message as a
 * temporary file that must outlive the program's run. The functions at the end read the settings
 * and pick a channel, anew at each call.
 */
#include "platform/mail.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "platform/mail_message.h"
#include "platform/programs.h"
#include "platform/smtp.h"

namespace {

/// Shops tick "SSL" for either kind of encryption, so the well-known ports decide first.
SmtpServer::Security securityOf(int port) {
  using enum SmtpServer::Security;
  // Port 465 speaks TLS from the first byte, so no setting may override it.
  if (port == 465) return Tls;
  if (oSettings.SmtpStartTLS == 1) return StartTls;
  // Reached only without SmtpStartTLS: port 587 with both settings off gives Optional, not
  // StartTls.
  if (oSettings.SmtpUseSsl == 0) return Optional;
  // With SSL ticked, 587 gives StartTls, since the talk there begins in plain text; an unusual
  // port such as 2525 gives Tls.
  return port == 25 || port == 587 ? StartTls : Tls;
}

SendResult send(Mail mail, bool logIn, const QString& senderName, WaitObserver* observer) {
  const int port = oSettings.SmtpPort.toInt();
  const SmtpServer server{oSettings.Pop3Server, port, securityOf(port),
                          logIn ? oSettings.SmtpUser.trimmed() : QString(), oSettings.SmtpPasswort};
  // Leading blank lines go, but the indentation of the first written line stays: "\n \n  Hallo \n"
  // becomes "  Hallo". `mail` is a copy, so the caller's text is untouched.
  static const QRegularExpression outerEmptyLines(R"(\A\s*\n|\s+\z)");
  mail.text.remove(outerEmptyLines);
  if (isBlank(oSettings.email)) return {"Für die Filiale ist keine E-Mail-Adresse eingetragen."};
  try {
    // The type of the exception decides the flags: after MailUnanswered the mail may have arrived
    // and must not be repeated unasked, after MailUnreachable it has not. Any other Error leaves
    // both false.
    sendOverSmtp(server, {oSettings.email, senderName}, mail, observer);
  } catch (const MailUnanswered& silence) {
    return {silence.message(), true};
  } catch (const MailUnreachable& unreached) {
    return {unreached.message(), false, true};
  } catch (const Error& error) {
    return {error.message()};
  }
  return {};
}

/// The name of a program's file, as the user knows it ("thunderbird.exe").
QString programName(const QString& program) { return QFileInfo(program.trimmed().remove('"')).fileName(); }

// UseChilkat4Email wins when both settings are 1. `sendWindowMail` and `windowMailProgram` both
// ask here, so the program named is the one that gets the mail.
bool mailsByProgram() { return oSettings.UseChilkat4Email != 1 && oSettings.useOutlookForMail == 1; }

}  // namespace

QString senderName() { return joinFilled({oSettings.Title, oSettings.name1}); }

SendResult SendMail(const Mail& mail, WaitObserver* observer) {
  return send(mail, oSettings.LoginReq == 1, senderName(), observer);
}

SendResult SendSslMail(const Mail& mail, WaitObserver* observer) { return send(mail, true, senderName(), observer); }

SendResult sendchilkatmail(const Mail& mail, WaitObserver* observer) {
  const SendResult result = send(mail, true, {}, observer);
  if (result) return result;
  try {
    programFolder().write("Logs\\sendmail.log", toWindowsText(result.error));
  } catch (const Error& logError) {
    // A log that cannot be written adds its message on a second line. The flags must be carried
    // over, or the caller would lose the warning against sending again.
    return {result.error + '\n' + logError.message(), result.unanswered, result.unreachable};
  }
  return result;
}

SendResult sendmailviaoutlook(const Mail& mail, WaitObserver* observer) {
  // Splits at spaces outside quotes, so a program path with spaces needs quotes in the setting.
  // The remaining parts are the program's arguments.
  QStringList command = QProcess::splitCommand(oSettings.MailProgram);
  if (command.isEmpty())
    return {"Für den Versand über das Mailprogramm ist an diesem Arbeitsplatz kein Programm eingetragen."};
  Mail trimmed = mail;
  // Strips line breaks only, where `send` strips other white space as well: "\r\n Hallo\n" becomes
  // " Hallo".
  static const QRegularExpression outerLineBreaks(R"(\A(\r?\n)+|(\r?\n)+\z)");
  trimmed.text.remove(outerLineBreaks);
  // Both are declared before the guard that refers to them, so they still exist when it runs.
  // Until they are filled there is no copy to remove.
  std::optional<Folder> temp;
  QString file;
  // The mail program has taken the message once it has ended; recipient, text and attachments leave no copy behind.
  const auto removeCopy = qScopeGuard([&] {
    if (temp && !file.isEmpty()) temp->remove(file);
  });
  try {
    temp = tempFolder();
    file = temp->freeName("mail.eml");
    // Addresses are checked and attachments read here, so a bad one ends the send before the
    // program is started.
    temp->write(file, mimeMessage({oSettings.email, senderName()}, trimmed));
    const QString program = command.takeFirst();
    const ProgramResult result = runProgram(
        {program, command << QDir::toNativeSeparators(temp->pathOf(file)), temp->path()}, receiverBound(), observer);
    // It had the message from its start: an exit code other than 0, or a crash, says nothing of whether it sent it.
    const QString unknown = "; ob es die Nachricht versandt hat, ist nicht bekannt.";
    if (result.crashed)
      return {QString("Das Mailprogramm %1 ist abgestürzt oder wurde beendet").arg(programName(program)) + unknown,
              true};
    if (result.exitCode != 0)
      return {QString("Das Mailprogramm %1 hat mit dem Rückgabewert %2 geendet")
                      .arg(programName(program))
                      .arg(result.exitCode) +
                  unknown,
              true};
  } catch (const ProgramTookTooLong& late) {
    // It had the message from its start and may have sent it before it was ended.
    return {late.message(), true};
  } catch (const Error& error) {
    return {error.message()};
  }
  return {};
}

SendResult sendWindowMail(const Mail& mail, WaitObserver* observer) {
  if (mailsByProgram()) return sendmailviaoutlook(mail, observer);
  if (oSettings.UseChilkat4Email == 1) return sendchilkatmail(mail, observer);
  return SendSslMail(mail, observer);
}

std::optional<QString> windowMailProgram() {
  if (!mailsByProgram()) return std::nullopt;
  const QStringList command = QProcess::splitCommand(oSettings.MailProgram);
  return command.isEmpty() ? QString() : programName(command.first());
}

SendResult sendShopMail(const Mail& mail, WaitObserver* observer) {
  // The choice affects the login, not the encryption, which `securityOf` decides for both: port
  // 465 gets Tls even with SmtpUseSsl at 0.
  return oSettings.SmtpUseSsl == 0 ? SendMail(mail, observer) : SendSslMail(mail, observer);
}
