/*
 * Tests the preset pages through the window a user would see, and the functions behind them
 * directly. A test typically opens a page with page(), plays clicks and input on the returned
 * part, then compares the database, the ini file or oSettings with what was entered. Answers to
 * dialogs are queued in user before the step that asks for them.
 */
#include <QListWidget>

#include "core/secrets.h"
#include "core/setting_keys.h"
#include "data/database.h"
#include "data/installation/open_shop.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/customers/prtkatag.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/position_type.h"
#include "data/tables/suppliers/bestell.h"
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/presets/preset_lists.h"
#include "frame/presets/receipt_origins.h"

namespace {

// Fixture that opens the presets window on demand; tests of the storage functions alone do without
// it.
class Presets : public EmptyWindowTest {
 protected:
  // Opens the window afresh and returns the part called name, while window keeps the whole. The
  // part contfeldintern1 lies one level deeper, so "Intern" has to be opened before its caption
  // can be found.
  Screen page(const QString& caption, const QString& name) {
    window = open(windows::feldvorgaben);
    if (name == "contfeldintern1") window.page("Intern");
    window.page(caption);
    return window.within(name);
  }
  // A preset row with this popdatfeld must exist, because the result of the search is
  // dereferenced.
  EditedList list(const QString& column) {
    return {session, *session.find<Feldvorgaben>(Feldvorgaben::popdatfeld == column)};
  }

  // Kept beside the returned part for steps outside it, such as "Schließen", the pictures and the
  // page "INI-Dateien".
  Screen window;
};

// Rows of other tables must yield an EditedList without an exception. For rows marked "intern"
// whose name is a known setting, the group must equal the section of that key, since the page and
// the ini file have to agree on it.
TEST_F(Presets, EveryDeliveredRowNamesAListOrASetting) {
  for (const auto& row : session.rows<Feldvorgaben>().all()) {
    const QString name = row[Feldvorgaben::popdatfeld];
    if (row[Feldvorgaben::poptabelle] != "intern") {
      EXPECT_NO_THROW(EditedList(session, row)) << qPrintable(name);
    } else if (const SettingKey* key = findSetting(name)) {
      EXPECT_EQ(key->section, row[Feldvorgaben::gruppe]) << qPrintable(name);
    }
  }
}

TEST_F(Presets, ANewSalutationIsSortedIntoPlace) {
  QStringList expected = selectionList(session, Popdat::anrede);
  const QStringList titles = selectionList(session, Popdat::titel);
  const Screen lists = page("Auswahllisten", "contfeldpopdat1");
  lists.choose("lstgruppe", "Kunden");
  lists.choose("lstpopdat", "Anreden");
  // The name goes in behind a gap but must close up to the last entry: with 5 salutations it is
  // typed at row 7 and stored as number 6.
  GridDriver(lists.get<Grid>("grdEingabe")).choose(int(expected.size()) + 2).type("Anreden", "Hochwürden");
  EXPECT_EQ(entryByNumber(session, Popdat::anrede, expected.size() + 1), "Hochwürden");

  lists.click("sortieren");
  // While sorting, the group cannot be changed, or the sort list would belong to another
  // selection.
  EXPECT_FALSE(lists.isEnabled("lstgruppe"));
  lists.choose("lstSort", "Hochwürden");
  lists.click("cmdUp");
  window.picture("feldvorgaben-sorting");
  lists.click("Sortierung speichern");
  // expected still has its old length here. One step up puts the new name before the former last
  // entry: of 5 old entries, the insertion at index 4 makes it the fifth of six.
  expected.insert(expected.size() - 1, "Hochwürden");
  EXPECT_EQ(selectionList(session, Popdat::anrede), expected);
  // The comparison is cut to the length of the list, so further rows of the grid do not matter.
  EXPECT_EQ(GridDriver(lists.get<Grid>("grdEingabe")).rows().mid(0, expected.size()), expected);
  // Titles lie in the same table as salutations, so sorting one column must leave the other
  // untouched.
  EXPECT_EQ(selectionList(session, Popdat::titel), titles);
}

TEST_F(Presets, CompanionsStayWithTheirEntryAndLinksOnTheirRecord) {
  const QStringList before = list("abobora").entries();
  // From a, b, c the move makes b, c, a. Places in store() count from 1, so the empty text then
  // removes b and leaves c, a, which are before[2] and before[0].
  list("abobora").move(0, 2);
  list("abobora").store(1, Popdat::abobora, "");
  EXPECT_EQ(list("abobora").entries(), QStringList({before[2], before[0]}));
  // The amount beside the entry has to move along with it through both steps, not stay behind in
  // its old record.
  EXPECT_EQ(session.findRecno<Popdat>(2).value()[Popdat::abobetr], 49);

  // Unlike a salutation, a link keeps the number it was stored under and does not close up to its
  // predecessors.
  EXPECT_EQ(list("internet").store(20, Popdat::internet, "www.example.org"), 20);
  EXPECT_EQ(entryByNumber(session, Popdat::internet, 20), "www.example.org");
}

TEST_F(Presets, APlaceGetsItsColourAndAnAppointmentKindItsSmsTextAndGroup) {
  const QString kind = entryByNumber(session, Popdat::t_art, 2);
  const Screen calendar = page("Kalender", "contfeldkalender1");
  calendar.choose("lstpopdat", "Orte");
  // The text box for SMS belongs to the appointment kinds and must not show for places.
  EXPECT_FALSE(calendar.isVisible("edtSms"));
  calendar.click("bearbeiten");
  user.willChooseColour(QColor(1, 2, 0));
  calendar.grid("grdEingabe").choose(0).click("Farbe");
  // The colour is stored as one number with red in the lowest byte: 1 + 2 * 256 + 0 * 65536 = 513.
  EXPECT_EQ(entryByNumber(session, Popdat::t_color, 1), "513");
  window.picture("feldvorgaben-places");
  calendar.click("fertig");
  calendar.choose("lstpopdat", "Terminarten");
  // Both answers, the menu item and then the group, must be queued before the right click that
  // uses them up.
  user.willChoose({"Gruppe für diese Terminart", defaultEntry(session, Popdat::t_gruppe)});
  GridDriver(calendar.get<Grid>("grdEingabe")).rightClick(kind);
  calendar.click("SMS Text für Terminart ändern");
  calendar.type("edtSms", "Bis morgen!");
  window.picture("feldvorgaben-sms");
  calendar.click("SMS Text Terminart speichern");

  // Text and group are looked up by the kind's name, which proves that both reached the same
  // record.
  const Record stored = findEntry(session, Popdat::t_art, kind).value();
  EXPECT_EQ(stored[Popdat::t_ermem], "Bis morgen!");
  EXPECT_EQ(stored[Popdat::t_artgrupp], defaultEntry(session, Popdat::t_gruppe));
}

TEST_F(Presets, TextModulesAreAddedToTheirOwnKind) {
  // The prescript "BRIEF" is what the modules of this group carry as memart, so textModules()
  // finds them by it below.
  session.insert<Feldvorgaben>({Feldvorgaben::gruppe.to("Briefe"), Feldvorgaben::prescript.to("BRIEF"),
                                Feldvorgaben::poptabelle.to("memdat"), Feldvorgaben::showme.to(true)});
  const Screen modules = page("Textbausteine", "contfeldmemodat1");
  modules.choose("lstgruppe", "Briefe");
  // Without a module there is no record to hold the text, so the box must be empty and disabled.
  EXPECT_EQ(modules.text("edtMemoText"), "");
  EXPECT_FALSE(modules.isEnabled("edtMemoText"));
  modules.click("<- neu");
  EXPECT_EQ(user.told(), "Bitte zuerst einen Text eingeben!");

  for (const char* name : {"Gruß", "Dank"}) {
    modules.type("txtNeu", name);
    modules.click("<- neu");
  }
  // Each new module becomes the current one, so the text belongs to "Dank", the second. Closing
  // follows straight after the typing and must therefore store the text itself.
  modules.typeOnly("edtMemoText", "Vielen Dank!");
  window.click("Schließen");
  const Rows<Memdat> stored = textModules(session, "BRIEF");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1][Memdat::membez], "Dank");
  EXPECT_EQ(stored[1][Memdat::memtext], "Vielen Dank!");
}

TEST_F(Presets, ATextModuleThatAnotherWorkstationChangedMeanwhileIsShownAsItStoredIt) {
  session.insert<Feldvorgaben>({Feldvorgaben::gruppe.to("Briefe"), Feldvorgaben::prescript.to("BRIEF"),
                                Feldvorgaben::poptabelle.to("memdat"), Feldvorgaben::showme.to(true)});
  const qint64 module = addTextModule(session, "BRIEF", "Dank");
  // Gives the module a known text before the page reads it, so that the later change differs from
  // what the page has loaded.
  session.rows<Memdat>(Memdat::memart == "BRIEF").update({Memdat::memtext.to("Vielen Dank!")});
  const Screen modules = page("Textbausteine", "contfeldmemodat1");
  modules.choose("lstgruppe", "Briefe");
  {
    // A second connection stands for the other workstation. The block ends its life before the
    // typing begins, so its change is complete by then.
    const auto otherWorkstation = openShopDatabase();
    Session(*otherWorkstation).rows<Memdat>(Memdat::memart == "BRIEF").update({Memdat::memtext.to("Herzlichen Dank!")});
  }
  modules.typeOnly("edtMemoText", "Vielen Dank und bis bald!");
  window.close();
  // The stored text wins: the user is told, the typed text is dropped, and the box shows what the
  // other side wrote.
  EXPECT_THAT(user.told(), HasText("inzwischen an anderer Stelle geändert"));
  EXPECT_EQ(session.findRecno<Memdat>(module).value()[Memdat::memtext], "Herzlichen Dank!");
  EXPECT_EQ(modules.text("edtMemoText"), "Herzlichen Dank!");
  // The page could still be read after the first attempt to close, so the window has to be closed
  // again.
  window.close();
}

TEST_F(Presets, TheSmsCreditOutlivesTheModuleInItsRow) {
  // The credit in imw shares its record with a text module. Removing the module must clear what
  // makes it one and keep the record, or the credit would be lost.
  session.rows<Memdat>().limit(1).update({Memdat::memart.to("ALT"), Memdat::imw.to("250")});
  removeTextModule(session, textModules(session, "ALT").at(0));
  EXPECT_TRUE(textModules(session, "ALT").empty());
  EXPECT_EQ(session.rows<Memdat>().first().value()[Memdat::imw], "250");
}

TEST_F(Presets, ACategoryKeepsItsKindWhenRenamed) {
  const Screen anamnesis = page("Anamnese", "contfeldanamnese1");
  const QString other = anamnesis.entries("lstkategorie").first();
  anamnesis.click("neue Kategorie");
  // A new category starts with one question and orderart 4; choosing "Hörgeräte" then changes it
  // to 3.
  EXPECT_TRUE(session.find<Prtkatag>(Prtkatag::bez == "neue Frage" && Prtkatag::orderart == 4));
  anamnesis.choose("comboorderart", "Hörgeräte");
  anamnesis.click("neuer Eintrag");
  anamnesis.type("txtbez", "Ohrgeräusche?");
  anamnesis.type("txtkategorie", "Tinnitus");
  EXPECT_EQ(anamnesis.entries("lstbez"), QStringList({"neue Frage", "Ohrgeräusche?"}));
  // Both questions must follow the new name and keep orderart 3; a count of 1 would mean that a
  // question stayed behind.
  EXPECT_EQ(session.rows<Prtkatag>(Prtkatag::kategorie == "Tinnitus" && Prtkatag::orderart == 3).count(), 2);

  anamnesis.click("sortieren");
  // Target 2 means "before row 2", that is behind row 1, which SortableView turns into a move from
  // 0 to 1.
  anamnesis.get<QListWidget>("lstSort").model()->moveRow({}, 0, {}, 2);  // as dragging does
  anamnesis.click("Sortierung speichern");
  EXPECT_EQ(anamnesis.entries("lstbez"), QStringList({"Ohrgeräusche?", "neue Frage"}));

  // Moves one of the two questions into another category, so one remains under "Tinnitus".
  user.willChoose({"Textziele verschieben", other});
  anamnesis.rightClick("lstbez");
  EXPECT_EQ(session.rows<Prtkatag>(Prtkatag::kategorie == "Tinnitus").count(), 1);
}

TEST_F(Presets, AKeyGoesIntoFileAndMemberAndSecretsStayHidden) {
  const Screen internal = page("Einstellungen", "contfeldintern1");
  internal.choose("lstgruppe", "Rechnung");
  internal.choose("lstpopdat", "Tage bis zur 2.");
  // The leading blank checks that the value is trimmed before it goes to the file and is converted
  // for the member.
  internal.type("txtWert", " 45");
  internal.click("Wert speichern");
  EXPECT_EQ(mainIni().value("Rechnung", "MahnTg2"), "45");
  EXPECT_EQ(oSettings.MahnTg2, 45);

  // Written by hand, so this value stands unsealed in the file, whereas the password saved through
  // the page must arrive there sealed and in oSettings readable.
  mainIni().write("Nachrichten", "api_pwd", "vonHand");
  internal.choose("lstgruppe", "Nachrichten");
  internal.choose("lstpopdat", "E-Mail: Kennwort");
  internal.type("txtWert", "geheim");
  internal.click("Wert speichern");
  EXPECT_EQ(oSettings.SmtpPasswort, "geheim");
  EXPECT_TRUE(isSealed(mainIni().value("Nachrichten", "SmtpPasswort")));
  internal.choose("lstpopdat", "SMS: API-Kennwort");
  // A stored secret is not put into the box, which stays empty although a value exists.
  EXPECT_EQ(internal.text("txtWert"), "");

  window.page("INI-Dateien");
  window.choose("lstSektion", "Nachrichten");
  // The key is written in small letters, so the search has to ignore case.
  window.type("txtSuche", "API_PWD");
  window.click("suchen");
  // The line number shown counts from 1, the list from 0. The mask has eight characters for a
  // value of seven, so it does not give away the length.
  EXPECT_EQ(window.entries("lstZeilen").value(window.text("txtAbZeile").toInt() - 1), "api_pwd=********");
}

TEST_F(Presets, TheExtendedPlannerGetsItsTableOfParticipants) {
  const Screen internal = page("Einstellungen", "contfeldintern1");
  internal.choose("lstgruppe", "Kalender");
  internal.choose("lstpopdat", "Planer mit Räumen");
  // Saving "0" first shows that the table comes from switching the planner on, not from saving as
  // such.
  internal.type("txtWert", "0");
  internal.click("Wert speichern");
  EXPECT_FALSE(session.database().hasTable("teiltermin"));
  internal.type("txtWert", "1");
  internal.click("Wert speichern");
  EXPECT_TRUE(session.database().hasTable("teiltermin"));
}

TEST_F(Presets, ReceiptLinesFindTheirOrigin) {
  // The article number is that of the second frame, so the line must get "ZWEIT" and "M2" and not
  // the first frame's "FREMD".
  session.insert<Auffssg>({Auffssg::lf_nr.to(100001), Auffssg::f1liefer.to("FREMD"), Auffssg::ko2fanum.to(10000007),
                           Auffssg::f2liefer.to("ZWEIT"), Auffssg::f2modell.to("M2")});
  session.insert<Cauftrag>({Cauftrag::lf_nr.to(1000001), Cauftrag::li_lie.to("LINKS"), Cauftrag::re_bez.to("Tag"),
                            Cauftrag::re_gruppe.to("weich")});
  session.insert<Bestell>({Bestell::lf_nr.to(100009), Bestell::brille.to(1), Bestell::llieferant.to("ALPENGLAS")});
  const auto frame = Bonstati::gruppe.to("Brillenfassung");
  // The expected text joins zeiggruppe, handler, uhandler and modell. A handler already present,
  // "alt", is replaced by "unknown" when nothing is found. Position 1 of the order yields group
  // and name, position 2 finds the supplier but leaves both empty. An article number that leads
  // nowhere outranks the order: the same position 1 then gives four times "unknown".
  const std::pair<Row<Bonstati>, const char*> cases[] = {
      {{frame, Bonstati::kurznam.to("BF"), Bonstati::art_nr.to(10000007)}, "unknown|ZWEIT|unknown|M2"},
      {{frame, Bonstati::handler.to("alt")}, "unknown|unknown|unknown|unknown"},
      {{Bonstati::gruppe.to("Brillenglas"), Bonstati::kurznam.to("BG"), Bonstati::artikel.to("H 1.6")},
       "G - Gewerbe|HOYA|unknown|unknown"},
      // A lens of an order takes the supplier of its lens order; without one, the maker of its name.
      {{Bonstati::gruppe.to("Brillenglas"), Bonstati::kurznam.to("BG"), Bonstati::artikel.to("H 1.6"),
        Bonstati::lf_nr.to(100009), Bonstati::pos_typ.to(positionCode(PositionType::LeftLens1))},
       "G - Gewerbe|ALPENGLAS|unknown|unknown"},
      {{Bonstati::gruppe.to("Brillenglas"), Bonstati::kurznam.to("BG"), Bonstati::artikel.to("H 1.6"),
        Bonstati::lf_nr.to(100009), Bonstati::pos_typ.to(positionCode(PositionType::RightLens1))},
       "G - Gewerbe|HOYA|unknown|unknown"},
      {{Bonstati::lf_nr.to(1000001), Bonstati::pos.to(1)}, "unknown|LINKS|weich|Tag"},
      {{Bonstati::lf_nr.to(1000001), Bonstati::pos.to(2)}, "unknown|LINKS||"},
      {{Bonstati::lf_nr.to(1000001), Bonstati::pos.to(1), Bonstati::art_nr.to(70009999)},
       "unknown|unknown|unknown|unknown"}};
  for (const auto& [line, origin] : cases) session.insert(line);
  rebuildReceiptOrigins(session, [](qint64, qint64) {});
  // The rows are matched with cases by their place, so the table must hold just these lines in the
  // order of insertion.
  for (size_t index = 0; const auto& line : session.rows<Bonstati>().all()) {
    const QStringList origin{line[Bonstati::zeiggruppe], line[Bonstati::handler], line[Bonstati::uhandler],
                             line[Bonstati::modell]};
    EXPECT_EQ(origin.join('|'), cases[index++].second);
  }
}

}  // namespace
