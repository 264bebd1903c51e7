#include "messaging/dispatch/rules/message_media.h"

// The sheet as a medium: the word processor's letter or a data file, with its words and the user's answers about one
// in doubt, and the receiver that its window enrolls with the send that writes it.

namespace messaging {
namespace {

constexpr char askWritten[] = "Ist das gelungen? Im Zweifel sehen Sie am Drucker oder im Ordner nach.";
constexpr Medium sheetMedium{
    .yes = "Erstellt", .no = "Nicht erstellt", .done = "erstellt", .question = askWritten, .takesLine = false};

}  // namespace

constexpr KindText wordLetterText{sheetMedium, "Der Word-Serienbrief an", "an Word übergeben"};
constexpr KindText dataFileText{sheetMedium, "Die Datendatei mit", "geschrieben"};

MessageReceiver<SheetCodec> sheetReceiver(const MessageKind<SheetCodec>& kind, MessageSend<SheetMessage> send) {
  return messageReceiver<SheetCodec>(
      kind,
      [send = std::move(send)](Session& session, const outbox::Job&, const MessageName&, const SheetMessage& sheet,
                               const outbox::User& user) { return send(session, sheet, user); },
      notHandedOverOf(kind),
      [](Session& session, const outbox::Job&, const MessageName& subject, const SheetMessage& sheet,
         const StepResult& result) { return settleKnown(session, subject, knownOf(sheet), result); });
}

}  // namespace messaging
