#include <QJsonDocument>
#include <QJsonObject>

#include "messaging/dispatch/rules/messages.h"
#include "support/test.h"

namespace messaging {
namespace {

/// How the deliveries before this one read a message's payload, kept as they were: only a JSON object that names whom
/// it goes to, with a number of units; the earlier of the two took a list's entries as its one `entry`, as here, and a
/// mail to the maker for one of the messaging window. Answers that entry, none where they refused the payload.
std::optional<qint64> earlierDeliveriesRead(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  const QJsonObject values = document.object();
  const bool named = values["recipient"].isString() && !values["recipient"].toString().trimmed().isEmpty();
  const bool reaches = values["receiver"].isString();
  if (!document.isObject() || !named || !reaches || values["units"].toInt(-1) < 0) return std::nullopt;
  return qint64(values["entry"].toDouble());
}

// What an earlier delivery would read as something else it refuses, and keeps apart: a list or sheet of several
// entries, which it would give back or close as its first entry alone, and a mail to the maker, which it would take for
// one of the messaging window and never send. What it reads as it is stays as it was written, and this version reads
// all.
TEST(OlderPayloads, EarlierDeliveriesRefuseWhatTheyWouldMisreadAndReadTheRestAsBefore) {
  struct Case {
    const char* what;
    QString stored;
    std::vector<qint64> entries;
    bool refused;
    /// Whether this version reads it back as written.
    bool readBack;
  };
  const auto printed = [](const PrintMessage& printout) {
    const QString stored = PrintCodec::write(printout);
    const std::optional<PrintMessage> read = PrintCodec::read(stored);
    return std::pair{stored, read && read->entries == printout.entries};
  };
  const auto mailed = [](const MailMessage& mail) {
    const QString stored = MailCodec::write(mail);
    const std::optional<MailMessage> read = MailCodec::read(stored);
    return std::pair{stored,
                     read && read->entry == mail.entry && read->route == mail.route && read->subject == mail.subject};
  };
  const PrintMessage list{.recipient = "3 Kunden", .entries = {11, 12, 13}};
  const SheetMessage sheet{.recipient = "3 Kunden", .entries = {21, 22}, .layout = "Kontrolle Linsen"};
  const SmsMessage sms{.recipient = "Maria Huber, 0664 5551002", .number = "06645551002", .units = 2, .entry = 7};
  const auto [listStored, listRead] = printed(list);
  const auto [orderStored, orderRead] = printed({.recipient = "3 Kunden", .entries = {11, 12}});
  const auto [oneStored, oneRead] = printed({.recipient = "Maria Huber", .entries = {11}});
  const auto [makerStored, makerRead] = mailed({.recipient = "den Hersteller („SMS Bestellung“)",
                                                .address = "hersteller@example.org",
                                                .subject = "SMS Bestellung",
                                                .text = "4711 hat 1000 SMS aufgebucht bekommen.",
                                                .route = MailRoute::Maker,
                                                .owed = true});
  const auto [entryStored, entryRead] =
      mailed({.recipient = "Maria Huber", .address = "m@example.at", .route = MailRoute::Entry, .entry = 7});
  const auto [windowStored, windowRead] =
      mailed({.recipient = "Maria Huber", .address = "m@example.at", .subject = "Termin"});
  const std::optional<SheetMessage> sheetRead = SheetCodec::read(SheetCodec::write(sheet));
  const std::optional<SmsMessage> smsRead = SmsCodec::read(SmsCodec::write(sms));
  const Case cases[] = {
      {"a call list of three entries", listStored, list.entries, true, listRead},
      {"an order list of two entries", orderStored, {11, 12}, true, orderRead},
      {"a sheet of two entries", SheetCodec::write(sheet), sheet.entries, true,
       sheetRead && sheetRead->entries == sheet.entries},
      {"the maker's mail of an SMS top-up", makerStored, {}, true, makerRead},
      {"a call list of one entry", oneStored, {11}, false, oneRead},
      {"an SMS", SmsCodec::write(sms), {7}, false, smsRead && smsRead->entry == 7 && smsRead->units == 2},
      {"a notification entry's e-mail", entryStored, {7}, false, entryRead},
      {"the messaging window's e-mail", windowStored, {}, false, windowRead},
  };
  for (const Case& c : cases) {
    const std::optional<qint64> older = earlierDeliveriesRead(c.stored);
    EXPECT_EQ(!older, c.refused) << c.what;
    if (older) EXPECT_EQ(*older, c.entries.empty() ? 0 : c.entries.front()) << c.what;
    EXPECT_TRUE(c.readBack) << c.what;
  }
  // A newer version's envelope is refused here alike.
  EXPECT_FALSE(PrintCodec::read(R"([3,"{\"recipient\":\"Maria Huber\",\"receiver\":\"\",\"units\":0}"])"));
}

// Every payload that this version writes, of every medium, is one that the deliveries before read as this one means
// it, or refuse: a payload that they read holds only the fields that they knew, so that none of what they would pass
// over (a kept SMS's reason, which they would give back as one that a send cut off) reaches them outside the envelope.
TEST(OlderPayloads, EarlierDeliveriesReadNoFieldThatTheyDidNotKnow) {
  const QStringList lastDeliveryFields{"attachments", "entries",   "entry",     "kd_nr",      "layout",
                                       "mail",        "on_screen", "owed",      "print_file", "print_number",
                                       "printer",     "receiver",  "recipient", "sender",     "sent_on",
                                       "subject",     "text",      "units",     "via"};
  const SmsMessage sms{.recipient = "Maria Huber, 0664 5551002", .number = "06645551002", .text = "Hallo", .units = 1};
  SmsMessage kept = sms;
  kept.keptBecause = "Der SMS-Dienst ist nicht erreichbar.";
  const struct {
    const char* what;
    QString stored;
    bool refused;
  } cases[] = {
      {"an SMS", SmsCodec::write(sms), false},
      {"a notification's SMS", SmsCodec::write({.recipient = "Huber", .number = "1", .entry = 7}), false},
      {"the SMS desk's SMS", SmsCodec::write({.recipient = "Huber", .number = "1", .sender = SmsSender::DeskParts}),
       false},
      {"a staff SMS", SmsCodec::write({.recipient = "1", .number = "1", .owed = true, .service = SmsService::Pool}),
       false},
      {"a kept SMS", SmsCodec::write(kept), true},
      {"a mail with its copies",
       MailCodec::write({.recipient = "Huber",
                         .address = "h@example.org",
                         .attachments = {"Postausgang\\448fdd56-0aa3-4255-bb58-f377515e5da7\\Angebot.pdf"}}),
       false},
      {"a notification's mail", MailCodec::write({.recipient = "Huber", .route = MailRoute::Entry, .entry = 7}), false},
      {"the maker's mail", MailCodec::write({.recipient = "Hersteller", .route = MailRoute::Maker, .owed = true}),
       true},
      {"a letter",
       PrintCodec::write({.recipient = "Huber",
                          .entries = {7},
                          .layout = "Kontrolle",
                          .printFile = "a.pdf",
                          .printNumber = 2,
                          .onScreen = true}),
       false},
      {"a call list", PrintCodec::write({.recipient = "2 Kunden", .entries = {7, 8}}), true},
      {"a data sheet", SheetCodec::write({.recipient = "Huber", .entries = {7}, .layout = "Kontrolle"}), false},
      {"a sheet of two", SheetCodec::write({.recipient = "2 Kunden", .entries = {7, 8}}), true},
  };
  for (const auto& c : cases) {
    const bool read = earlierDeliveriesRead(c.stored).has_value();
    EXPECT_EQ(!read, c.refused) << c.what;
    if (!read) continue;
    for (const QString& field : QJsonDocument::fromJson(c.stored.toUtf8()).object().keys())
      EXPECT_TRUE(lastDeliveryFields.contains(field)) << c.what << ": " << field.toStdString();
  }
}

// What the last delivery stored of each kind of message, as its shops hold it, reads by the codec of its medium with
// what its receiver needs: whom it goes to, where, what it says and costs, by which service or route, and the entries
// that it sends. A begun mail that names the user's own file does not read, and reads by name only to be asked about.
TEST(OlderPayloads, EachMediumReadsWhatTheLastDeliveryStored) {
  const QString head =
      R"j({"attachments":[],"entry":%1,"kd_nr":100002,"layout":"Kontrolle","mail":1,"owed":false,)j"
      R"j("printer":"Testdrucker","receiver":"%2","recipient":"%3","sender":1,"sent_on":"2026-03-17",)j"
      R"j("subject":"","text":"%4","units":%5,"via":""})j";
  const QString staff = R"j({"attachments":[],"entry":0,"kd_nr":0,"mail":0,"owed":true,"receiver":"436641",)j"
                        R"j("recipient":"436641 (Tagesabschluss Nr. 55)","sender":0,"sent_on":"","subject":"",)j"
                        R"j("text":"LOSUNG 12 17.03.2026","units":0,"via":"Pool"})j";
  const QString maker =
      R"j({"attachments":[],"entry":0,"kd_nr":0,"mail":2,"owed":true,)j"
      R"j("receiver":"aufladung@hersteller.example","recipient":"den Hersteller („SMS Bestellung“)",)j"
      R"j("sender":0,"sent_on":"","subject":"SMS Bestellung","text":"VANTERO hat 1000 SMS.","units":0,)j"
      R"j("via":""})j";
  const QString picked = R"j({"attachments":["C:\\Briefe\\Kostenvoranschlag.pdf"],"entry":0,"kd_nr":100002,"mail":0,)j"
                         R"j("owed":false,"receiver":"kunde@example.org","recipient":"kunde@example.org","sender":0,)j"
                         R"j("sent_on":"","subject":"Kostenvoranschlag","text":"Anbei.","units":0,"via":""})j";
  const QDate sentOn(2026, 3, 17);

  const std::optional<SmsMessage> sms =
      SmsCodec::read(head.arg("6", "496645551002", "Maria Huber, 0664 5551002", "Ihre Kontrolle ist fällig.", "1"));
  ASSERT_TRUE(sms);
  EXPECT_EQ(sms->number, "496645551002");
  EXPECT_EQ(sms->text, "Ihre Kontrolle ist fällig.");
  EXPECT_EQ(sms->units, 1);
  EXPECT_EQ(sms->entry, 6);
  EXPECT_EQ(sms->sentOn, sentOn);
  EXPECT_EQ(sms->sender, SmsSender::Dispatch);
  const std::optional<SmsMessage> closing = SmsCodec::read(staff);
  ASSERT_TRUE(closing);
  EXPECT_TRUE(closing->owed);
  EXPECT_EQ(closing->service, SmsService::Pool);
  EXPECT_EQ(closing->text, "LOSUNG 12 17.03.2026");

  const std::optional<MailMessage> notification =
      MailCodec::read(head.arg("7", "maria@example.org", "Maria Huber, maria@example.org", "", "0"));
  ASSERT_TRUE(notification);
  EXPECT_EQ(notification->route, MailRoute::Entry);
  EXPECT_EQ(notification->entry, 7);
  EXPECT_EQ(notification->address, "maria@example.org");
  const std::optional<MailMessage> topUp = MailCodec::read(maker);
  ASSERT_TRUE(topUp);
  EXPECT_EQ(topUp->route, MailRoute::Maker);
  EXPECT_EQ(topUp->subject, "SMS Bestellung");
  EXPECT_TRUE(topUp->owed);
  EXPECT_FALSE(MailCodec::read(picked));
  ASSERT_TRUE(MailCodec::named(picked));
  EXPECT_EQ(MailCodec::named(picked)->attachments, QStringList{"C:\\Briefe\\Kostenvoranschlag.pdf"});
  EXPECT_THAT(MailCodec::unread(picked), HasText("Kostenvoranschlag.pdf"));

  for (const qint64 entry : {8, 9, 12}) {  // a letter, a call list, an order list
    const std::optional<PrintMessage> printout =
        PrintCodec::read(head.arg(QString::number(entry), "maria@example.org", "Maria Huber", "", "0"));
    ASSERT_TRUE(printout) << entry;
    EXPECT_EQ(printout->entries, std::vector<qint64>{entry});
    EXPECT_EQ(printout->layout, "Kontrolle");
    EXPECT_EQ(printout->printer, "Testdrucker");
    EXPECT_EQ(printout->sentOn, sentOn);
  }
  for (const qint64 entry : {10, 11}) {  // a word processor's letter, a data file
    const std::optional<SheetMessage> sheet =
        SheetCodec::read(head.arg(QString::number(entry), "maria@example.org", "Maria Huber", "", "0"));
    ASSERT_TRUE(sheet) << entry;
    EXPECT_EQ(sheet->entries, std::vector<qint64>{entry});
    EXPECT_EQ(sheet->layout, "Kontrolle");
  }
}

}  // namespace
}  // namespace messaging
