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
  const OutgoingMessage list{
      .kind = MessageKind::CallList, .recipient = "3 Kunden", .receiver = "", .entry = 11, .entries = {11, 12, 13}};
  const struct {
    const char* what;
    OutgoingMessage message;
    bool refused;
  } cases[] = {
      {"a call list of three entries", list, true},
      {"an order list of two entries",
       [&] {
         OutgoingMessage order = list;
         order.kind = MessageKind::OrderList;
         order.entries = {11, 12};
         return order;
       }(),
       true},
      {"a sheet of two entries",
       [&] {
         OutgoingMessage sheet = list;
         sheet.kind = MessageKind::DataFile;
         sheet.entries = {21, 22};
         sheet.entry = 21;
         sheet.layout = "Kontrolle Linsen";
         return sheet;
       }(),
       true},
      {"the maker's mail of an SMS top-up",
       {.kind = MessageKind::Email,
        .recipient = "den Hersteller („SMS Bestellung“)",
        .receiver = "hersteller@example.org",
        .owed = true,
        .text = "4711 hat 1000 SMS aufgebucht bekommen.",
        .subject = "SMS Bestellung",
        .mail = MailRoute::Maker},
       true},
      {"a call list of one entry",
       {.kind = MessageKind::CallList, .recipient = "Maria Huber", .receiver = "", .entry = 11, .entries = {11}},
       false},
      {"an SMS", {.recipient = "Maria Huber, 0664 5551002", .receiver = "06645551002", .units = 2, .entry = 7}, false},
      {"a notification entry's e-mail",
       {.kind = MessageKind::Email,
        .recipient = "Maria Huber",
        .receiver = "m@example.at",
        .entry = 7,
        .mail = MailRoute::Entry},
       false},
      {"the messaging window's e-mail",
       {.kind = MessageKind::Email, .recipient = "Maria Huber", .receiver = "m@example.at", .subject = "Termin"},
       false},
  };
  for (const auto& c : cases) {
    const QString stored = MessageCodec<Addressed::Any>::write(c.message);
    const std::optional<qint64> older = earlierDeliveriesRead(stored);
    EXPECT_EQ(!older, c.refused) << c.what;
    if (older) EXPECT_EQ(*older, c.message.entry) << c.what;
    const std::optional<OutgoingMessage> read = MessageCodec<Addressed::Any>::read(stored);
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(entriesOf(*read), entriesOf(c.message)) << c.what;
    EXPECT_EQ(read->mail, c.message.mail) << c.what;
    EXPECT_EQ(read->subject, c.message.subject) << c.what;
  }
  // A newer version's envelope is refused here alike.
  EXPECT_FALSE(
      MessageCodec<Addressed::Any>::read(R"([3,"{\"recipient\":\"Maria Huber\",\"receiver\":\"\",\"units\":0}"])"));
}

}  // namespace
}  // namespace messaging
