/*
 * Drives the customer form as a user would and then checks what reached the database. A test hands
 * its steps to `work` or `saved`, which queue them and open the form; `saved` also clicks the save
 * button and reads the customer back. Messages, menu choices and answers go through `user`, and
 * answers have to be set before the click that asks for them. The card tests share
 * `connectReader`, whose path they give to a companion that plays the reader.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "core/settings.h"
#include "customers/record/rules/customer_record.h"
#include "data/tables/customers/adress.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/insurers/kadress.h"
#include "driver/window_test.h"
#include "frame/contracts/customers.h"
#include "support/companion.h"

namespace {

class CustomerForm : public WindowTest {
 protected:
  // The steps are queued first, because the call that opens the form returns only once it is
  // closed. The result is the customer's number, or nothing after cancelling.
  std::optional<qint64> work(qint64 kd_nr, std::function<void(Screen)> steps) {
    user.inDialog("custadd", std::move(steps));
    return DoFormRetVal(windows::custadd, {kd_nr});
  }

  /// Does the steps, saves, and answers the stored customer.
  Row<Stamm> saved(qint64 kd_nr, const std::function<void(Screen)>& steps) {
    const auto number = work(kd_nr, [&](Screen form) {
      steps(form);
      form.click("Speichern");
    });
    // Without a number or a stored customer the answer is an empty row, so a test fails in its
    // expectations instead of reading a missing value.
    return session.find<Stamm>(Stamm::kd_nr == number.value_or(0)).value_or(Row<Stamm>());
  }

  // Points the settings at the workstation's folder and answers the path of the control file,
  // which a companion needs to play the reader.
  QString connectReader() {
    oSettings.keyboardtype = 7;
    oSettings.CardReaderPath = workstationPath();
    return workstationPath("InterfaceControl.ini");
  }
};

}  // namespace

TEST_F(CustomerForm, ANewCustomerIsTypedFromTopToBottom) {
  // The expected number comes from the data at hand: the new customer must get the one after the
  // highest below 200,000.
  const qint64 last = session.rows<Stamm>(Stamm::kd_nr < 200'000).max(Stamm::kd_nr);
  const Row<Stamm> customer = saved(0, [&](Screen form) {
    // A refused save leaves the form open, so the steps after it go on in the same form.
    form.click("Speichern");
    EXPECT_THAT(user.told(), HasText("Ohne Namen kann nicht gespeichert werden!"));
    // Three letters list nobody yet; the fourth starts the search for namesakes.
    form.typeOnly("name", "hub");
    EXPECT_TRUE(form.grid("grdCustomer").rows().isEmpty());
    form.typeOnly("name", "hube");
    EXPECT_EQ(form.grid("grdCustomer").column("Vorname"), QStringList({"Franz", "Lena", "Maria"}));
    // Street and surname are taken from the namesake, which is why the street expected below is
    // never typed.
    form.click("Name und Adresse übernehmen");
    EXPECT_TRUE(form.hasFocus("vorname"));
    form.choose("anrede", "Frau");
    // The town that was taken over is emptied, so that "Traun" has to come from the postal code.
    form.type("ort", "");
    form.type("plz", "4050", Qt::Key_Return);
    form.type("telefon1", "0664 12 34");

    EXPECT_FALSE(form.isVisible("svwahl"));
    // The choice is set before the click, since the menu opens during it.
    user.willChoose({"Sozialversicherung"});
    form.click("cmdKasse");
    EXPECT_TRUE(form.hasFocus("vers_nr"));
    EXPECT_FALSE(form.isVisible("mname"));
    // Being insured through someone else brings up that person's fields. Her surname is not typed,
    // yet "Huber" is expected in `mname`.
    form.choose("svwahl", "Kunde ist Mitversicherter bei");
    form.choose("manrede", "Frau");
    form.type("mgebdat", "2.9.1959");
    form.tick("Stammkunde");
    form.tick("Werbung");  // the consent she gives
    form.picture("custadd-neu");
  });

  EXPECT_EQ(customer[Stamm::kd_nr], last + 1);
  EXPECT_EQ(customer[Stamm::stammkunr], QString::number(last + 1) + "001");
  // Several of these values are derived: "0664 12 34" becomes "00436641234", with 0043 in place of
  // the leading zero and without blanks, and "Frau" becomes sex 2. Comparing as text lets numbers,
  // flags and strings share one loop.
  for (const auto& [field, value] :
       {Stamm::name.to("Huber"), Stamm::strasse.to("Kastanienweg 17"), Stamm::ort.to("Traun"), Stamm::land.to("AT"),
        Stamm::gesch.to(2), Stamm::werbja.to(true), Stamm::smssearch.to("00436641234"), Stamm::kasse.to("SVS"),
        Stamm::gruppe.to("001"), Stamm::mname.to("Huber"), Stamm::manrede.to("2"), Stamm::mgesch.to(2),
        Stamm::mvers_nr.to("0000")}) {
    EXPECT_EQ(customer.value(field).toText(), value.toText()) << field.name;
  }
}

TEST_F(CustomerForm, TheIbanShowsInGroupsAndIsStoredWhole) {
  const Row<Stamm> customer = saved(100008, [this](Screen form) {
    EXPECT_EQ(form.text("txtiban"), "AT61 1904 3002 3457 3201");
    // Small letters are typed on purpose: the box must show capitals.
    form.type("txtiban", "at48 3200 0000 1234 5864");
    EXPECT_EQ(form.text("txtiban"), "AT48 3200 0000 1234 5864");
    form.picture("custadd-iban");
    EXPECT_EQ(user.told(), "") << "a sound IBAN passes unremarked";
    // Two digits swapped: told at once, naming the box, and stored as typed all the same.
    form.type("txtiban", "AT48 3200 0000 1234 5846");
    EXPECT_THAT(user.told(), testing::AllOf(HasText("IBAN AT48 3200 0000 1234 5846 im Feld „IBAN"),
                                            HasText("Prüfziffern stimmen nicht"), HasText("so gespeichert")));
  });
  // The blanks serve display only and are gone from the stored value, while the wrong check digits
  // stay.
  EXPECT_EQ(customer[Stamm::ktonr], "AT483200000012345846");
}

TEST_F(CustomerForm, SwitchingToANamesakeOrCancellingStoresNobody) {
  const qint64 before = session.rows<Stamm>().count();
  EXPECT_EQ(work(0,
                 [](Screen form) {
                   // The search minds capitals beyond the first letter: "MÜLL" finds nobody,
                   // "Müll" finds Sabine.
                   form.typeOnly("name", "MÜLL");
                   EXPECT_TRUE(form.grid("grdCustomer").rows().isEmpty());
                   form.typeOnly("name", "Müll");
                   form.grid("grdCustomer").choose("Sabine");
                   form.click("zu diesem Kunden wechseln");
                 }),
            100005);
  // Cancelling hands back no number at all, whereas switching above hands back the namesake's.
  EXPECT_FALSE(work(0, [](Screen form) {
    form.type("name", "Niemand");
    form.click("Abbrechen");
  }));
  EXPECT_EQ(session.rows<Stamm>().count(), before);
}

TEST_F(CustomerForm, AMissingCustomerBecomesANewOneWhoHasNotConsented) {
  // With this setting, saving a customer who has not consented asks first.
  oSettings.WarningOnMailingFalse = 1;
  const Row<Stamm> customer = saved(4711, [&](Screen form) {
    EXPECT_THAT(user.told(), HasText("nicht gefunden"));
    form.type("name", "Neu");
    user.willAnswer("Nein");
    form.click("Speichern");
    // "Nein" must leave the customer unstored.
    EXPECT_FALSE(session.find<Stamm>(Stamm::name == "Neu"));
    // This answers the question raised by the click that `saved` adds after these steps.
    user.willAnswer("Ja");
  });
  EXPECT_FALSE(customer[Stamm::werbja]);
  EXPECT_EQ(customer[Stamm::stfil], 1);
}

TEST_F(CustomerForm, ANewCustomerConsentsOnlyWhereTheShopSetsItWithOrWithoutThePrivacyScreen) {
  // All four combinations run, to show that consent depends on `werbjaset` alone and not on the
  // privacy screen.
  for (const bool privacyScreen : {false, true}) {
    for (const char* setting : {"", "1"}) {
      oSettings.dsgv = privacyScreen;
      oSettings.werbjaset = setting;
      // No form is opened here; the defaults are read straight from the cursor to which the new
      // customer was appended.
      const auto& stamm = session.fileselect<Stamm>();
      customers::appendCustomer(stamm);
      const bool agrees = QString(setting) == "1";
      for (const auto& consent : {Stamm::werbja, Stamm::werbsms, Stamm::werbmail})
        EXPECT_EQ(stamm[consent], agrees) << privacyScreen << " " << setting << " " << consent.name;
    }
  }
}

TEST_F(CustomerForm, DoubtfulEntriesAreReportedButKept) {
  oSettings.yolproject = 1;
  const Row<Stamm> customer = saved(100001, [&](Screen form) {
    // The four digits do not suit the stored birth date. The form says so and still stores them.
    form.type("vers_nr", "3418");
    EXPECT_THAT(user.told(), HasText("passt nicht zum Geburtsdatum"));
    form.type("gebdat", "1.1.2030");
    EXPECT_THAT(user.told(), HasText("Geb.Dat. kontrollieren!"));
    // The typed 3 is a position in the address book, so the insurer's name is filled in and
    // `kassnum` becomes "3".
    form.type("kasse", "3");
    // Ticked, cleared and ticked again: the last state counts, and `cspkd_nr` must then hold the
    // customer's own number.
    for (const bool on : {true, false, true}) form.tick("Abbucher", on);
  });
  EXPECT_EQ(customer[Stamm::vers_nr], "3418");
  EXPECT_EQ(customer[Stamm::kasse] + customer[Stamm::kassnum], "BVAEB3");
  EXPECT_EQ(customer[Stamm::cspkd_nr], 100001);
}

TEST_F(CustomerForm, BothInsurersOfAKindCanBePicked) {
  // The new row shares its kind with an insurer already there and differs in region, so the menu
  // needs a second level.
  session.insert(Row<Kadress>{Kadress::kasse.to("ÖGK-W"), Kadress::kassnum.to("9011"), Kadress::kr_nr.to(1),
                              Kadress::kassenart.to("Österreichische Gesundheitskasse"), Kadress::land.to("Wien"),
                              Kadress::zeignummer.to(2)});
  // One text for each level: first the kind, then the region. Part of the caption is enough.
  user.willChoose({"Österreichische", "Wien"});
  EXPECT_EQ(saved(100004, [](Screen form) { form.click("cmdKasse"); })[Stamm::kassnum], "9011");
}

// A country's code typed names it, and a country chosen gives its code.
TEST_F(CustomerForm, ACountrysCodeAndNameFollowEachOther) {
  const Row<Stamm> german = saved(100004, [](Screen form) {
    form.type("land", "DE");
    EXPECT_EQ(form.text("staat"), "Deutschland");
  });
  EXPECT_EQ(german[Stamm::land] + " " + german[Stamm::staat], "DE Deutschland");
  // The beginning of a country's name works in the code's box too: "ita" becomes IT.
  const Row<Stamm> italian = saved(100004, [](Screen form) { form.type("land", "ita"); });
  EXPECT_EQ(italian[Stamm::land] + " " + italian[Stamm::staat], "IT Italien");
}

// An insurer typed with its name alone, without a kind, is offered all the same.
TEST_F(CustomerForm, AnInsurerWithoutAKindCanBePicked) {
  // With the others gone, the insurer without a kind is the only one the menu can offer.
  for (const Row<Kadress>& insurer : session.rows<Kadress>().all()) session.remove(insurer);
  session.insert(Row<Kadress>{Kadress::kasse.to("ÖGK"), Kadress::kassnum.to("9999"), Kadress::kr_nr.to(1)});
  user.willChoose({"ÖGK"});
  const Row<Stamm> customer = saved(100004, [](Screen form) { form.click("cmdKasse"); });
  EXPECT_EQ(customer[Stamm::kasse] + customer[Stamm::kassnum], "ÖGK9999");
}

TEST_F(CustomerForm, TheGermanPageTakesAWholeInsuranceNumber) {
  // The country is changed before the form opens. The German number must then be stored in full,
  // where the Austrian form keeps four digits.
  oSettings.store(&Settings::CountryCode, QString("D"));
  const Row<Stamm> customer = saved(100003, [](Screen form) {
    form.type("vers_nr", "A123456780");
    form.picture("custadd-deutsch");
  });
  EXPECT_EQ(customer[Stamm::vers_nr], "A123456780");
}

TEST_F(CustomerForm, TheECardFillsThePerson) {
  // The prefix "Dr." belongs in `titel`, while the suffix "MSc" is appended to the surname. "f"
  // selects "Frau".
  const Companion reader(connectReader(), "ECard",
                         {{"ResultCode", "OK"},
                          {"Geschlecht", "f"},
                          {"TitelPraefix", "Dr."},
                          {"TitelSuffix", "MSc"},
                          {"Vorname", "Käthe"},
                          {"Nachname", "Größ"},
                          {"Geburtstag", "19801105"},
                          {"SVNR", "1234051180"}});
  const Row<Stamm> customer = saved(0, [](Screen form) {
    form.click("von E-Card");
    // The age is worked out from the card's birth date and the current day.
    EXPECT_EQ(form.text("txtAlter"), "45");
    EXPECT_TRUE(form.isVisible("vers_nr"));
  });
  EXPECT_EQ(customer[Stamm::anrede] + customer[Stamm::titel] + customer[Stamm::vorname], "FrauDr.Käthe");
  EXPECT_EQ(customer[Stamm::name], "Größ MSc");
  // "1234051180" ends in the birth date 05.11.80, so only the four digits before it are stored.
  EXPECT_EQ(customer[Stamm::vers_nr], "1234");
}

TEST_F(CustomerForm, ASecondCardTakesNothingOfTheFirstAndNoDateThatIsNone) {
  const QString file = connectReader();
  {
    // Each companion lives in its own block, so the first has stopped answering before the second
    // starts on the same file.
    const Companion first(file, "ECard",
                          {{"ResultCode", "OK"},
                           {"TitelPraefix", "Dr."},
                           {"TitelSuffix", "MSc"},
                           {"Nachname", "Größ"},
                           {"Geburtstag", "19801105"}});
    saved(0, [](Screen form) { form.click("von E-Card"); });
  }
  {
    // This card has neither titles nor a birth date; anything found there would be left over from
    // the first card.
    const Companion second(file, "ECard", {{"ResultCode", "OK"}, {"Vorname", "Eva"}, {"Nachname", "Berger"}});
    const Row<Stamm> berger = saved(0, [](Screen form) { form.click("von E-Card"); });
    EXPECT_EQ(berger[Stamm::titel] + "|" + berger[Stamm::name], "|Berger");
    EXPECT_FALSE(berger[Stamm::gebdat].isValid());
  }

  // Kept for the last check, where a card without a birth date must leave the stored one alone.
  const QDate stored = (*session.find<Stamm>(Stamm::kd_nr == 100001))[Stamm::gebdat];
  ASSERT_TRUE(stored.isValid());
  // In turn: a day that does not exist, a date in the wrong notation, a date one digit short and a
  // first name of 51 letters.
  for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{{"Geburtstag", "19800231"},
                                                                           {"Geburtstag", "31.02.1980"},
                                                                           {"Geburtstag", "1980110"},
                                                                           {"Vorname", QString(51, 'e')}}) {
    // Each damaged card also carries the sound surname "Berger". That "Huber" remains below shows
    // that one bad field rejects the whole card.
    const Companion damaged(file, "ECard", {{"ResultCode", "OK"}, {"Nachname", "Berger"}, {key, value}});
    saved(100001, [&](Screen form) {
      form.click("von E-Card");
      EXPECT_THAT(user.told(), HasText("Abschnitt ECard, Feld " + key)) << value.toStdString();
    });
  }
  EXPECT_EQ((*session.find<Stamm>(Stamm::kd_nr == 100001))[Stamm::name], "Huber");
  const Companion withoutDate(file, "ECard", {{"ResultCode", "OK"}, {"Nachname", "Huber"}});
  EXPECT_EQ(saved(100001, [](Screen form) { form.click("von E-Card"); })[Stamm::gebdat], stored);
}

TEST_F(CustomerForm, ANamePastedWithBlanksIsStoredAndComparedWithoutThemAndWithItsCapital) {
  const Row<Stamm> zauner = saved(0, [](Screen form) {
    for (const auto& [box, text] : {std::pair{"name", "   zauner "}, std::pair{"vorname", "  eva"}}) {
      // Pasting brings in the whole text at once, unlike typing key by key, so blanks and capital
      // have to be handled there as well.
      QGuiApplication::clipboard()->setText(text);
      form.press(box, QKeySequence::Paste);
    }
    EXPECT_EQ(form.text("name"), "Zauner");
  });
  EXPECT_EQ(zauner[Stamm::name] + "|" + zauner[Stamm::vorname], "Zauner|Eva");
  saved(0, [](Screen form) {
    // After trimming, four letters remain, just enough to start the search for namesakes.
    QGuiApplication::clipboard()->setText("  zaun");
    form.press("name", QKeySequence::Paste);
    EXPECT_EQ(form.grid("grdCustomer").column("Vorname"), QStringList({"Eva"})) << "the duplicate is found";
    // A lone blank counts as nothing typed.
    form.typeOnly("vorname", " ");
    EXPECT_EQ(form.text("vorname"), "");
  });
}

TEST_F(CustomerForm, AFailedReadingChangesNothing) {
  const QString file = connectReader();
  const Row<Stamm> customer = saved(100001, [&](Screen form) {
    const auto fails = [&](const QString& message) {
      form.click("von E-Card");
      EXPECT_THAT(user.told(), HasText(message));
    };
    // No companion has run yet, so there is no control file.
    fails("Keine Steuerdatei");
    for (const auto& [result, message] :
         {std::pair{"NOK", "Fehler beim Kartenlesen: keine Karte"}, std::pair{"OK", "keine Kartendaten"}}) {
      // "NOK" must pass on the reader's own message; "OK" without any personal data is an error
      // too.
      const Companion reader(file, "ECard", {{"ResultCode", result}, {"ResultMessage", "keine Karte"}});
      fails(message);
    }
    // No companion answers any more, and with a waiting time of 0 the reading gives up at once.
    oSettings.wait4ECardresponse = 0;
    fails("Zeitlicher Überlauf");
  });
  EXPECT_EQ(customer[Stamm::name], "Huber");
}

TEST_F(CustomerForm, TheConsentWindowStoresANewCustomerAndPrintsHisDeclaration) {
  work(0, [&](Screen form) {
    // The consent window needs a customer to store, so a name is demanded first.
    form.click("DSGV");
    EXPECT_THAT(user.told(), HasText("zumindest den Kundennamen"));
    form.type("name", "Zauner");
    user.inDialog("dsgv", [&](Screen consent) {
      consent.tick("per SMS");
      // Set before printing, because the click on "Drucken" asks what to do with the declaration.
      user.willAnswer("Anzeigen");
      consent.click("Drucken");
      consent.click("Speichern");
    });
    form.click("DSGV");
    EXPECT_TRUE(form.isChecked("werbsms"));
    // The form itself is cancelled, so the customer found below was stored by the consent window.
    form.click("Abbrechen");
  });
  EXPECT_THAT(printed(), HasText("Zauner"));
  EXPECT_TRUE(session.find<Stamm>(Stamm::name == "Zauner" && Stamm::werbsms == true));
}

TEST_F(CustomerForm, AnOwnAddressStaysInUseWhenTheCustomerMoves) {
  saved(100004, [&](Screen form) {
    user.inDialog("adress", [](Screen addresses) {
      EXPECT_EQ(addresses.text("txtAdresse3"), "Dr. Jürgen Müller");
      addresses.type("txtZeile3", "Kanzlei Müller");
      addresses.choose("opgAdresse", "eigene Adresse verwenden");
      addresses.click("Speichern");
    });
    form.click("Adresse");
    // Typed after the addresses were saved: the move must still reach address 1, with its capital,
    // and leave address 2 alone.
    form.type("strasse", "neue Gasse 1");
  });
  // Opened for a document, the window hands back the number of the address taken.
  user.inDialog("adress", [](Screen addresses) { addresses.click("Adresse 1 in POS übernehmen"); });
  EXPECT_EQ(DoFormRetVal(windows::adress, {100004, "POS"}), 1);

  const Rows<Adress> rows = session.rows<Adress>(Adress::kd_nr == 100004).all();
  // An assertion, because the lines below read the first row.
  ASSERT_EQ(rows.size(), 1);
  // Taking address 1 for the document has not touched the customer's choice of address 2.
  EXPECT_EQ(rows[0][Adress::welche], 2);
  EXPECT_EQ(rows[0][Adress::zeile3], "Kanzlei Müller");
  EXPECT_EQ(rows[0][Adress::zeile14], "Neue Gasse 1");
}
