/*
 * Both functions queue the dialog's steps first and end with the click on the till that opens the
 * dialog and so runs them.
 */
#include "walks/register_steps.h"

void payOnTheStandardReceipt(ScriptedUser& user, const Screen& till, const QString& kind) {
  user.inDialog("wBezahlen", [kind](Screen payment) {
    for (const QString& button : {QString("cmdChoiceAB"), "cmdChoice" + kind, QString("Standardbon")})
      payment.click(button);
  });
  till.click("cmdBezahlen");
}

void bookPostage(ScriptedUser& user, const Screen& till) {
  user.willChoose({"Ausgabe buchen"});
  user.inDialog("ausgabe", [&user](Screen entry) {
    entry.type("txtBetrag", "12");
    entry.choose("comboText", "Porto");
    // Queued before the save, which asks the question.
    user.willAnswer("Nein");
    entry.click("speichern und zurück");
  });
  till.click("Kassabuch");
}
