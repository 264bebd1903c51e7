/*
 * Checks the concept rules directly and then through the window that uses them. The rule tests
 * read the sample concept, vary one condition at a time and compare the finished selection. The
 * window tests insert customers where they need them, drive the controls by name and read the
 * grids, messages and written files. Dates of inserted sales are counted back from today(), so
 * that they stay within the period the window proposes.
 */
#include "messaging/concepts/rules/concept_recipients.h"
#include "core/clock.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abopos.h"
#include "driver/window_test.h"
#include "frame/contracts/messaging.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "support/independent_readers.h"

namespace messaging {
namespace {

/// The sample shop's concept for Anna Gruber, with three letters.
constexpr qint64 sampleConcept = 2;
// Customer and order are handed to the window together; its box for a single customer is visible
// only when both are set.
constexpr qint64 gruber = 100008;
constexpr qint64 gruberOrder = 1000003;

class ConceptRecipients : public WindowTest {
 protected:
  /// A customer with a contact-lens sale invoiced that many days ago; answers the customer's number.
  qint64 lensCustomer(const QString& name, int daysAgo, bool consent) {
    // The key is read back from the inserted row, because the sale below has to refer to it. The
    // birth date lies well within the proposed ages of 0 to 120.
    const qint64 customer = session.insert(
        Row<Stamm>{Stamm::name.to(name), Stamm::vorname.to("Eva"), Stamm::plz.to("4020"), Stamm::ort.to("Linz"),
                   Stamm::gebdat.to(QDate(1980, 5, 1)), Stamm::werbja.to(consent)})[Stamm::kd_nr];
    // With daysAgo = 20 the sale is dated 27 days back and invoiced 20 days back, so both dates
    // fall into the proposed year up to today.
    session.insert(Row<Cauftrag>{
        Cauftrag::kd_nr.to(customer), Cauftrag::filiale.to(1), Cauftrag::datum.to(today().addDays(-daysAgo - 7)),
        Cauftrag::datumrech.to(today().addDays(-daysAgo)), Cauftrag::reklamatio.to("VERKAUF")});
    return customer;
  }

  Screen openConcept(qint64 number = sampleConcept) {
    return open(windows::SelectForCrm, {.abo_nr = number, .kd_nr = gruber, .lf_nr = gruberOrder});
  }
};

TEST_F(ConceptRecipients, AConceptIsReadAsItsLettersInOrder) {
  const auto plan = conceptPlan(session, sampleConcept);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->description, "Begleitung in den ersten Monaten nach der Anpassung.");
  ASSERT_EQ(plan->mailings.size(), 3u);
  // The index counts from 0 and the position from 1, hence 2 for the second letter.
  EXPECT_EQ(plan->mailings[1].position, 2);
  EXPECT_EQ(plan->mailings[1].letter, "Einladung zur Nachkontrolle");
  EXPECT_EQ(plan->mailings[1].report, "KONTROLLE");
  EXPECT_EQ(plan->mailings[1].date, today().addDays(31));
  EXPECT_FALSE(conceptPlan(session, 1)) << "A service package is no screen.";
  // The number 0 stands for a concept that was not saved yet, and is refused whatever the table
  // holds.
  EXPECT_FALSE(conceptPlan(session, 0));
}

TEST_F(ConceptRecipients, ConditionsThatSelectNothingSensibleAreRefused) {
  // The fields left out keep their defaults: contact lenses, ages 0 to 120, amount zero, no
  // customer. Each case below can therefore fail for the one thing it changes.
  const RecipientConditions usable{.from = QDate(2026, 1, 1), .to = QDate(2026, 12, 31)};
  struct Case {
    const char* what;
    std::function<void(RecipientConditions&)> change;
    QString problem;
  };
  // An empty problem means that the conditions are usable. The case of one customer removes the
  // end date on purpose, to show that the period is no longer asked for.
  const std::vector<Case> cases = {
      {"usable", [](RecipientConditions&) {}, ""},
      {"no kind", [](RecipientConditions& c) { c.orderKind = 0; }, "Bitte eine Auftragsart wählen."},
      {"no end", [](RecipientConditions& c) { c.to = {}; },
       "Bitte den Zeitraum mit einem Von- und einem Bis-Datum angeben."},
      {"reversed", [](RecipientConditions& c) { c.from = QDate(2027, 1, 1); },
       "Das Von-Datum liegt nach dem Bis-Datum."},
      {"ages reversed", [](RecipientConditions& c) { c.ageFrom = 70, c.ageTo = 60; },
       "Bitte ein Alter von ... bis angeben, bei dem das Von-Alter nicht über dem Bis-Alter liegt."},
      {"negative amount", [](RecipientConditions& c) { c.minAmount = Decimal(-1); },
       "Der Mindestbetrag darf nicht negativ sein."},
      {"spectacles without kinds", [](RecipientConditions& c) { c.orderKind = 1, c.articleKinds = " ; ,"; },
       "Für Brillen bitte mindestens eine Artikelart angeben, z. B. GLEITSICHT."},
      {"one customer needs no period",
       [](RecipientConditions& c) { c.kd_nr = gruber, c.lf_nr = gruberOrder, c.to = {}; }, ""},
      {"one customer without order", [](RecipientConditions& c) { c.kd_nr = gruber; },
       "Für diesen Kunden ist kein Auftrag angegeben."},
  };
  for (const Case& tried : cases) {
    // A fresh copy for each case, so that no change carries over into the next.
    RecipientConditions conditions = usable;
    tried.change(conditions);
    EXPECT_EQ(conditionsProblem(conditions), tried.problem) << tried.what;
  }
}

TEST_F(ConceptRecipients, EachLetterIsSelectedWithTheConceptsTextsAndItsPosition) {
  const ConceptPlan plan = *conceptPlan(session, sampleConcept);
  const RecipientConditions conditions{.orderKind = 1,
                                       .from = QDate(2026, 1, 1),
                                       .to = QDate(2026, 6, 30),
                                       .ageFrom = 20,
                                       .ageTo = 70,
                                       .minAmount = Decimal(300),
                                       .articleKinds = "gleitsicht; Ferne ,",
                                       .consentOnly = false,
                                       .channel = "SMS"};
  // The third letter is taken because it has no remark, which shows the fallback of the mail text;
  // its position 3 comes back as tnsort.
  const CrmSelection selection = selectionFor(plan, plan.mailings[2], conditions);
  EXPECT_EQ(selection.tcalias, "auftrag");
  EXPECT_EQ(selection.tccursorortable, "C");
  EXPECT_EQ(selection.tclangtext, plan.description);
  EXPECT_EQ(selection.tckurztext, "Frühjahrsangebot Pflegemittel");
  EXPECT_EQ(selection.tcmailtext, "Frühjahrsangebot Pflegemittel") << "Without a remark, the letter is the mail text.";
  EXPECT_EQ(selection.tcmailrep, "ANGEBOT");
  EXPECT_EQ(selection.tcletterorsms, "SMS");
  EXPECT_EQ(selection.tmmemotext, "Erste Erfahrungen mit den Linsen erfragen");
  // The stray blank and the trailing comma leave no empty entry behind.
  EXPECT_EQ(selection.tcartikelart, QStringList({"GLEITSICHT", "FERNE"}));
  EXPECT_EQ(selection.tnmklf_nr, sampleConcept);
  EXPECT_EQ(selection.tnsort, 3);
  EXPECT_EQ(selection.tnkd_nr, 0);
  EXPECT_EQ(selection.tnlf_nr, 0);
  // No period is set here: selectionFor() only translates conditions, and doesn't check them.
  EXPECT_EQ(selectionFor(plan, plan.mailings[0], {.orderKind = 3}).tcalias, "hgauftr");
}

// Follows one letter through the whole window: select, loosen the consent condition, select again,
// hand over as a data source, export. The steps build on each other, so their order matters.
TEST_F(ConceptRecipients, TheWindowSelectsEachLetterAndHandsOneOnToTheMailMerge) {
  // The two customers differ only in name and consent, so that a difference between the lists
  // comes from the consent box alone.
  const qint64 consenting = lensCustomer("Aufreiter", 20, true);
  const qint64 refusing = lensCustomer("Brunmayr", 20, false);
  // The sum of both tables' rows is compared again after two selections, to show that no concept
  // or step was added.
  const qint64 before = session.rows<Abo>().all().size() + session.rows<Abopos>().all().size();
  const Screen screen = openConcept();
  const GridDriver letters = screen.grid("grdSchreiben");
  EXPECT_EQ(letters.column("Schreiben"), QStringList({"Begrüßung und Pflegehinweise", "Einladung zur Nachkontrolle",
                                                      "Frühjahrsangebot Pflegemittel"}));
  // Before the first selection the current letter has no recipients, which keeps the button
  // disabled.
  EXPECT_FALSE(screen.isEnabled("cmdSerienbrief"));
  // One click selects for all letters; choosing a letter afterwards just shows its list.
  screen.click("cmdAuswahl");
  letters.choose("Einladung zur Nachkontrolle");
  QStringList names = screen.grid("grdEmpfaenger").column("Name");
  EXPECT_TRUE(names.contains("Aufreiter"));
  EXPECT_FALSE(names.contains("Brunmayr")) << "Only with consent, as the box is ticked at first.";
  EXPECT_THAT(screen.text("lblAnzahl"), HasText(QString::number(names.size()) + " Empfänger"));

  screen.tick("chkWerbja", false);
  // Unticking the box alone changes no list; the conditions are read when this button is pressed.
  screen.click("cmdAuswahl");
  names = screen.grid("grdEmpfaenger").column("Name");
  EXPECT_TRUE(names.contains("Aufreiter") && names.contains("Brunmayr"));
  // The second letter is still current after selecting again, because the window returns to the
  // row it showed before.
  EXPECT_EQ(letters.cell("Empfänger"), QString::number(names.size()));
  EXPECT_EQ(session.rows<Abo>().all().size() + session.rows<Abopos>().all().size(), before)
      << "Selecting stores nothing.";

  const QString path = mailMergeFolder("Datenquellen") + "/nachkontrolle.dbf";
  // The answer has to be set before the click, since the file dialog opens during it.
  user.willChooseFile(path);
  screen.click("cmdSerienbrief");
  const Screen desk = window("deskmail");
  EXPECT_EQ(desk.text("lblDatenQuelleInfo1"), "nachkontrolle.dbf");
  EXPECT_EQ(desk.text("lblDatenQuelleInfo3"), QString::number(names.size()));
  // Each stored row is put into one string of customer, letter and position, so the trailing 2 is
  // the second letter's place in the concept.
  QStringList stored;
  for (const Record& row : openDataSource(path).records())
    stored << row.value("kd_nr").toText() + " " + row.value("kurztext").toText().trimmed() + " " +
                  row.value("mkonzsort").toText();
  EXPECT_TRUE(stored.contains(QString::number(consenting) + " Einladung zur Nachkontrolle 2"));
  EXPECT_TRUE(stored.contains(QString::number(refusing) + " Einladung zur Nachkontrolle 2"));
  screen.picture("SelectForCrm-selected");

  const QString sheet = mailMergeFolder("Datenquellen") + "/nachkontrolle.xls";
  user.willChooseFile(sheet);
  screen.click("cmdExport");
  const QStringList lines = excelLines(sheet);
  ASSERT_EQ(lines.size(), names.size() + 1) << "A line of captions, and one for each recipient.";
  EXPECT_THAT(lines[0], HasText("kd_nr"));
  EXPECT_TRUE(lines.join('\n').contains("Brunmayr"));
}

TEST_F(ConceptRecipients, BadInputIsToldAndKeepsTheLists) {
  const Screen screen = openConcept();
  // An empty box gives an invalid date, so the window warns and leaves before it replaces any
  // list.
  screen.type("txtBisDat", "");
  screen.click("cmdAuswahl");
  EXPECT_EQ(user.told(), "Bitte den Zeitraum mit einem Von- und einem Bis-Datum angeben.");
  // The count is 0 here, which the column shows as blank.
  EXPECT_EQ(screen.grid("grdSchreiben").cell("Empfänger"), "") << "Nothing was selected.";

  // For the concept's own customer no period is needed.
  screen.tick("chkNurKunde");
  // The end date is still empty; the selection goes through because the period isn't checked for a
  // single customer.
  screen.click("cmdAuswahl");
  EXPECT_EQ(screen.grid("grdEmpfaenger").column("Auftrag"), QStringList({QString::number(gruberOrder)}));
}

TEST_F(ConceptRecipients, WithoutASavedConceptTheWindowSaysSoAndStaysClosed) {
  // Opened by DoForm() directly, as there is no window to drive afterwards: Init() warns and
  // refuses.
  DoForm(windows::SelectForCrm, {.abo_nr = 0, .kd_nr = gruber, .lf_nr = gruberOrder});
  EXPECT_EQ(user.told(), "Bitte zuerst ein Mailkonzept wählen und speichern, dann die Empfänger wählen.");
  EXPECT_FALSE(findWindow("SelectForCrm"));
}

}  // namespace
}  // namespace messaging
