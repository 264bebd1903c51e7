#include <QPlainTextEdit>

#include "core/messages.h"
#include "core/phone_numbers.h"
#include "core/settings.h"
#include "data/procedures/histories.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/messaging.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/compose/windows/call_page.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/send_sms.h"
#include "platform/mail.h"

namespace messaging {
namespace {

using Kind = windows::MessageArguments::Kind;

QString captionOf(Kind kind) {
  switch (kind) {
    case Kind::Sms: return "SMS senden an";
    case Kind::Email: return "Email senden an";
    default: return "Anrufen -";
  }
}

/// Sends an SMS or an e-mail to a customer, or to the number or address that the caller gives.
class MessagingWindow : public Form {
 public:
  explicit MessagingWindow(const windows::MessageArguments& arguments)
      : Form({.name = "comunic", .caption = captionOf(arguments.kind)}), arguments_(arguments) {
    if (arguments.kd_nr) customer_ = session().find<Stamm>(Stamm::kd_nr == arguments.kd_nr);
    if (customer_) {
      setWindowTitle(captionOf(arguments.kind) + ' ' + (*customer_)[Stamm::name].trimmed() + ' ' +
                     (*customer_)[Stamm::vorname].trimmed());
    }
    setContent(arguments.kind == Kind::Email  ? emailPage()
               : arguments.kind == Kind::Call ? new CallPage(session(), customer_, arguments.address)
                                              : smsPage());
    setbuttons({{Cmd::Back, "zurück", "zurück"}});
  }

 private:
  bool Init() override {
    if (arguments_.kind != Kind::Letter) return true;
    warn(NOMODULE_LOC);
    return false;
  }

  QWidget* templateList(std::function<void(const QString&)> take) {
    auto* list = ui::comboInput("cboSchreiben", textChoices(QStringList{""} + textTemplates()));
    list->onChange([list, take = std::move(take)] {
      if (!list->value().toText().isEmpty()) take(list->value().toText());
    });
    return list;
  }

  QWidget* smsPage() {
    number_ = ui::textInput("txtMobil", 35);
    number_->setText(customer_ ? (*customer_)[Stamm::telefon1].trimmed() : arguments_.address);
    text_ = ui::memoInput("edtText");
    text_->lines(5);
    auto* normalised = ui::label()->showing([this] {
      const QString digits = receiver();
      return digits.size() > 2 ? digits : QString("TelefonFormat");
    });
    auto* left = ui::label()->showing([this] { return QString("Noch %1 Zeichen").arg(charactersLeft(message())); });
    auto* count = ui::label()->showing([this] { return QString("zu verschicken sind %1 SMS").arg(units()); });
    auto* credit = ui::label()->showing([this] { return QString::number(credit_) + "   " + routeLabel(); });
    auto* warning = ui::label("Achtung, SMS Konto wurde überschritten !!!", Label::Look::Alert);
    ui::visibleWhen(warning, [this] { return credit_ < units(); });
    Button* send = ui::button("cmdSenden", "    Senden", [this] { sendSms(); });
    ui::visibleWhen(send, [this] { return credit_ >= units(); });
    credit_ = smsCredit(session());
    return ui::column({ui::fields({{"Mobile", ui::row({number_, normalised})},
                                   {"Schreiben", templateList([this](const QString& name) {
                                      text_->setPlainText(templateText(name));
                                    })},
                                   {"Text", text_},
                                   {"", ui::row({left, ui::stretch(), count})},
                                   {"SMS Konto", credit}}),
                       warning, ui::row({ui::stretch(), send})});
  }

  QWidget* emailPage() {
    recipient_ = ui::textInput("txtEmpfaenger", 100);
    recipient_->setText(customer_                          ? (*customer_)[Stamm::telefon4].trimmed()
                        : arguments_.crecipients.isEmpty() ? arguments_.address
                                                           : arguments_.crecipients);
    subject_ = ui::textInput("txtBetreff", 200);
    subject_->setText(arguments_.cbetreff);
    text_ = ui::memoInput("edtText");
    text_->setPlainText(arguments_.ctext);
    attachment_ = ui::textInput("txtAnlage", 254);
    attachment_->setText(arguments_.cattachment);
    Button* send = ui::button("cmdSenden", "     Senden", [this] { sendEmail(); });
    return ui::column({ui::fields({{"Empfänger", recipient_},
                                   {"Betreff", subject_},
                                   {"Schreiben", templateList([this](const QString& name) {
                                      text_->setPlainText(withSignature(templateText(name)));
                                    })},
                                   {"Text", text_},
                                   {"Anlage", attachment_}}),
                       ui::row({ui::stretch(), send})});
  }

  QString message() const { return text_->toPlainText(); }
  QString receiver() const { return checkmobilnumber(number_->text()); }
  int units() const { return message().trimmed().isEmpty() ? 0 : smsUnits(message()); }

  void sendSms() {
    if (number_->text().trimmed().isEmpty() || receiver().size() <= 2)
      return informBriefly("ungültige Telefonnummer!", 2000);
    credit_ = smsCredit(session());
    if (credit_ < units()) return;
    const SmsOutcome outcome = sendPaidSms(session(), {.sender = SmsSender::Messaging,
                                                       .typedNumber = number_->text().trimmed(),
                                                       .receiver = receiver(),
                                                       .text = QString(message().trimmed()).remove("\r\n"),
                                                       .kd_nr = arguments_.kd_nr});
    credit_ = outcome.creditLeft;
    // A check that stopped the send leaves the window open.
    for (const char* stop : {SMSNOTEXT_LOC, SMSPOOL_LOC, NOCONNECT_LOC}) {
      if (outcome.error == stop) return warn(outcome.error);
    }
    if (outcome.sent) {
      inform(QString(SMSSEND_LOC) + ' ' + QString::number(outcome.units));
    } else {
      warn(QString(SMSNOSEND_LOC) + '\n' + outcome.error);
    }
    Release();
  }

  void sendEmail() {
    const Mail mail{recipient_->text().trimmed(), subject_->text().trimmed(), message(), {attachment_->text()}};
    const SendResult sent = sendWindowMail(mail);
    if (sent) {
      inform(EMAILSEND_LOC);
      AddToKHistorie(session(), arguments_.kd_nr, 0, CustomerEvent::MailSent, mail.recipients);
    } else {
      warn(QString(EMAILNOSEND_LOC) + '\n' + sent.error);
    }
    Release();
  }

  windows::MessageArguments arguments_;
  std::optional<Row<Stamm>> customer_;
  TextBox* number_ = nullptr;
  TextBox* recipient_ = nullptr;
  TextBox* subject_ = nullptr;
  TextBox* attachment_ = nullptr;
  MemoBox* text_ = nullptr;
  int credit_ = 0;
};

}  // namespace

REGISTER_WINDOW(MessagingWindow, windows::comunic);

}  // namespace messaging
