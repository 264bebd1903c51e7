/*
 * Tests the gate in two ways: AccessCheck directly, for the rules without a window, and granted or
 * askAccess with a scripted user in the login dialog. The user's answers are set up before the
 * call that opens the dialog, and what he was told is checked after it. The cases rest on the test
 * shop's employees AB and MH and on askRight, which makes a right one that is asked.
 */
#include <QtTest/QTest>

#include "core/files.h"
#include "core/secrets.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/access/access_check.h"

class Access : public WindowTest {
 protected:
  // The fixture is built anew for each test, so "verfil" is asked in all of them.
  Access() { askRight("verfil"); }

  // Goes past the dialog, but still through answer, so it writes the login log and can replace a
  // plain password by its hash.
  bool passes(const AccessRequest& request, const QString& shortCode, const QString& password) {
    return AccessCheck(session, request).answer(shortCode, password).passed.has_value();
  }
  void change(const QString& shortCode, const std::vector<Assignment>& values) {
    session.rows<Employ>(Employ::em_kurz == shortCode).update(values);
  }
  QStringList loginLog() const {
    const QString path = programPath("Logs/logins.log");
    // A missing file counts as no lines, since nothing may have been logged yet.
    return QFile::exists(path) ? fromWindows1252(readFile(path)).split("\r\n", Qt::SkipEmptyParts) : QStringList();
  }
};

TEST_F(Access, AFreeRightPassesUnseenAndAKeyTheCatalogueLacksNever) {
  EXPECT_TRUE(granted("kabuch"));
  EXPECT_TRUE(user.told().isEmpty());
  // "verf" is only the beginning of the listed "verfil", so the lookup has to compare whole keys.
  EXPECT_FALSE(granted("verf"));
  EXPECT_FALSE(grantedWithoutAsking("verf"));
  EXPECT_EQ(user.told(), "Das Recht \"verf\" fehlt im Rechtekatalog. Zugriff nicht gestattet!");
  EXPECT_TRUE(loginLog().isEmpty());
}

TEST_F(Access, EachOkIsLoggedAndCancellingIsNot) {
  willLogIn(user, "AB", "falsch");
  EXPECT_FALSE(granted("verfil"));
  EXPECT_EQ(user.told(), "Zugriff nicht gestattet!");
  EXPECT_EQ(user.lastMood(), User::Mood::Warning) << "a message that waits to be read, not a passing notice";
  willCancelLogin(user);
  EXPECT_FALSE(granted("verfil"));
  // Neither the refused nor the cancelled login may leave a working user behind.
  EXPECT_EQ(oSettings.SuperUserName, "");

  user.inDialog("login", [](Screen dialog) {
    EXPECT_TRUE(dialog.hasFocus("comboBearbeiter"));
    dialog.type("comboBearbeiter", "ab", Qt::Key_Return);
    EXPECT_TRUE(dialog.hasFocus("txtPasswort"));
    dialog.picture("login-asked");
    // Spaces around the password and its capitals make no difference, nor does the spelling
    // "VerFil" of the key below.
    dialog.type("txtPasswort", " DEMO ", Qt::Key_Return);
  });
  EXPECT_EQ(askAccess({"VerFil"}).value().cBearbeiter, "Berger Anna");
  EXPECT_EQ(oSettings.SuperUserName, "AB");

  // Three dialogs were opened but two lines are expected: the refusal and the success. The
  // cancelled one was never judged.
  ASSERT_EQ(loginLog().size(), 2);
  EXPECT_THAT(loginLog()[0].toStdString(),
              testing::MatchesRegex(R"(\*--> Login am 17.03.2026-10:00:00 von 'AB' für 'verfil' auf Computername '.+' )"
                                    R"(Clientname '.*' abgelehnt\. <--\*)"));
  EXPECT_THAT(loginLog()[1], HasText("' erlaubt. <--*"));
}

TEST_F(Access, APickFromTheOpenListMovesOnToThePassword) {
  user.inDialog("login", [](Screen dialog) {
    auto& staff = dialog.get<ComboBox>("comboBearbeiter");
    dialog.press(Qt::Key_Down);
    EXPECT_TRUE(staff.view()->isVisible());
    // Home marks the first entry and Down the second, whose first name is checked at the end.
    // Return must both pick it and move the focus to the password.
    QTest::keyClick(staff.view(), Qt::Key_Home);
    QTest::keyClick(staff.view(), Qt::Key_Down);
    QTest::keyClick(staff.view(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(dialog.hasFocus("txtPasswort"));
    dialog.type("txtPasswort", "demo", Qt::Key_Return);
  });
  EXPECT_EQ(askAccess({"message"}).value().cBearbVorname, "Markus");
}

TEST_F(Access, NeedsTheRightThePasswordAndAPlaceOnTheList) {
  // The same employee and password give two answers: "verfil" must be held, which MH does not,
  // while "message" needs just the employee's own password.
  EXPECT_FALSE(passes({"verfil"}, "MH", "demo"));
  EXPECT_TRUE(passes({"message"}, "MH", "demo"));
  EXPECT_FALSE(passes({"message"}, "MH", ""));
  // The empty key takes the master password alone, so a valid employee is refused.
  EXPECT_FALSE(passes({""}, "AB", "demo"));
  // A key without a row needs a password even with protocol, and nobody can hold it.
  EXPECT_FALSE(passes({"unlisted", true}, "AB", "demo"));

  const Row<Employ> anna = *session.find<Employ>(Employ::em_kurz == "AB");
  // Each of the three changes must bar AB by itself: other branches, no permission to log in, no
  // password. The old value is put back after each, so that the next one is tested alone.
  for (const Assignment& bar : {Employ::em_cfil.to("11;21;"), Employ::pwable.to(false), Employ::em_pass.to("")}) {
    change("AB", {bar});
    EXPECT_FALSE(passes({"verfil"}, "AB", "demo") || passes({"verfil"}, "AB", "")) << bar.field.name;
    // With AB barred, MH moves up to the first place of the list.
    EXPECT_EQ(AccessCheck(session, {"verfil"}).staff().at(0)[Employ::em_kurz], "MH");
    change("AB", {{bar.field, anna.value(bar.field)}});
  }
}

TEST_F(Access, PlainPasswordsAreAcceptedAndReplacedByHashes) {
  change("AB", {Employ::em_pass.to("Geheim")});
  oSettings.MasterPassword = "Sesam";
  // The first round matches the plain texts and stores their hashes; the second must pass against
  // the hashes.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(passes({"verfil"}, "AB", "geheim"));
    EXPECT_EQ(AccessCheck(session, {""}).answer("", "sesam").passed.value().cEmpKurz, "GENERAL");
  }
  EXPECT_TRUE(isPasswordHash(session.find<Employ>(Employ::em_kurz == "AB").value()[Employ::em_pass]));
  EXPECT_TRUE(isPasswordHash(oSettings.MasterPassword));

  oSettings.MasterPassword.clear();
  // With the setting cleared, an empty entry must not count as the master password.
  EXPECT_FALSE(passes({"verfil"}, "", ""));
}

TEST_F(Access, AProtocolRecordsTheEmployeeWithoutAPassword) {
  // "anpassung" is free here, so the dialog opens only because of protocol. An unknown short code
  // is still refused.
  user.inDialog("login", [](Screen dialog) {
    EXPECT_FALSE(dialog.isEnabled("txtPasswort"));
    dialog.type("comboBearbeiter", "ZZ");
    dialog.click("Ok");
  });
  EXPECT_FALSE(askAccess({"anpassung", true}));
  EXPECT_THAT(user.told(), HasText("Bearbeiter nicht vorhanden"));

  user.inDialog("login", [](Screen dialog) {
    // With "ANAMNESE" the password line is left out altogether, not just disabled.
    EXPECT_FALSE(dialog.texts().contains("Passwort"));
    dialog.picture("login-anamnese");
    dialog.choose("comboBearbeiter", "MH");
    dialog.click("Ok");
  });
  EXPECT_EQ(askAccess({"anpassung", true, "ANAMNESE"}).value().cEmpKurz, "MH");
}

TEST_F(Access, TheSuperuserSkipsOnlyRightsHeld) {
  for (const char* right : {"superuser", "general", "leistfass"}) askRight(right);
  // A single "1" gives MH the right with record number 1 and no other. Logging in for "superuser"
  // needs no such mark, only the employee's own password.
  change("MH", {Employ::em_pwcode.to("1")});
  willLogIn(user, "MH");
  toggleSuperuser();
  ASSERT_TRUE(oSettings.isSuperuser);
  EXPECT_TRUE(granted("leistfass"));

  // The first right must not answer for the empty key, nor for a key that it begins with.
  for (const AccessRequest& request : {AccessRequest{"verfil"}, {""}}) {
    willCancelLogin(user);
    EXPECT_FALSE(askAccess(request)) << request.right;
  }
  // "leist" is the beginning of the listed "leistfass", which the superuser holds; it must still
  // count as unknown.
  EXPECT_FALSE(askAccess({"leist", true}));
  EXPECT_THAT(user.told(), HasText("fehlt im Rechtekatalog"));
  oSettings.SuperUserName = "AB";
  willCancelLogin(user);
  // "general" opens the dialog in superuser mode too, so cancelling it refuses the right.
  EXPECT_FALSE(granted("general"));

  toggleSuperuser();
  EXPECT_FALSE(oSettings.isSuperuser);
  EXPECT_EQ(oSettings.SuperUserName, "");
}

TEST_F(Access, TheDeletionCodeChangesDaily) {
  oSettings.DeletionCodeLetters = "ABC";
  oSettings.DeletionCodeDigits = "12";
  oSettings.MasterPassword = "Sesam";
  const AccessRequest request{"dsgvolosch", false, "100007"};
  // The test clock stands at 17 March, which gives J, followed by ABC, the text 100007 and 12.
  // Small letters are accepted.
  EXPECT_TRUE(passes(request, "", "jabc10000712"));
  // Neither an employee's short code nor the master password replaces the deletion code.
  EXPECT_FALSE(passes(request, "AB", "Sesam"));
  shop.clock.set(today().addDays(1));
  // On 18 March the letter is K, so yesterday's code no longer fits.
  EXPECT_FALSE(passes(request, "", "jabc10000712"));
}
