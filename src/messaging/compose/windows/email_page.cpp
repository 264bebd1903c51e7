/*
 * Composes one e-mail and hands it to the dispatch code. The constructor fills the fields from the
 * customer record or the caller's arguments, and locks some of them for a report to the support
 * address or an order to the subscription address. The button and the auto-send mode share send(),
 * which checks the input, settles the attachment, sends, shows the failures and finally reports
 * the outcome through the sent_ callback. A check that stops the send returns before that
 * callback, so the page stays open for correction.
 */
#include "messaging/compose/windows/email_page.h"

#include "core/checks.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/controls/button.h"
#include "frame/controls/choices.h"
#include "frame/controls/layout.h"
#include "frame/controls/text_box.h"
#include "frame/dialogs/pick_list.h"
#include "frame/dialogs/window_user.h"
#include "frame/message_box.h"
#include "frame/printing/document_window.h"
#include "frame/ui.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/compose/windows/save_text.h"
#include "messaging/dispatch/rules/mail_attachments.h"
#include "messaging/dispatch/rules/sending.h"
#include "platform/mail_message.h"

namespace messaging {

// Starting values come first and the support report then overwrites subject, recipient and text,
// so that block has to stay below the normal filling. Handlers capture the page and read its
// controls when they run, so they see what the user has entered by then.
EmailPage::EmailPage(Session& session, const windows::MessageArguments& arguments,
                     const std::optional<Row<Stamm>>& customer,
                     std::function<void(const windows::MessageOutcome&)> sent)
    : session_(session), arguments_(arguments), kd_nr_(arguments.kd_nr), sent_(std::move(sent)) {
  recipient_ = ui::textInput("txtEmpfaenger", 100);
  // A customer's stored address wins even when it is blank; crecipients and then address count
  // only when no customer was found.
  recipient_->setText(customer                           ? (*customer)[Stamm::telefon4].trimmed()
                      : !arguments.crecipients.isEmpty() ? arguments.crecipients
                                                         : arguments.address);
  subject_ = ui::textInput("txtBetreff", 200)->withValue(arguments.cbetreff);
  text_ = ui::memoInput("edtText")->lines(8);
  text_->setPlainText(arguments.ctext);
  attachment_ = ui::textInput("txtAnlage", 254)->withValue(arguments.cattachment);
  if (isMakersReport()) {
    subject_->setText("Bericht an YOL");
    recipient_->setText(oSettings.SupportMail);
    text_->setPlainText("Beschreiben Sie bitte hier Ihr Anliegen:");
  }
  auto* templates = ui::comboInput("cboSchreiben", textChoices(QStringList{""} + textTemplates()));
  // The empty first entry leaves the text alone. Another entry replaces the whole text, including
  // what was typed, with the template plus signature.
  templates->onChange([this, templates] {
    if (!templates->value().toText().isEmpty())
      text_->setPlainText(withSignature(templateText(templates->value().toText())));
  });
  // Worked out once and captured by value, so the lock does not change while the page is open. For
  // an order to AboOrderMail only the recipient is fixed; subject and templates stay usable.
  const bool fixedRecipient =
      isMakersReport() || (!oSettings.AboOrderMail.isEmpty() && arguments.crecipients == oSettings.AboOrderMail);
  // One rule serves two controls: the recipient follows fixedRecipient, while the templates are
  // locked only for the support report.
  for (QWidget* locked : std::initializer_list<QWidget*>{recipient_, templates})
    ui::enabledWhen(
        locked, [fixedRecipient, locked, this] { return locked == recipient_ ? !fixedRecipient : !isMakersReport(); });
  ui::enabledWhen(subject_, [this] { return !isMakersReport(); });
  auto* firm = ui::button("cmdFirma", "eMail an Firma...", [this] { chooseFirm(); });
  firm->enabledWhen([fixedRecipient] { return !fixedRecipient; });
  auto* pick = ui::button("cmdAnlage", "...", [this] {
                 const QString file = chooseFile("Anlage", "Alle Dateien (*)", attachment_->text());
                 // An empty result means that no file was picked, and the path already entered
                 // stays.
                 if (!file.isEmpty()) attachment_->setText(file);
               })->tip("Datei anhängen");
  auto* show = ui::button("cmdAnzeigen", "Anlage Datei anzeigen", [this] { showAttachment(); });
  const bool report = isMakersReport();
  // A support report offers no attachment controls; send() may add the error log to it by itself.
  for (QWidget* part : std::initializer_list<QWidget*>{attachment_, pick, show})
    ui::visibleWhen(part, [report] { return !report; });
  auto* address =
      ui::button("cmdAdresse", "Adresse anfügen", [this] { text_->setPlainText(withSignature(text_->toPlainText())); });
  auto* save = ui::button("cmdSpeichern", " Text speichern unter", [this] {
                 saveTextAs(text_->toPlainText());
               })->withIcon("save");
  save->enabledWhen([this] { return !text_->toPlainText().trimmed().isEmpty(); });
  auto* sendButton = ui::button("cmdSenden", "     Senden", [this] { send(); })->withIcon("envelope")->primary();
  ui::fill(this, ui::column({ui::fields({{"@ Adresse", ui::row({recipient_, firm})},
                                         {"Betreff", subject_},
                                         {"Schreiben", templates},
                                         {"Text", text_},
                                         {"Anlage", ui::row({attachment_, pick, show})}}),
                             ui::row({address, save, ui::stretch(), sendButton})}));
}

bool EmailPage::isMakersReport() const {
  // The blank test keeps an unset SupportMail from matching a caller that gave no address, which
  // would turn an ordinary mail into a support report.
  return !oSettings.SupportMail.trimmed().isEmpty() && arguments_.address == oSettings.SupportMail;
}

void EmailPage::chooseFirm() {
  Rows<Firmen> firms = session_.rows<Firmen>(Firmen::email.isFilled()).all();
  if (firms.empty()) return;
  // Compares in lower case so that capitals do not split the list: "beta" comes between "Alpha"
  // and "Gamma", where a plain comparison would put it after both.
  std::sort(firms.begin(), firms.end(), [](const Row<Firmen>& a, const Row<Firmen>& b) {
    return a[Firmen::kurzname].toLower() < b[Firmen::kurzname].toLower();
  });
  const Cursor<Firmen> list = workingList<Firmen>(firms);
  list.first();
  // The recipient changes only when the list is confirmed; the focus returns to it either way.
  if (popupedit(list, {{.caption = "Firma", .field = Firmen::kurzname, .chars = 16},
                       {.caption = "E-Mail", .field = Firmen::email, .chars = 36}}))
    recipient_->setText(list[Firmen::email].trimmed());
  recipient_->setFocus();
}

void EmailPage::showAttachment() {
  const QString path = attachment_->text().trimmed();
  // The resolved path serves only this check; the message and the viewer get the path as entered.
  if (path.isEmpty() || !hasChosenFile(resolvePath(path))) return warn(QString(FILENOTEXIST_LOC) + ' ' + path);
  // Paths ending in DBF, in upper or lower case, are not opened, and no message is shown.
  if (path.endsWith("DBF", Qt::CaseInsensitive)) return;
  showStoredDocument(path);
}

// Runs the same checks as the button, so a missing recipient or text is reported here too and the
// window stays open.
void EmailPage::sendAtOnce() { send(); }

// Works on a copy of the fields taken at the start. In auto-send mode an empty Noted goes along
// instead of the customer number and recipient.
void EmailPage::send() {
  Mail mail{recipient_->text().trimmed(), subject_->text().trimmed(), text_->toPlainText()};
  const QString chosen = attachment_->text();
  // Recipient and text are required; a blank subject passes.
  if (mail.recipients.isEmpty() || mail.text.trimmed().isEmpty()) return warn(EMAILNOTEXT_LOC);
  if (!CheckEmail()) return warn("Die E-Mail ist nicht gesendet.\n" + emailSetupFault());
  try {
    // A chosen file takes precedence. Without one, error.log goes along if it exists and the
    // recipient is the support address, even when that address was typed by hand.
    if (!chosen.trimmed().isEmpty())
      mail.attachments = {chosenAttachment(chosen)};
    else if (mail.recipients == oSettings.SupportMail.trimmed() && programFolder().hasFile("error.log"))
      mail.attachments = {{programFolder(), "error.log"}};
  } catch (const Refusal& refused) {
    return warn(refused.message());
  }
  // Recorded as going out before the mail server has it, so that a send that a kill cuts off is asked about by name
  // before the next one, and what the caller stamps on a sent mail is never left to a mail that did not go. Without
  // a connection, or with an attachment that the mail cannot take along (missing, too large, no file of its own),
  // nothing is owed.
  const Sent sent =
      messaging::send(session_,
                      {.owe = owingAtOnce(MailMessage{.recipient = mail.recipients,
                                                      .address = mail.recipients,
                                                      .subject = mail.subject,
                                                      .text = mail.text,
                                                      .files = mail.attachments,
                                                      .route = MailRoute::Window},
                                          arguments_.autoSend ? Noted{} : Noted{kd_nr_, mail.recipients})},
                      windowUser());
  // A stop ends here without calling sent_, so the window stays open with the text still in it.
  if (!sent.stop.isEmpty()) return warn(sent.stop);
  // Failures are shown but do not end the method; the outcome below still reaches the caller.
  for (const QString& failure : sent.failures) warn(failure);
  // What could not be recorded is told.
  if (sent.answers.empty() || !sent.answers.front()) return;
  // Exactly one mail was handed over, so the first answer is its result. A state other than Done
  // is reported as sendok = false, and the window closes all the same.
  const bool done = sent.answers.front()->state == StepState::Done;
  // Auto-send drops only the success message; the warnings above appear in both modes.
  if (!arguments_.autoSend && !sent.told.isEmpty()) inform(sent.told);
  // Has to stay last, because the callback releases the window that holds this page.
  sent_({.sendok = done, .retadress = mail.recipients});
}

}  // namespace messaging
