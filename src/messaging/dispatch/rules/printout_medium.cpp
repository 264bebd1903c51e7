#include "data/tables/customers/kontrolle.h"
#include "messaging/dispatch/rules/message_media.h"
#include "messaging/notifications/rules/lens_orders.h"

// The printout as a medium: a letter, a call list or an order list, with its words and the user's answers about one
// in doubt, and the receiver that its window enrolls with the send that prints it; the supplier has an order list
// that went, whose entries are then ordered.

namespace messaging {
namespace {

constexpr char askPrinted[] = "Ist das gelungen? Im Zweifel sehen Sie am Drucker oder im Ordner nach.";
constexpr Medium printMedium{
    .yes = "Gedruckt", .no = "Nicht gedruckt", .done = "gedruckt", .question = askPrinted, .takesLine = false};
constexpr char printHanded[] = "zum Drucken gegeben";

}  // namespace

constexpr KindText letterText{printMedium, "Der Brief an", printHanded};
constexpr KindText callListText{printMedium, "Die Anrufliste mit", printHanded};
constexpr KindText orderListText{printMedium, "Die Bestellliste mit", printHanded,
                                 "Der Termin kommt erst wieder in eine Bestellliste", true};

MessageReceiver<PrintCodec> printoutReceiver(const MessageKind<PrintCodec>& kind, MessageSend<PrintMessage> send) {
  return messageReceiver<PrintCodec>(
      kind,
      [send = std::move(send)](Session& session, const outbox::Job&, const MessageName&, const PrintMessage& printout,
                               const outbox::User& user) { return send(session, printout, user); },
      notHandedOverOf(kind),
      [ordered = kind.text->orders](Session& session, const outbox::Job&, const MessageName& subject,
                                    const PrintMessage& printout, const StepResult& result) {
        const bool settled = settleKnown(session, subject, knownOf(printout), result);
        // The supplier has the order list: its entries are ordered.
        if (ordered && result.state != StepState::Refused) {
          Rows<Kontrolle> entries;
          for (const qint64 recno : printout.entries)
            if (const std::optional<Row<Kontrolle>> entry = session.hold<Kontrolle>(recno)) entries.push_back(*entry);
          closeAsOrdered(session, entries, printout.sentOn);
        }
        return settled;
      });
}

}  // namespace messaging
