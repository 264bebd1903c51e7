/*
 * Drives the customer panel through its controls and checks what reaches the tables. A test shows
 * a customer, optionally with an order, clicks and types in the returned screen and reads the rows
 * again through the session. Replies to pop-ups and questions are queued on `user` before the step
 * that opens them, because that step does not come back until the dialog is answered. Later tests
 * go on to the card reader, the batch boxes, the price lines and the overview, which belong to the
 * desktop around the panel.
 */
#include "core/colours.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/procedures/batches.h"
#include "data/tables/customers/category.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/frame/yolplz.h"
#include "data/tables/suppliers/linkfiles.h"
#include "desktop/customer/windows/customer_buttons.h"
#include "desktop/customer/windows/indicators.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"

using namespace desktop;

namespace {

class CustomerPanel : public WindowTest {
 protected:
  // The returned screen covers only the container that the panel names itself, "Contcustomer".
  // Controls outside it, such as the batch boxes, are reached through window("desktop").
  Screen show(qint64 kd_nr, OrderRef order = {}) {
    showOnDesktop(kd_nr, order);
    settle();
    return window("desktop").within("Contcustomer");
  }
  // Dereferences the open desktop unchecked, so a test calls show() first.
  Desktop& desk() { return *openDesktop(); }
  // Reads the table, not the panel's cursor: a change still pending in the panel does not appear
  // here. The customer has to exist.
  Row<Stamm> stored(qint64 kd_nr) { return *session.find<Stamm>(Stamm::kd_nr == kd_nr); }
  // The lock is a terminal row whose stammlock holds the customer's number.
  bool isLocked(qint64 kd_nr) { return session.rows<Terminal>(Terminal::stammlock == kd_nr).exists(); }
};

}  // namespace

TEST_F(CustomerPanel, IsEditedUnderTheCustomerLock) {
  const Screen panel = show(100003);
  EXPECT_LE(panel.widget()->height(), 132);
  EXPECT_FALSE(panel.isEditable("name"));
  panel.click("cmdstedit");
  EXPECT_TRUE(isLocked(100003));
  // The town is emptied first, so that "Traun" below can only come from the post code 4050.
  panel.type("ort", "");
  panel.type("plz", "4050", Qt::Key_Return);
  panel.type("telefon1", "0676 99");
  panel.type("kasse", "2");
  panel.choose("gruppe", "005");
  window("desktop").picture("desktop-kunde-bearbeiten");
  // The second click on the same button stores the changes and gives up the lock.
  panel.click("cmdstedit");

  EXPECT_FALSE(isLocked(100003));
  const Row<Stamm> customer = stored(100003);
  EXPECT_EQ(customer[Stamm::ort], "Traun");
  // The search number is derived from telefon1: the blank goes and the leading 0 becomes 0043, so
  // "0676 99" turns into 0043 676 99.
  EXPECT_EQ(customer[Stamm::smssearch], "004367699");
  // Three fields joined: typing "2" as insurer gives the name "SVS" and the number "2", and the
  // group adds "005".
  EXPECT_EQ(customer[Stamm::kasse] + customer[Stamm::kassnum] + customer[Stamm::gruppe], "SVS2005");
}

TEST_F(CustomerPanel, PicksAreStoredAtOnceUnlessAnotherWorkstationEdits) {
  session.insert(Row<Yolplz>{Yolplz::pstlz.to("94032"), Yolplz::ort.to("Passau")});
  const Screen panel = show(100001);
  panel.click("cmdstedit");
  panel.type("plz", "94032");
  user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("94032"); });
  panel.doubleClick("plz");
  // No second click on cmdstedit is needed: the pick sets the country from the five digits and
  // then ends the edit mode, which stores the row.
  EXPECT_EQ(stored(100001)[Stamm::ort] + stored(100001)[Stamm::land], "PassauDE");
  EXPECT_EQ(stored(100001)[Stamm::staat], "Deutschland") << "The country follows its code.";

  user.willChoose({"Sozialversicherung"});
  panel.click("cmdKasse");
  EXPECT_EQ(stored(100001)[Stamm::kasse], "SVS");
  EXPECT_FALSE(isLocked(100001));

  // Another workstation's lock is imitated by its terminal row. The next pick has to name that
  // workstation and leave "SVS" in place.
  session.insert(Row<Terminal>{Terminal::clientname.to("KASSA2"), Terminal::stammlock.to(100001)});
  user.willChoose({"Österreichische"});
  panel.click("cmdKasse");
  EXPECT_THAT(user.told(), HasText("KASSA2"));
  EXPECT_EQ(stored(100001)[Stamm::kasse], "SVS");
}

TEST_F(CustomerPanel, APostCodeGivesTheCountryThatTheShopsOwnLeavesOpen) {
  struct Case {
    const char* shop;
    const char* plz;
    const char* ort;
    const char* typedCountry;
    QString picked;  // the country after the pick
    QString stored;  // the country stored for a post code typed into an empty one
  };
  // Five digits give DE, or IT in a shop set to "I". Four digits settle the country only in a shop
  // set to "A". Elsewhere 8001, 6900 and 5020 leave it open: a typed country survives the pick,
  // and an empty one stays empty.
  const Case cases[] = {
      {"I", "39100", "Bozen", "", "IT", "IT"}, {"D", "94032", "Passau", "", "DE", "DE"},
      {"A", "4050", "Traun", "", "AT", "AT"},  {"A", "94032", "Passau", "", "DE", "DE"},
      {"C", "8001", "Zürich", "CH", "CH", ""}, {"C", "94032", "Passau", "", "DE", "DE"},
      {"I", "6900", "Lugano", "CH", "CH", ""}, {"D", "5020", "Salzburg", "AT", "AT", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shop) + ' ' + c.plz);
    // Puts the former country code back at the end of each pass, also when the pass is left early.
    const QScopedValueRollback<QString> country(oSettings.CountryCode, c.shop);
    session.insert(Row<Yolplz>{Yolplz::pstlz.to(c.plz), Yolplz::ort.to(c.ort)});
    session.rows<Stamm>(Stamm::kd_nr == 100001).update({Stamm::land.to(c.typedCountry), Stamm::ort.to("")});
    Screen panel = show(100001);
    panel.click("cmdstedit");
    panel.type("plz", c.plz);
    user.inDialog("popupedit", [&](Screen list) { list.grid("lstPopup").doubleClick(c.plz); });
    panel.doubleClick("plz");
    EXPECT_EQ(stored(100001)[Stamm::land], c.picked);

    // The second half takes another customer and types the post code without a pick, so the
    // country has to come from the completion that runs when the box changes.
    session.rows<Stamm>(Stamm::kd_nr == 100002).update({Stamm::land.to(""), Stamm::plz.to("")});
    panel = show(100002);
    panel.click("cmdstedit");
    panel.type("plz", c.plz);
    panel.click("cmdstedit");
    EXPECT_EQ(stored(100002)[Stamm::land], c.stored);
  }
}

TEST_F(CustomerPanel, FollowsTheCustomer) {
  QDir().mkpath(programPath("linkedfiles"));
  QImage photo(300, 400, QImage::Format_RGB32);
  photo.fill(Qt::darkCyan);
  photo.save(programPath("linkedfiles\\foto.png"));
  // Both customers get a picture row, but the photo was saved only in linkedfiles. The path of
  // 100005 leads out of that folder, so the photo has to disappear when he is shown.
  for (const auto& [kd_nr, file] : {std::pair{100004, "foto.png"}, std::pair{100005, "..\\..\\foto.png"}}) {
    session.insert(
        Row<Linkfiles>{Linkfiles::kd_nr.to(kd_nr), Linkfiles::kurzname.to("Kundenbild"), Linkfiles::linkfile.to(file)});
  }
  // Blanked in the table, so that showing the customer has to fill in and store branch 1 and
  // country "AT".
  session.rows<Stamm>(Stamm::kd_nr == 100005).update({Stamm::stfil.to(0), Stamm::land.to("")});

  const Screen panel = show(100004);
  EXPECT_EQ(panel.text("txtAlter"), "54");
  EXPECT_EQ(panel.text("lblGutSaldo"), "50,00");
  EXPECT_TRUE(panel.isVisible("imgClient"));
  // The pixel at x = 4 lies in the panel's left margin of 8, where no control covers the painted
  // background. Index 2 is the customer's category number, used as a position in the list.
  EXPECT_EQ(panel.widget()->grab().toImage().pixelColor(4, 40),
            colourOfNumber(session.rows<Category>().all()[2][Category::catcolor]));
  window("desktop").picture("desktop-kunde-foto");

  // The screen taken for 100004 stays in use, since the same panel goes on to the next customer.
  show(100005);
  EXPECT_EQ(panel.text("lblGutSaldo"), "");
  EXPECT_FALSE(panel.isVisible("imgClient"));
  EXPECT_EQ(stored(100005)[Stamm::stfil], 1);
  EXPECT_EQ(stored(100005)[Stamm::land], "AT");

  // A category's colour changed elsewhere shows at the next showing.
  show(100004);
  Row<Category> category = session.rows<Category>().all()[2];
  category.set(Category::catcolor, 0x3366CC);
  session.update(category);
  openDesktop()->navigation.refreshform();
  EXPECT_EQ(panel.widget()->grab().toImage().pixelColor(4, 40), colourOfNumber(0x3366CC));
}

TEST_F(CustomerPanel, TheGermanPageLooksUpInsurersAndTakesACard) {
  oSettings.store(&Settings::CountryCode, QString("D"));
  const Screen panel = show(100001);
  EXPECT_EQ(panel.entries("combokasse").value(0), "ÖGK");
  panel.click("cmdstedit");
  panel.type("kassnum", "4");
  EXPECT_EQ(panel.text("txtkasse"), "Privat");
  // A number of seven digits is completed to nine by a leading "10".
  panel.type("kassnum", "8310400");
  EXPECT_EQ(panel.text("kassnum"), "108310400");
  window("desktop").picture("desktop-kunde-deutsch");

  const IniFile card(workstationFolder(), "karte.ini");
  // Nothing has been written to the file yet. The reading is refused before any field is assigned,
  // so the name stays.
  EXPECT_THROW(terminalread(desk(), card.path()), Refusal);
  EXPECT_EQ(panel.text("name"), "Huber");
  card.write("Client", {{"Name", "Berger"}, {"GebDat", "05.11.1980"}, {"VKNr", "A123456780"}});
  user.willAnswer("Ja");
  terminalread(desk(), card.path());
  // The card's fields are only pending until this click ends the edit mode.
  panel.click("cmdstedit");
  EXPECT_EQ(panel.text("txtAlter"), "45");
  EXPECT_EQ(stored(100001)[Stamm::vers_nr], "A123456780");
}

TEST_F(CustomerPanel, ANewCustomerIsShownAndGetsAnOwnAddress) {
  const Screen panel = show(100001);
  user.inDialog("custadd", [](Screen form) {
    form.type("name", "Zauner");
    form.click("Speichern");
  });
  window("desktop").click("neuer Kunde");
  EXPECT_EQ(panel.text("name"), "Zauner");

  user.inDialog("adress", [](Screen addresses) {
    EXPECT_EQ(addresses.text("txtAdresse3"), "Zauner");
    addresses.click("Speichern");
  });
  panel.click("Adresse");
}

TEST_F(CustomerPanel, BatchesAreRecordedOnceForAnOrder) {
  show(100001, {OrderKind::ContactLenses, 1000001});
  ASSERT_TRUE(desk().editing.auftragenable());
  const Screen desktop = window("desktop");
  // Three entries on the right and one on the left are each recorded on leaving the box, yet only
  // two rows may remain for the order.
  for (const char* typed : {"A1", "B2", "B2 +2"}) desktop.type("txtcharge_re", typed);
  desktop.type("txtcharge_li", "A1");
  ASSERT_TRUE(desk().editing.checkexit());
  EXPECT_EQ(desktop.text("txtcharge_re"), "B2 +2");
  EXPECT_EQ(session.rows<Lotnummern>(Lotnummern::lf_nr == 1000001).count(), 2);
}

TEST_F(CustomerPanel, PriceLinesTakeTheKindOfGlassesBeforePrinting) {
  session.rows<Auftrag>(Auftrag::lf_nr == 100009).update({Auftrag::fer_naeh.to("Nähe")});
  show(100001, {OrderKind::Spectacles, 100009});
  checkalles(desk());
  EXPECT_EQ((*session.find<Aufpreis>(Aufpreis::lf_nr == 100009))[Aufpreis::br1bez], "Lesebrille");
}

TEST_F(CustomerPanel, TheOverviewIsForSomeFirmsAndHasAFilter) {
  show(100001);
  const Screen desktop = window("desktop");
  EXPECT_FALSE(desktop.isVisible("cmdAnsicht"));
  oSettings.ClientToCode = "DORVANT";
  desk().window.RefreshForm();
  // Declared before `listening`, so the counter outlives the listener that refers to it.
  int fillings = 0;
  QObject listening;
  desk().overviewRequested.listen(&listening, [&] { ++fillings; });

  desktop.click("cmdAnsicht");
  EXPECT_EQ(desktop.text("cmdAnsicht"), "K");
  desktop.choose("optShowWhat", "Probe");
  desktop.click("Ansichten");
  desktop.tick("chknachkauf");
  desktop.picture("desktop-ansichten");
  desktop.click("cmdweiter");
  const OverviewChoice& choice = desk().overviewChoice;
  EXPECT_TRUE(choice.fchkanpday && choice.fchknachkauf && !choice.fchkauftrag);
  // Five steps were taken since the listener was set, but only three of them may ask for the
  // overview to be filled.
  EXPECT_EQ(fillings, 3);
  desktop.click("cmdAnsicht");
  EXPECT_FALSE(desk().schemata);
}
