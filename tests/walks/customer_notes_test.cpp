/*
 * Plays out what a clerk notes about one customer, from an urgent remark to an own address. A test
 * opens the desktop on a fixed customer and order, and gives `user` its dialog steps and answers
 * before the click that needs them, because the dialog is worked through during that click.
 * Afterwards it compares the screen with the rows that `session` reads from the database.
 */
#include "core/colours.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/customers/adress.h"
#include "data/tables/customers/category.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/memges.h"
#include "data/tables/customers/prtanam.h"
#include "data/tables/customers/prtanamday.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"

namespace {

constexpr qint64 huber = 100001;
// Shares its number with `huber` but is a different key: this one is looked up in `lf_nr`, the
// customer in `kd_nr`.
constexpr OrderRef spectacles{OrderKind::Spectacles, 100001};

/// What is noted about a customer, reached from the desktop.
class CustomerNotesWalk : public WindowTest {
 protected:
  Screen show() { return open(windows::desktop, {huber, spectacles}); }
  // Looks the row up at each call, so call it after the window has saved; a `Row` fetched earlier
  // would not show the change.
  Row<Stamm> customer() { return session.find<Stamm>(Stamm::kd_nr == huber).value(); }
  QString orderMemo() { return session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value()[Auftrag::bem]; }
};

TEST_F(CustomerNotesWalk, AnUrgentRemarkMarksTheMemoButton) {
  const Screen desk = show();
  user.inDialog("stmem", [](Screen remarks) {
    remarks.click("Datum + Uhrzeit");
    // Sent after the stamp button and without clearing the box, so the text follows the stamp:
    // date and time, two carriage returns, then "Nickel".
    sendText(remarks.control("bbem"), "Nickel");
    remarks.choose("xbmem", "!!");
    remarks.click("Speichern");
  });
  desk.click("cmdMemo");
  EXPECT_THAT(customer()[Stamm::bbem], HasText("17.03.2026 10:00:00\r\rNickel"));
  // The choice "!!" is stored as 3, and the memo button carries the same number as its level.
  EXPECT_EQ(customer()[Stamm::xbmem], 3);
  EXPECT_EQ(desk.control("cmdMemo")->property("level"), 3);
}

TEST_F(CustomerNotesWalk, AnOrderMemoIsStoredOrTakenBack) {
  const Screen desk = show();
  desk.page("Memo-Auftrag");
  // The order matters: the first pass stores "vor Speichern", the second types "vor abbrechen" and
  // cancels. Both passes therefore expect "vor Speichern", and the cancel has to discard a text
  // that "Übernehmen" had already accepted.
  for (const QString button : {"Speichern", "abbrechen"}) {
    user.inDialog("memos", [&](Screen memo) {
      memo.typeOnly("edtMemo", "vor " + button);
      memo.click("Übernehmen");
      memo.click(button);
    });
    desk.doubleClick("edtMemo");
    EXPECT_EQ(desk.text("edtMemo"), "vor Speichern");
    EXPECT_EQ(orderMemo(), "vor Speichern");
  }
}

TEST_F(CustomerNotesWalk, AnOrderMemoThatAnotherDeskChangedSinceItWasShownIsNotWrittenOver) {
  const Screen desk = show();
  desk.page("Memo-Auftrag");
  // A connection of its own changes the order after the desktop has shown it, so the desktop still
  // holds the older memo.
  const auto otherDesk = openShopDatabase();
  Session(*otherDesk).rows<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).update({Auftrag::bem.to("Pads von PC2")});
  // "Weiter bearbeiten" comes first because it keeps the typed text and does not reload, so the
  // second pass meets the same conflict without another update. The other answer ends with the
  // stored text on the screen. Neither may change what the other desk wrote.
  for (const QString answer : {"Weiter bearbeiten", "Übernehmen und neu anzeigen"}) {
    user.inDialog("memos", [&](Screen memo) {
      memo.typeOnly("edtMemo", "Bügel von PC1");
      memo.click("Übernehmen");
      memo.click("Speichern");
    });
    user.willAnswer(answer);
    desk.doubleClick("edtMemo");
    EXPECT_THAT(user.told(), HasText("Der Auftrag 100001 wurde inzwischen")) << answer;
    EXPECT_EQ(orderMemo(), "Pads von PC2") << answer;
    EXPECT_EQ(desk.text("edtMemo"), answer == "Weiter bearbeiten" ? "Bügel von PC1" : "Pads von PC2");
  }
}

TEST_F(CustomerNotesWalk, JournalAndHistoryTakeAnEntry) {
  const Screen desk = show();
  desk.click("cmdJournal");
  const Screen journal = window("zizojour");
  journal.click("Journal hinzufügen");
  journal.typeOnly("j_memo", "Bügel gerichtet");
  journal.click("Speichern");
  const Row<Memges> line = session.rows<Memges>(Memges::kd_nr == huber).last().value();
  EXPECT_EQ(line[Memges::j_memo], "Bügel gerichtet");
  // The condition is applied to the row just read, so date, time, branch and module must all
  // belong to that entry. The literal time needs a test clock that stands at 10:00:00.
  EXPECT_TRUE((Memges::j_datum == today() && Memges::j_zeit == "10:00:00" && Memges::j_fil == 1 && Memges::modul == 1)
                  .matches(line));

  user.willChoose({"Kunden Historie"});
  user.inDialog("custhist", [this](Screen history) {
    // Set up inside the outer dialog's steps, before the click there that opens this inner one.
    user.inDialog("custhistadd", [](Screen entry) {
      entry.type("zutext", "kommt am Freitag");
      entry.click("speichern");
    });
    history.click("Historie hinzufügen");
    EXPECT_THAT(history.grid("grdKhistorie").rows().first(), HasText("kommt am Freitag"));
    history.click("Schließen");
  });
  desk.click("Menü");
  EXPECT_TRUE(session.find<Khistorie>(Khistorie::kd_nr == huber && Khistorie::zutext == "kommt am Freitag"));
}

TEST_F(CustomerNotesWalk, ACategoryColoursThePanel) {
  const Screen desk = show();
  user.inDialog("category", [](Screen categories) {
    categories.choose("Optiongroup1", "Category 2");
    categories.click("Speichern");
  });
  desk.click("Cat");
  EXPECT_EQ(customer()[Stamm::cat], 2);
  // The index counts from zero, so this compares with the third row and relies on category 2
  // standing there. One pixel near the panel's left edge stands for its background.
  EXPECT_EQ(desk.control("Contcustomer")->grab().toImage().pixelColor(4, 40),
            colourOfNumber(session.rows<Category>().all()[2][Category::catcolor]));
}

TEST_F(CustomerNotesWalk, AnAnamnesisBelongsToTheShownOrder) {
  user.inDialog("login", [](Screen login) {
    login.type("comboBearbeiter", "MH");
    login.click("Ok");
  });
  show().click("cmdAnamnese");
  const Screen anamnesis = window("prtanam");
  anamnesis.choose("combokatag", "Allgemeine Gesundheit");
  // Waits for the click on "rechts" in the next statement, which asks for the choice.
  user.willChoose({"gut"});
  anamnesis.grid("grdAnamnese").choose("Medikamente").type("Antwort", "Betablocker").click("rechts");
  anamnesis.click("speichern");
  user.inDialog("zuweisanam", [](Screen overview) {
    EXPECT_THAT(overview.entries("lstBereichL").join('\n'), HasText("Betablocker"));
    overview.click("zurück");
  });
  anamnesis.click("Übersicht");
  anamnesis.click("Schließen");

  const Row<Prtanam> head = session.rows<Prtanam>(Prtanam::kd_nr == huber).last().value();
  EXPECT_EQ(head[Prtanam::lf_nr], spectacles.lf_nr);
  EXPECT_EQ(head[Prtanam::zugriffnam], "Huber Markus");
  // The choice "gut" is stored as 3, in a row tied to the head row by `anam_nr`.
  EXPECT_TRUE(session.find<Prtanamday>(Prtanamday::anam_nr == head[Prtanam::anam_nr] && Prtanamday::zustand_r == 3));
}

TEST_F(CustomerNotesWalk, AnOwnAddressOutlastsTheNextChangeOfTheCustomer) {
  const Screen desk = show();
  user.inDialog("adress", [](Screen addresses) {
    EXPECT_THAT(addresses.text("txtAdresse3"), HasText("Franz Huber"));
    addresses.type("txtZeile3", "Tischlerei Huber");
    addresses.choose("opgAdresse", "eigene Adresse verwenden");
    addresses.click("Speichern");
  });
  desk.click("Adresse");
  user.inDialog("custadd", [](Screen form) {
    form.type("strasse", "Neue Gasse 1");
    form.click("Speichern");
  });
  desk.click("cmdSaveNew");
  EXPECT_TRUE(session.find<Adress>(Adress::kd_nr == huber && Adress::welche == 2 &&
                                   Adress::zeile3 == "Tischlerei Huber" && Adress::zeile14 == "Neue Gasse 1"));
}

}  // namespace
