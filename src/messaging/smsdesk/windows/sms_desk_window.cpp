#include "core/clock.h"
#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/phone_numbers.h"
#include "core/settings.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/window_user.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "messaging/compose/rules/text_templates.h"
#include "messaging/compose/windows/save_text.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/sms_routes.h"
#include "messaging/smsdesk/rules/desk_sending.h"
#include "messaging/smsdesk/rules/serial_sms.h"
#include "messaging/smsdesk/windows/phone_book_panel.h"

namespace messaging {
namespace {

/// An entry of the recipient list.
struct Depot {
  FIELDS(Depot);
  TEXT_FIELD(name, 100);
  TEXT_FIELD(number, 35);
  INT_FIELD(kd_nr, 10);
};

const Choices countries{
    {"43", "Österreich"}, {"49", "Deutschland"}, {"39", "Italien"}, {"41", "Schweiz"}, {"99", "Sonstige"}};

QString ownCountry() {
  const QString code = oSettings.CountryCode.trimmed().toUpper();
  return code == "D" ? "49" : code == "I" ? "39" : code == "C" ? "41" : code == "A" ? "43" : QString();
}

/// Sends one text as SMS to a typed number, to picked customers or to the members of a phone-book group.
class SmsDeskWindow : public Form {
 public:
  SmsDeskWindow()
      : Form({.name = "wSMS", .caption = "SMS Nachricht", .size = {1240, 700}}),
        depot_(workingList<Depot>({})),
        book_(new PhoneBookPanel(session(), [this](std::vector<Recipient> added) { addRecipients(added); })) {
    setContent(ui::row({ui::grow(book_), ui::column({recipientsPart(), ui::grow(textPart())})}));
    setbuttons({{Cmd::Lts01, "SMS bestellen", "SMS Pakete bestellen", [] { showDesk("yolorder"); }},
                {Cmd::Close, "schließen", "Schließen"}});
  }

 private:
  int recipients() const { return std::max<int>(1, int(depot_.count())); }
  int total() const { return smsPerRecipient(text()) * recipients(); }
  int credit() const { return smsCredit(session()); }
  bool covered() const { return credit() - total() >= 0; }
  QString text() const { return text_->toPlainText(); }
  QString country() const {
    return country_->value().toText() == "99" ? prefix_->text().trimmed() : country_->value().toText();
  }

  QWidget* recipientsPart() {
    auto* toCustomer = ui::button("cmdSMSKunde", "SMS an", [this] {
      const auto customer = book_->customer();
      addRecipients({{((*customer)[Stamm::name].trimmed() + ' ' + (*customer)[Stamm::vorname].trimmed()).trimmed(),
                      checkmobilnumber((*customer)[Stamm::telefon1]), (*customer)[Stamm::kd_nr]}});
    });
    ui::track(toCustomer, [this, toCustomer] {
      const auto customer = book_->customer();
      toCustomer->setText(
          customer
              ? "SMS an " + ((*customer)[Stamm::name].trimmed() + ' ' + (*customer)[Stamm::vorname].trimmed()).trimmed()
              : QString("SMS an"));
    });
    toCustomer->enabledWhen([this] {
      const auto customer = book_->customer();
      return customer && !(*customer)[Stamm::telefon1].trimmed().isEmpty();
    });
    auto* toGroup = ui::button("cmdSMSGruppe", "SMS an", [this] { addGroupRecipients(); });
    ui::track(toGroup,
              [this, toGroup] { toGroup->setText(groupLabel().isEmpty() ? QString() : "SMS an " + groupLabel()); });
    toGroup->visibleWhen([this] { return book_->group() != 0; });
    auto* list = new Grid("lstSMSDepot", depot_,
                          {{.caption = "Empfänger", .field = Depot::name, .chars = 18, .stretch = true},
                           {.caption = "Nummer", .field = Depot::number, .chars = 16}});
    list->setVisibleRows(5)->setEmptyText("Keine Empfänger");
    auto* remove = ui::button("cmdLoeschen", "aktuellen Eintrag löschen", [this] { depot_.newtabledelete(); });
    remove->enabledWhen([this] { return !depot_.eof(); });
    auto* reset = ui::button("cmdReset", "SMS Liste rücksetzen", [this] {
      depot_.setRecords({});
      number_->setText({});
      info_ = {};
      text_->setPlainText({});
    });
    number_ = ui::textInput("txtMobilNumber", 35)->onType([] {});
    number_->editableWhen([this] { return depot_.count() <= 1; });
    country_ = ui::comboInput("comboVorwahl", countries)->withValue(ownCountry());
    country_->editableWhen([this] { return depot_.count() <= 1; });
    prefix_ = ui::textInput("txtVorwahl", 2)->digitsOnly();
    prefix_->visibleWhen([this] { return country_->value().toText() == "99"; });
    auto* normalised = ui::label()->named("lblTelefonNumber")->showing([this] { return shownNumber(); });
    auto* info = ui::label()->named("lblInfoSms")->showing([this] { return info_; });
    return ui::group(
        "SMS senden an",
        ui::column({ui::row({toCustomer, toGroup, ui::stretch()}), list, ui::row({remove, reset, ui::stretch(), info}),
                    ui::fields({{"Senden an", ui::row({number_, country_, prefix_})}, {"", normalised}})}));
  }

  QString shownNumber() const {
    const QString number = checkmobilnumber(number_->text());
    return number.size() > 2 ? number : QString("TelefonFormat");
  }

  QString groupLabel() const { return book_->groupName(); }

  QWidget* textPart() {
    text_ = ui::memoInput("edtText")->lines(5);
    // The editor tells of each change while it is still making it, so the cut waits until it is done.
    text_->onChange([this] {
      QMetaObject::invokeMethod(
          text_, [this] { cutToLength(); }, Qt::QueuedConnection);
    });
    auto* left = ui::label()->named("lblLenChar")->showing([this] {
      return QString("Noch %1 Zeichen").arg(160 - weightedLength(text()));
    });
    auto* each =
        ui::label()->named("lblSmsCount")->showing([this] { return QString::number(smsPerRecipient(text())); });
    auto* all = ui::label()->named("lblGesCount")->showing([this] { return QString::number(total()); });
    auto* templates = ui::comboInput("comboSchreiben", textChoices(QStringList{""} + textTemplates()));
    templates->onChange([this, templates] {
      if (templates->value().toText().isEmpty()) return;
      text_->setPlainText(templateText(templates->value().toText()));
      cutToLength();
    });
    auto* save = ui::button("cmdSpeichern", " Text speichern unter", [this] { saveTextAs(text()); })->withIcon("save");
    save->visibleWhen([this] { return covered(); })->enabledWhen([this] { return !text().trimmed().isEmpty(); });
    auto* account = ui::label()->named("txtSMSKonto")->showing([this] { return QString::number(credit()); });
    auto* route = ui::label()->named("lblXML")->showing([] { return routeLabel(); });
    auto* warning = ui::label("Achtung, SMS Konto wurde überschritten !!!", Label::Look::Alert)->named("lblSMSOut");
    warning->visibleWhen([this] { return !covered(); });
    auto* send = ui::button("cmdSenden", "    Senden", [this] { sendToList(); })->withIcon("chat-dots")->primary();
    send->visibleWhen([this] { return covered(); });
    auto* parts = ui::button("cmdSenden_zuvor", "    Senden", [this] { sendParts(); })->withIcon("chat-dots");
    parts->tip("in Teilen an die Nummer senden")->visibleWhen([this] { return covered(); });
    auto* infobox =
        ui::label(
            "Diese Funktion stellen wir Ihnen gerne zur Verfügung!\nDa unser Provider laufend die Kosten anpasst,\n"
            "sehen wir uns veranlasst, künftig dieses Service kostenpflichtig zu machen",
            Label::Look::Note)
            ->named("edtInfobox");
    return ui::column(
        {ui::fields({{"Schreiben", templates}, {"Text", text_}}),
         ui::row({left, ui::stretch(), each, "SMS/Empfänger", ui::space(12), all, "SMS Gesamt zu verschicken"}),
         ui::row({"SMS Konto", account, route, ui::stretch(), save}), warning,
         ui::row({infobox, ui::stretch(), parts, send}), serialPart()});
  }

  QWidget* serialPart() {
    from_ = ui::numberInput("Tstextbox2", 4, 0)->withValue(0);
    to_ = ui::numberInput("Tstextbox3", 4, 0)->withValue(0);
    auto* count = ui::label()->named("Tstextbox5")->showing([this] { return QString::number(serialCount_); });
    table_ = ui::textInput("Tstextbox6", 40);
    testOnly_ = ui::checkInput("Tscheckbox1", "nur testen")->onChange([this] {
      const QString serial = serialText();
      if (serial.isEmpty()) return;
      serialText_ = serial;
      text_->setPlainText(serial);
      informBriefly(QString::number(serial.size()), 1000);
    });
    auto* run = ui::button("Tscommandbutton1", "SMS- Serie", [this] {
                  serialRun();
                })->tip("zororadi\\serienbriefe\\sms\\smstext.txt und smstelefon.csv ");
    auto* serial = ui::group("Serien SMS", ui::row({"von", from_, "bis", to_, "gesamt", count, "Tabelle", table_,
                                                    testOnly_, ui::stretch(), run}));
    ui::visibleWhen(serial, [] { return oSettings.ClientToCode.toUpper() == "KESTRANOVA"; });
    return serial;
  }

  void addRecipients(const std::vector<Recipient>& added) {
    const bool wasEmpty = depot_.isEmpty();
    for (const Recipient& recipient : added) {
      depot_.newappendblank();
      depot_.set(Depot::name, recipient.name).set(Depot::number, recipient.number).set(Depot::kd_nr, recipient.kd_nr);
    }
    if (wasEmpty && depot_.count() == 1) {
      const auto customer = session().find<Stamm>(Stamm::kd_nr == added.front().kd_nr);
      number_->setText(customer ? (*customer)[Stamm::telefon1].trimmed() : added.front().number);
      info_ = " " + added.front().name;
    } else if (depot_.isEmpty()) {
      number_->setText(groupLabel() + "...");
      info_ = " " + groupLabel();
    } else {
      number_->setText("...");
      info_ = " mehrere Empfänger";
    }
  }

  void addGroupRecipients() { addRecipients(groupRecipients(session(), book_->group())); }

  void cutToLength() {
    // The serial text goes out whole or in its parts, however long it is.
    if (weightedLength(text()) < 160 || text() == serialText_) return;
    // Never between the two halves of a character outside the basic plane.
    const QString whole = text();
    text_->setPlainText(whole.left(whole.size() > 160 && whole.at(159).isHighSurrogate() ? 159 : 160));
    waitwindow("maximale Länge für SMS von 160 Zeichen erreicht", Wait::Nowait);
  }

  std::vector<Recipient> listed() const {
    std::vector<Recipient> all;
    for (const Record& row : depot_.records()) all.push_back({row[Depot::name], row[Depot::number], row[Depot::kd_nr]});
    return all;
  }

  /// Tells what a send did, and whether anything went out at all.
  void report(const DeskSend& sent, bool quiet) {
    if (!sent.stop.isEmpty() && sent.stop != SMSPOOL_LOC) warn(sent.stop);
    for (const QString& failure : sent.failures) warn(failure);
    if (!quiet && !sent.told.isEmpty()) inform(sent.told);
  }

  void sendToList() {
    if (!covered()) return;
    if (number_->text().trimmed().isEmpty() || text().trimmed().isEmpty()) return warn(SMSNOTEXT_LOC);
    std::vector<Recipient> to = listed();
    // A group without members leaves only its name in the number box, and that is no number to send to.
    if (to.empty() && number_->text().endsWith("...")) return warn(SMSNOTEXT_LOC);
    if (to.empty()) to.push_back({"", shownNumber() == "TelefonFormat" ? QString() : shownNumber(), 0});
    report(sendToRecipients(session(), to, country(), text(), false, windowUser()), false);
  }

  void sendParts() {
    if (shownNumber() == "TelefonFormat") return informBriefly("ungültige Telefonnummer!", 2000);
    const auto customer = book_->customer();
    const DeskSend sent =
        sendInParts(session(), {"", shownNumber(), customer ? (*customer)[Stamm::kd_nr] : 0}, text(), windowUser());
    if (sent.stop == SMSPOOL_LOC) return;
    report(sent, false);
    Release();
  }

  void serialRun() {
    const SerialFiles files = serialFiles(table_->text(), testOnly_->value().toBool());
    serialCount_ = int(files.numbers.size());
    for (const QString& missing : files.missing) inform(missing, "");
    if (!files.missing.isEmpty()) return;
    int from = from_->value().toInt(), to = to_->value().toInt();
    if (testOnly_->value().toBool() && serialCount_ < 10) from = 1, to = serialCount_;
    if (from <= 0 || to < from) return inform("Bitte 'von' und 'bis' eingeben", "");
    // One run for the series: what is left is finished before its first send, and the line is dialled once for all.
    SendRun run(session(), windowUser());
    for (int position = from, step = 1; position <= to; ++position, ++step) {
      if (position > serialCount_) continue;
      const QString number = checkmobilnumber(files.numbers[position - 1]).remove('+');
      number_->setText(number);
      informBriefly(QString::number(position) + " / " + QString::number(serialCount_), 500);
      report(sendToRecipients(run, {{"", number, 0}}, country(), files.text, true), true);
      if (asksToStop(step) && confirm("Abbrechen", "", Answer::No)) return;
    }
  }

  Cursor<Depot> depot_;
  PhoneBookPanel* book_;
  TextBox* number_ = nullptr;
  ComboBox* country_ = nullptr;
  TextBox* prefix_ = nullptr;
  MemoBox* text_ = nullptr;
  TextBox* from_ = nullptr;
  TextBox* to_ = nullptr;
  TextBox* table_ = nullptr;
  CheckBox* testOnly_ = nullptr;
  QString info_;
  QString serialText_;
  int serialCount_ = 0;
};

}  // namespace

REGISTER_WINDOW(SmsDeskWindow, windows::desksms);

}  // namespace messaging
