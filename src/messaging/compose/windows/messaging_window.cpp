/*
 * Opens one window for four ways of reaching a customer: SMS, e-mail, call or letter. The
 * constructor looks up the customer, then builds the single page that the requested kind needs;
 * e-mail and calls have page classes of their own, while the SMS and letter pages are built here.
 * The first activation settles outstanding top-up mails before an automatic e-mail goes out. On
 * the SMS page, labels and buttons are computed from the number, country, text and credit_, and
 * sendSms uses the same helpers, so display and send follow the same rules.
 */
#include <QPlainTextEdit>

#include "core/messages.h"
#include "core/phone_numbers.h"
#include "core/settings.h"
#include "data/procedures/histories.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/messaging.h"
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/compose/windows/call_page.h"
#include "messaging/compose/windows/email_page.h"
#include "messaging/compose/windows/save_text.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/credit/rules/sms_top_up.h"
#include "messaging/dispatch/rules/messages.h"
#include "messaging/mailmerge/rules/word_merge.h"
#include "messaging/sms/rules/send_sms.h"

namespace messaging {
namespace {

using Kind = windows::MessageArguments::Kind;

// Letter falls under the default. The constructor appends the customer's name, giving for example
// "Anrufen - Huber Anna".
QString captionOf(Kind kind) {
  switch (kind) {
    case Kind::Sms: return "SMS senden an";
    case Kind::Email: return "Email senden an";
    case Kind::Call: return "Anrufen -";
    default: return "Brief an";
  }
}

// "99" is no dialling code but the choice for other countries: it reveals the prefix box, and
// country() then reads the code from there.
const Choices countries{
    {"43", "Österreich"}, {"49", "Deutschland"}, {"39", "Italien"}, {"41", "Schweiz"}, {"99", "Sonstige"}};

// Maps the shop's country setting to a dialling code: " d " is trimmed and raised to "D" and gives
// "49". An empty or other setting falls back to "43", so "99" is never preselected.
QString ownCountry() {
  const QString code = oSettings.CountryCode.trimmed().toUpper();
  return code == "D" ? "49" : code == "I" ? "39" : code == "C" ? "41" : "43";
}

/// Sends an SMS or an e-mail to a customer, or to the number or address that the caller gives, or calls him.
class MessagingWindow : public Form {
 public:
  explicit MessagingWindow(const windows::MessageArguments& arguments)
      : Form({.name = "comunic", .caption = captionOf(arguments.kind), .modal = arguments.waits}),
        arguments_(arguments) {
    // Has to run before the pages are built, since they read customer_. It stays empty for number
    // 0 and for a number without a record, and the pages then use the caller's address or text.
    if (arguments.kd_nr) customer_ = session().find<Stamm>(Stamm::kd_nr == arguments.kd_nr);
    if (customer_) {
      setWindowTitle(captionOf(arguments.kind) + ' ' + (*customer_)[Stamm::name].trimmed() + ' ' +
                     (*customer_)[Stamm::vorname].trimmed());
    }
    switch (arguments.kind) {
      case Kind::Email:
        // The outcome is stored before Release, so a waiting caller can read it once the window
        // ends. If the window is left without a completed send, uRetVal stays empty.
        setContent(email_ = new EmailPage(session(), arguments, customer_, [this](const windows::MessageOutcome& sent) {
                     uRetVal = sent;
                     Release();
                   }));
        break;
      case Kind::Call:
        // A caller may pass the number in either field; ctext is used only when address is empty.
        setContent(new CallPage(session(), customer_, arguments.address.isEmpty() ? arguments.ctext : arguments.address,
                                [this] { Release(); }));
        break;
      case Kind::Letter: setContent(letterPage()); break;
      default: setContent(smsPage());
    }
    // The caller's own caption for the button applies only in auto-send mode; otherwise it reads
    // "zurück".
    const QString back = arguments.autoSend && !arguments.backCaption.isEmpty() ? arguments.backCaption : "zurück";
    setbuttons({{Cmd::Back, back, back}});
  }

  /// What the e-mail send reported, for a caller that waited.
  std::optional<windows::MessageOutcome> uRetVal;

 private:
  void FirstActivate() override {
    // What a top-up left owed or in doubt on this workstation is settled before anything else goes out.
    for (const QString& told : finishTopUpMails(session(), windowUser())) warn(told);
    // email_ is set only for the e-mail kind, so auto-send has no effect on the other pages.
    // Sending waits until now because send() may open message boxes, which need a visible window.
    if (email_ && arguments_.autoSend) email_->sendAtOnce();
  }

  /// A letter has no page of its own: the window names the recipient, and knows whether a word processor is there.
  QWidget* letterPage() {
    lwordapplication_ = wordProcessorAvailable();
    // Returns before customer_ is read below; without a customer there is no address to show.
    if (!customer_) return ui::label("Kein Kunde gewählt.", Label::Look::Note);
    const Row<Stamm>& customer = *customer_;
    // The filter drops empty parts, so a missing title leaves no leading space: "", "Anna",
    // "Huber" becomes "Anna Huber".
    const QString name = QStringList{customer[Stamm::titel].trimmed(), customer[Stamm::vorname].trimmed(),
                                     customer[Stamm::name].trimmed()}
                             .filter(QRegularExpression("."))
                             .join(' ');
    auto* missing = ui::label("Microsoft Word nicht verfügbar", Label::Look::Note);
    ui::visibleWhen(missing, [this] { return !lwordapplication_; });
    return ui::column(
        {ui::fields({{"Anrede", ui::label(customer[Stamm::anrede].trimmed())},
                     {"Name", ui::label(name)},
                     {"Straße", ui::label(customer[Stamm::strasse].trimmed())},
                     {"Ort", ui::label(customer[Stamm::plz].trimmed() + ' ' + customer[Stamm::ort].trimmed())}}),
         missing});
  }

  // Builds the SMS page around live rules: the labels and visibility tests call receiver(),
  // units() and credit_ afresh instead of keeping copies. The controls that those helpers read are
  // members for that reason, while the rest stay local.
  QWidget* smsPage() {
    number_ = ui::textInput("txtMobil", 35)->onType([this] { followCountry(); });
    number_->setText(customer_ ? (*customer_)[Stamm::telefon1].trimmed() : arguments_.address);
    country_ = ui::comboInput("comboVorwahl", countries)->withValue(ownCountry());
    prefix_ = ui::textInput("txtVorwahl", 2)->digitsOnly();
    // The box for a free country code appears only while "Sonstige" is selected.
    prefix_->visibleWhen([this] { return country_->value().toText() == "99"; });
    text_ = ui::memoInput("edtText");
    text_->lines(5);
    // Uses the same limit as sendSms: with two characters or fewer the label shows
    // "TelefonFormat", and the send is refused.
    auto* normalised = ui::label()->named("lblTelefonNumber")->showing([this] {
      const QString digits = receiver();
      return digits.size() > 2 ? digits : QString("TelefonFormat");
    });
    auto* left = ui::label()->showing([this] { return QString("Noch %1 Zeichen").arg(charactersLeft(message())); });
    auto* count = ui::label()->showing([this] { return QString("zu verschicken sind %1 SMS").arg(units()); });
    auto* credit = ui::label()->showing([this] { return QString::number(credit_) + "   " + routeLabel(); });
    auto* warning = ui::label("Achtung, SMS Konto wurde überschritten !!!", Label::Look::Alert);
    // The exact opposite of the send button's rule, so one of the two shows at a time. With a
    // credit of 1 and a text of 2 SMS the warning appears and Senden disappears; with a credit of
    // 2 it is the other way round.
    ui::visibleWhen(warning, [this] { return credit_ < units(); });
    Button* send = ui::button("cmdSenden", "    Senden", [this] { sendSms(); });
    ui::visibleWhen(send, [this] { return credit_ >= units(); });
    Button* save =
        ui::button("cmdSpeichern", " Text speichern unter", [this] { saveTextAs(message()); })->withIcon("save");
    // Hidden together with Senden when the credit is too low, and disabled while the text is
    // blank.
    save->visibleWhen([this] { return credit_ >= units(); })->enabledWhen([this] {
      return !message().trimmed().isEmpty();
    });
    auto* templates = ui::comboInput("cboSchreiben", textChoices(QStringList{""} + textTemplates()));
    templates->onChange([this, templates] {
      // Replaces the whole text. Unlike on the e-mail page, no signature is added.
      if (!templates->value().toText().isEmpty()) text_->setPlainText(templateText(templates->value().toText()));
    });
    // The starting balance; after each send attempt sendSms replaces it with the one that the send
    // returned.
    credit_ = smsCredit(session());
    return ui::column({ui::fields({{"Mobile", ui::row({number_, normalised})},
                                   {"Landvorwahl", ui::row({country_, prefix_})},
                                   {"Schreiben", templates},
                                   {"Text", text_},
                                   {"", ui::row({left, ui::stretch(), count})},
                                   {"SMS Konto", credit}}),
                       warning, ui::row({save, ui::stretch(), send})});
  }

  QString country() const {
    return country_->value().toText() == "99" ? prefix_->text().trimmed() : country_->value().toText();
  }
  /// A number typed with its country code moves the country list to that country.
  void followCountry() {
    // Normalises with the country selected now, then looks for a listed code at the start of the
    // result: digits beginning with "49" select Deutschland. "99" is skipped because it is not a
    // real code, and without a match the selection stays.
    const QString digits = checkmobilnumber(number_->text(), country());
    for (const Choice& choice : countries) {
      if (choice.value.toText() != "99" && digits.startsWith(choice.value.toText()))
        return country_->setValue(choice.value);
    }
  }

  QString message() const { return text_->toPlainText(); }
  QString receiver() const { return checkmobilnumber(number_->text(), country()); }
  // A blank text counts as 0 units, so even an account with no credit shows no warning until
  // something is typed.
  int units() const { return message().trimmed().isEmpty() ? 0 : smsUnits(message()); }

  void sendSms() {
    // Tests the typed text as well as the normalised number, since the country code alone could
    // otherwise make up the receiver.
    if (number_->text().trimmed().isEmpty() || receiver().size() <= 2)
      return informBriefly("ungültige Telefonnummer!", 2000);
    // Passes the number both as typed and as normalised. The text goes out without blanks or line
    // breaks at either end.
    const SmsOutcome outcome = sendPaidSms(session(), {.sender = SmsSender::Messaging,
                                                       .typedNumber = number_->text().trimmed(),
                                                       .receiver = receiver(),
                                                       .text = QString(message().trimmed()).remove("\r\n"),
                                                       .kd_nr = arguments_.kd_nr,
                                                       .user = windowUser()});
    // Updated before the stop check, so that a refused send also refreshes the credit label, the
    // warning and the buttons.
    credit_ = outcome.creditLeft;
    // A check that stopped the send leaves the window open.
    if (!outcome.stop.isEmpty()) return warn(outcome.stop);
    if (!outcome.told.isEmpty()) inform(outcome.told);
    for (const QString& failure : outcome.failures) warn(failure);
    // Reached after failures too: once the send was not stopped, the window closes and the text
    // cannot be sent again from it.
    Release();
  }

  windows::MessageArguments arguments_;
  std::optional<Row<Stamm>> customer_;
  // Null unless the window was opened for an e-mail; FirstActivate relies on that.
  EmailPage* email_ = nullptr;
  // This and the next three controls exist only on the SMS page, so the helpers that read them
  // must not be called for other kinds.
  TextBox* number_ = nullptr;
  ComboBox* country_ = nullptr;
  TextBox* prefix_ = nullptr;
  MemoBox* text_ = nullptr;
  int credit_ = 0;
  /// Whether the word processor for letters is there.
  bool lwordapplication_ = true;
};

}  // namespace

REGISTER_WINDOW(MessagingWindow, windows::comunic);

}  // namespace messaging
