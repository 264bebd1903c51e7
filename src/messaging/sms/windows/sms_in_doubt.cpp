/*
 * Clears up what an earlier send left open before a new one starts: the units of messages never
 * handed over go back first, then the user is asked about each message still in doubt, one box at
 * a time.
 */
#include "messaging/sms/windows/sms_in_doubt.h"

#include "frame/message_box.h"
#include "messaging/sms/rules/sms_going_out.h"

namespace messaging {

void askAboutSmsInDoubt(Session& session) {
  // What a send cut off had not handed over yet did not go out.
  giveBackUnsent(session);
  for (const SmsInDoubt& doubt : smsInDoubt(session)) {
    // Only a doubt with an entry is told that its notification returns to the list.
    const QString notAgain =
        doubt.sms.entry != 0 ? "Nicht angekommen: die Einheiten werden zurückgebucht, und die Benachrichtigung "
                               "kommt zurück nach „zu benachrichtigen“, für den nächsten Versand."
                             : "Nicht angekommen: die Einheiten werden zurückgebucht; senden Sie sie bei Bedarf neu.";
    const int answer = paraclass(doubtText(doubt) +
                                     "\n\nIst sie angekommen? Im Zweifel fragen Sie den Empfänger oder sehen im Konto "
                                     "des SMS-Dienstes nach.\n" +
                                     notAgain,
                                 {"Angekommen", "Nicht angekommen", "Später fragen"});
    // The third button settles nothing, so the message stays in doubt and comes up again at the
    // next call.
    if (answer == 1 || answer == 2) settleSmsInDoubt(session, doubt, answer == 1);
  }
}

}  // namespace messaging
