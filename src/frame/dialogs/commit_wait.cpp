/*
 * Called again and again while a COMMIT is unanswered; true means wait on, false means stop
 * waiting. The progress window and the silence at which the user was last asked live in statics,
 * so they carry over from call to call.
 */
#include "frame/dialogs/commit_wait.h"

#include "frame/dialogs/progress.h"
#include "frame/user.h"

namespace {

/// "Die Datenbank … antwortet noch nicht auf das Speichern (Bon 000123)."
QString silence(const SilentCommit& commit, const QString& how) {
  // One `arg` call fills all three places at once, so a percent sign in the action's name is not
  // taken for a placeholder.
  return QString("Die Datenbank %1 antwortet %2 auf das Speichern%3.")
      .arg(commit.place, how, commit.action.isEmpty() ? QString() : " (" + commit.action + ")");
}

}  // namespace

bool waitForTheServer(const SilentCommit& commit, std::chrono::milliseconds patience) {
  static std::unique_ptr<Progress> shown;
  static std::chrono::milliseconds asked{0};
  // A silence shorter than at the last question belongs to another wait, which starts with a new
  // window and a full patience.
  if (commit.over || commit.silent < asked) {
    shown.reset();
    asked = {};
    if (commit.over) return false;
  }
  if (!shown) shown = std::make_unique<Progress>(silence(commit, "noch nicht"), Progress::Escape::Ignored, 900);
  shown->pulse();
  // With a patience of 10 s the first question comes at 10 s; if it is answered at once, the next
  // comes at 20 s.
  if (commit.silent - asked < patience) return true;
  asked = commit.silent;
  const long seconds = std::chrono::duration_cast<std::chrono::seconds>(commit.silent).count();
  const AskingDuringCommit allowed;
  const int pressed = user().answer(
      {.title = "Der Server antwortet nicht",
       .text = silence(commit, QString("seit %1 Sekunden nicht").arg(seconds)) +
               " Ob gespeichert wurde, ist noch nicht bekannt.\n\n" +
               "Sie können weiter warten oder das Warten beenden. Wenn Sie das Warten beenden, bleibt offen, ob "
               "gespeichert wurde: Bitte erfassen Sie den Vorgang dann nicht erneut. Das Programm sagt, ob er "
               "gespeichert wurde, sobald die Datenbank wieder antwortet.",
       .mood = User::Mood::Warning,
       .buttons = {"Weiter warten", "Nicht mehr warten"}});
  // A box closed without an answer gives nothing up.
  if (pressed != 1) return true;
  shown.reset();
  return false;
}
