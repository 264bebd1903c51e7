#include "messaging/dispatch/windows/in_doubt.h"

#include "frame/message_box.h"
#include "messaging/dispatch/rules/going_out.h"

namespace messaging {

void askAboutMessagesInDoubt(Session& session) {
  // What a send cut off had not handed over yet did not go out.
  giveBackUnsent(session);
  for (const MessageInDoubt& doubt : messagesInDoubt(session)) {
    const auto [yes, no] = doubtAnswers(doubt.message.kind);
    const QString given = doubt.message.units != 0 ? " die Einheiten werden zurückgebucht," : "";
    const QString notAgain =
        doubt.message.entry != 0
            ? QString(
                  "%1:%2 und die Benachrichtigung kommt zurück nach „zu benachrichtigen“, für den nächsten "
                  "Versand.")
                  .arg(no, given)
            : QString("%1:%2 bei Bedarf bitte neu senden.").arg(no, given);
    const QString ask = doubt.message.kind == MessageKind::Sms || doubt.message.kind == MessageKind::Email
                            ? "Ist sie angekommen? Im Zweifel fragen Sie den Empfänger oder sehen beim Dienst nach."
                            : "Ist das gelungen? Im Zweifel sehen Sie am Drucker oder im Ordner nach.";
    const int answer = paraclass(doubtText(doubt) + "\n\n" + ask + "\n" + notAgain, {yes, no, "Später fragen"});
    if (answer == 1 || answer == 2) settleInDoubt(session, doubt, answer == 1);
  }
}

}  // namespace messaging
