/*
 * Works the note windows through their controls and then checks the caller's cursor or the stored
 * rows. A modal window blocks in DoForm, so its script is queued with user.inDialog() beforehand;
 * the journal is opened with open() and worked directly. Answers to questions are queued in the
 * same way, before the click that asks. Conflicts come from a second session that changes a row
 * while the window already holds the old one.
 */
#include "data/installation/open_shop.h"
#include "data/tables/customers/category.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/memges.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "driver/grid_driver.h"
#include "driver/window_test.h"
#include "frame/contracts/customers.h"

namespace {

constexpr qint64 zoehrer = 100020;

class CustomerNotes : public WindowTest {
 protected:
  // Looked up anew at each call, so a check after a window has closed sees the stored row and not
  // an earlier copy.
  Row<Stamm> customer() { return *session.find<Stamm>(Stamm::kd_nr == zoehrer); }

  /// What another workstation stores, on a connection of its own.
  void atAnotherWorkstation(const std::function<void(Session&)>& work) {
    const auto database = openShopDatabase();
    Session other{*database};
    work(other);
  }
};

}  // namespace

TEST_F(CustomerNotes, CancellingAMemoBringsBackTheCallersTextAndWritesNothingElse) {
  const auto order = session.fileselect<Auftrag>();
  order.set(Auftrag::bem, "ungespeichert");
  user.inDialog("memos", [&](Screen memo) {
    EXPECT_EQ(memo.text("edtMemo"), "ungespeichert");
    // "Übernehmen" puts "anders" into the caller's cursor at once. "abbrechen" then writes back
    // the text the window opened with, which is the unsaved "ungespeichert".
    memo.typeOnly("edtMemo", "anders");
    memo.click("Übernehmen");
    EXPECT_EQ(order[Auftrag::bem], "anders");
    memo.click("abbrechen");
  });
  DoForm(windows::memos, {order, Auftrag::bem});
  EXPECT_EQ(order[Auftrag::bem], "ungespeichert");

  // Stores the pending text first, so that hasChanges() below speaks only for opening and closing
  // the memo without a change.
  order.newtableupdate();
  user.inDialog("memos", [](Screen memo) { memo.close(); });
  DoForm(windows::memos, {order, Auftrag::bem});
  EXPECT_FALSE(order.hasChanges());
}

TEST_F(CustomerNotes, TheTextsOfAContactLensOrderAreSavedTogether) {
  const auto order = session.fileselect<Cauftrag>();
  user.inDialog("memos", [&](Screen memo) {
    // The window opens on "interner Text" because lensTexts is 2. Printing is enabled for the
    // general memo alone, so the test switches there first.
    memo.choose("optinternextern2", "Memo allgemein");
    memo.typeOnly("edtMemo", "Probelinsen");
    user.willAnswer("Anzeigen");
    memo.click("drucken");
    EXPECT_THAT(printed(), HasText("Probelinsen"));
    memo.choose("optinternextern2", "interner Text");
    memo.typeOnly("edtmemo2", "links intern");
    memo.choose("optinternextern2", "externen Text");
    memo.typeOnly("edtmemo3", "rechts extern");
    memo.picture("memos-linsen");
    EXPECT_FALSE(memo.isEnabled("drucken"));
    memo.click("Speichern");
  });
  DoForm(windows::memos, {.cursor = order, .field = Cauftrag::bem, .lensTexts = 2});
  // edtmemo2 is the left internal box and edtmemo3 the right external one, so the check covers one
  // field of each pair and would notice swapped sides.
  EXPECT_EQ(order[Cauftrag::mfaxl] + '/' + order[Cauftrag::mxfaxr], "links intern/rechts extern");
}

TEST_F(CustomerNotes, ARemarkIsStampedAndAnOldPriorityConverted) {
  // A remark in the old form: "X1" has index 1 and so means priority 2, and the blank at the end
  // is dropped. The row is expected to hold "alt" and 2 after saving.
  session.rows<Stamm>(Stamm::kd_nr == zoehrer).update({Stamm::cbem.to("X1alt ")});
  user.inDialog("stmem", [&](Screen remarks) {
    EXPECT_FALSE(remarks.isEditable("cbem"));
    remarks.click("Datum + Uhrzeit");
    sendText(remarks.control("bbem"), "Nickel");
    remarks.choose("xbmem", "!!");
    user.willAnswer("Anzeigen");
    remarks.click("Drucken");
    remarks.click("Speichern");
  });
  DoForm(windows::stmem, {zoehrer});
  // The stamp is compared as literal text, so the test depends on a clock that stands still.
  EXPECT_EQ(customer()[Stamm::bbem], "17.03.2026 10:00:00\r\rNickel");
  EXPECT_TRUE(
      (Stamm::xbmem == 3 && Stamm::cbem == "alt" && Stamm::xcmem == 2 && Stamm::xhmem == 1).matches(customer()));
  EXPECT_THAT(printed(), HasText("Nickel"));
}

TEST_F(CustomerNotes, AJournalLineIsKeptOnlyWhenSaved) {
  const Screen journal = open(windows::zizojour, {zoehrer, {OrderKind::ContactLenses, 1}});
  journal.click("Journal hinzufügen");
  journal.typeOnly("j_memo", "Probelinsen mitgegeben");
  // Printing saves the journal first, so this line is stored without a click on "Speichern".
  user.willAnswer("Anzeigen");
  journal.click("cmdPrint");
  EXPECT_THAT(printed(), HasText("Probelinsen mitgegeben"));
  // This second line is still pending when "Nein" refuses to save it, which is why exactly one row
  // must be left.
  journal.click("Journal hinzufügen");
  user.willAnswer("Nein");
  journal.click("Zurück");

  const auto lines = session.rows<Memges>(Memges::kd_nr == zoehrer).all();
  ASSERT_EQ(lines.size(), 1);
  // The kind of the order passed to the window ends up in Memges::modul: contact lenses are 2.
  EXPECT_TRUE((Memges::j_datum == today() && Memges::j_zeit == "10:00:00" && Memges::j_fil == 1 && Memges::modul == 2)
                  .matches(lines[0]));
}

TEST_F(CustomerNotes, AJournalLineThatAnotherWorkstationChangedMeanwhileIsNotWrittenOver) {
  session.insert(Row<Memges>{Memges::kd_nr.to(zoehrer), Memges::j_datum.to(today()), Memges::j_zeit.to("09:00:00"),
                             Memges::j_memo.to("Bügel gerichtet")});
  const Screen journal = open(windows::zizojour, {zoehrer, {OrderKind::ContactLenses, 1}});
  // Has to run after the window has read the line and before the user types; otherwise the window
  // would already know the new text and there would be no conflict.
  atAnotherWorkstation([](Session& other) {
    other.rows<Memges>(Memges::kd_nr == zoehrer).update({Memges::j_memo.to("Bügel gerichtet, Pads neu")});
  });
  journal.typeOnly("j_memo", "Bügel gerichtet, Gläser gereinigt");
  journal.click("Übernehmen");
  EXPECT_THAT(user.told(), HasText("inzwischen an anderer Stelle geändert"));
  EXPECT_EQ(session.find<Memges>(Memges::kd_nr == zoehrer).value()[Memges::j_memo], "Bügel gerichtet, Pads neu");
  // The refused text is still pending in the window, so leaving asks once more.
  user.willAnswer("Nein");
  journal.click("Zurück");
}

TEST_F(CustomerNotes, TheHistoryTakesAnEntryAndOpensOnlyItsOwnDocuments) {
  // The entry names a file by a relative path, and the click on it further down must end in a
  // message. Its code 100080 is listed as "SMS versendet".
  session.insert(Row<Khistorie>{Khistorie::kd_nr.to(zoehrer), Khistorie::hist_id.to("100080"),
                                Khistorie::datum.to(today().addDays(-1)), Khistorie::zutext.to("..\\YolMain.ini")});
  user.inDialog("custhist", [&](Screen history) {
    user.inDialog("custhistadd", [](Screen entry) {
      entry.type("zutext", "kommt am Freitag");
      entry.click("speichern");
    });
    history.click("Historie hinzufügen");
    const GridDriver events = history.grid("grdKhistorie");
    EXPECT_EQ(events.column("  Aktion"), (QStringList{"Notiz", "SMS versendet"}));
    history.choose("combofilter", "Status und SMS");
    EXPECT_EQ(events.rows().size(), 1);
    // The filter has left a single row, so the handler of the sixth column, called directly, has
    // just this entry to act on.
    guarded([&] { events->columns()[5].clicked(); });
    EXPECT_THAT(user.told(), HasText(FILENOTEXIST_LOC));
    history.click("Schließen");
  });
  DoForm(windows::custhist, {zoehrer});
  EXPECT_TRUE(session.find<Khistorie>(Khistorie::zutext == "kommt am Freitag" && Khistorie::hist_id == "100001"));
}

TEST_F(CustomerNotes, ACategoryNeedsSavingButAColourDoesNot) {
  const auto stamm = session.fileselect<Stamm>();
  const auto order = session.fileselect<Auftrag>();
  // "Abbrechen" has to come first: after "Speichern" the cursors would already hold categories 2
  // and 1, and the check for the cancelled pass would fail.
  for (const QString button : {"Abbrechen", "Speichern"}) {
    user.inDialog("category", [&](Screen window) {
      window.choose("Optiongroup1", "Category 2");
      window.click("Auftrag Farbe");
      // For spectacles "wenn leer" is the name of category 1 in the second area, hence the
      // expected cat2 of 1.
      window.choose("Optiongroup3", "wenn leer");
      window.picture("category-offen");
      user.willChooseColour({1, 2, 3});
      window.click("catcolor2");
      window.click(button);
    });
    // Passing the session lets the window write to the very cursors that are held here.
    DoForm(windows::category, {stamm[Stamm::kd_nr], {OrderKind::Spectacles, order[Auftrag::lf_nr]}, &session});
    EXPECT_EQ(stamm[Stamm::cat] == 2 && order[Auftrag::cat2] == 1, button == "Speichern");
    // The lowest byte is red: 1 + 512 + 196608 = 197121. It is expected after both buttons, since
    // a colour is stored when it is chosen.
    EXPECT_EQ(session.rows<Category>().all()[2][Category::catcolor], 1 + 2 * 256 + 3 * 65536);
  }
}

TEST_F(CustomerNotes, ResettingTheColoursAlsoResetsOneThatAnotherWorkstationChangedMeanwhile) {
  Rows<Category> palette = session.rows<Category>().all();
  // Starts with each colour at its default, so that the other workstation's change is the one
  // thing to reset.
  for (Row<Category>& row : palette) session.update(row.set(Category::catcolor, row[Category::catset]));
  user.inDialog("category", [&](Screen window) {
    // The window has loaded its palette by now and does not know of this change.
    atAnotherWorkstation([](Session& other) {
      Row<Category> changed = other.rows<Category>().all().at(2);
      other.update(changed.set(Category::catcolor, 1 + 2 * 256 + 3 * 65536));
    });
    window.click("Reset");
    window.click("Abbrechen");
  });
  DoForm(windows::category, {zoehrer, {}, &session});
  for (const Row<Category>& row : session.rows<Category>().all())
    EXPECT_EQ(row[Category::catcolor], row[Category::catset]) << row.recno();
}

TEST_F(CustomerNotes, IndicationsAreTicked) {
  user.inDialog("indikation", [](Screen window) {
    window.type("indikation", "HYP");
    // Ticking adds the code of the row to the typed one, which must stay in front: "HYP" becomes
    // "HYP MYO".
    window.grid("grdDiagnosen").choose("Myopie").click("");
    window.click("Speichern");
  });
  DoForm(windows::indikation, {zoehrer});
  EXPECT_EQ(customer()[Stamm::indikation], "HYP MYO");
}
