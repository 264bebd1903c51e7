/*
 * Switches a right on in the database and prepares the answers that a scripted user gives to the
 * login dialog.
 */
#include "driver/rights.h"

#include "data/session.h"
#include "data/tables/frame/pwsource.h"
#include "support/test.h"

void askRight(const QString& right) {
  const Session session;
  EXPECT_EQ(session.rows<Pwsource>(Pwsource::pwkurz.is(right)).update({Pwsource::pwfrage.to(true)}), 1) << right;
}

void willLogIn(ScriptedUser& user, const QString& shortCode, const QString& password) {
  // Captured by value, since the arguments may be gone by the time the dialog opens.
  user.inDialog("login", [=](Screen dialog) {
    dialog.type("comboBearbeiter", shortCode);
    if (dialog.texts().contains("Passwort") && dialog.isEnabled("txtPasswort"))
      dialog.typeOnly("txtPasswort", password);
    dialog.click("cmdOk");
  });
}

void willCancelLogin(ScriptedUser& user) {
  user.inDialog("login", [](Screen dialog) { dialog.click("cmdAbbrechen"); });
}
