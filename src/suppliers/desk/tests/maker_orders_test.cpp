#include "suppliers/desk/rules/maker_orders.h"

#include "core/start_folders.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

using B = Bestell;

/// Two open lines of AO, orders 1 and 2, and AO's access with its order id 41.
class MakerOrders : public EmptyShopTest {
 protected:
  void SetUp() override {
    EmptyShopTest::SetUp();
    access = session.insert(Row<LiefGl>{LiefGl::lieferant.to("AO"), LiefGl::filiale.to(1), LiefGl::orderid.to("41")});
    for (const qint64 order : {1, 2}) {
      session.insert(Row<B>{B::lf_nr.to(order), B::brille.to(1), B::filiale.to(1), B::status.to("O"), B::bestart.to(1),
                            B::rlieferant.to("AO"), B::rglas.to(true)});
    }
  }
  static Condition scope() { return electronicScope(B::lf_nr > 0, 1, MarkScope::All, "AO"); }
  /// Begins a run of the lines that are free, as this workstation.
  static std::optional<outbox::Job> begin(Session& run, const Condition& lines, const std::optional<Row<LiefGl>>& id) {
    return beginMakerOrder(run, scope() && lines && B::ordernow == false, "AO", id);
  }
  /// What the maker's next run at the desk asks before it sends, answered by `answer`: 1 "Ja", 2 "Nein", 3
  /// "Abbrechen".
  QStringList nextRun(int answer) {
    QStringList asked;
    askAboutEarlierOrders(session, scope(), "AO", user(asked, answer));
    return asked;
  }
  static outbox::User user(QStringList& asked, int answer) {
    return {[&asked, answer](const QString& question, const QStringList& answers) {
              asked << question;
              EXPECT_EQ(answers, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
              return answer;
            },
            [&asked](const QString& told) { asked << "told: " + told; }};
  }
  qint64 count(const Condition& lines) const { return session.rows<B>(lines).count(); }
  QString orderId() const { return session.findRecno<LiefGl>(access.recno())->value(LiefGl::orderid).toText(); }
  std::vector<outbox::Job> jobsOf(const QString& workstation) const {
    return outbox::jobsOf(session, makerOrderKind.name, workstation);
  }

  Row<LiefGl> access;
};

// Another workstation's run that holds lines is asked about with its name and settled as its job, once: its own late
// answer then neither stamps again nor counts the order id twice. Lines that an older version marked without a job are
// taken over once, as a job of this workstation that names who marked them, and stay marked by it until answered.
TEST_F(MakerOrders, AnotherWorkstationsRunIsAskedAboutWithItsNameAndSettledAsItsJob) {
  shop.switchTo("PC2");
  const std::optional<outbox::Job> elsewhere = begin(session, B::lf_nr == 1, access);
  ASSERT_TRUE(elsewhere);
  shop.switchTo("PC1");
  session.rows<B>(B::lf_nr == 2).update({B::ordernow.to(true), B::orderedby.to("PC3")});

  for (int run = 0; run < 2; ++run) {
    const QStringList asked = nextRun(3);  // Abbrechen
    ASSERT_EQ(asked.size(), 2) << asked.join('\n').toStdString();
    EXPECT_THAT(asked.join('\n'),
                testing::AllOf(HasText("Der Arbeitsplatz PC2 hat Positionen für eine Bestellung an AO markiert"),
                               HasText("Aufträge 1 erhalten?"), HasText("Der Arbeitsplatz PC3"),
                               HasText("Aufträge 2 erhalten?")));
    EXPECT_EQ(count(B::ordernow == true), 2);
    EXPECT_EQ(jobsOf("PC1").size(), 1u) << "taken over once";
    EXPECT_EQ(jobsOf("PC2").size(), 1u);
  }
  EXPECT_EQ(session.find<B>(B::lf_nr == 2)->value(B::orderedby).toText(), "PC3");

  EXPECT_EQ(nextRun(1).size(), 2);  // both reached AO
  EXPECT_EQ(count(B::status == "S"), 2);
  EXPECT_EQ(orderId(), "42") << "PC2's order went under its order id";
  EXPECT_TRUE(jobsOf("PC1").empty());
  EXPECT_TRUE(jobsOf("PC2").empty());

  shop.switchTo("PC2");
  QStringList told;
  EXPECT_EQ(outbox::finishWith(session, *elsewhere, {StepState::Done}, user(told, 3)).state, StepState::Done);
  shop.switchTo("PC1");
  EXPECT_EQ(told, QStringList());
  EXPECT_EQ(orderId(), "42") << "settled once";

  // A run's lines that the user gave back and a new run took are that run's: the old job's late answer leaves them.
  session.rows<B>().update({B::status.to("O")});
  const std::optional<outbox::Job> first = begin(session, B::lf_nr > 0, access);
  ASSERT_TRUE(first);
  EXPECT_EQ(nextRun(2).size(), 1);  // Nein
  EXPECT_EQ(count(B::ordernow == true), 0);
  shop.switchTo("PC2");
  ASSERT_TRUE(begin(session, B::lf_nr > 0, std::nullopt));
  shop.switchTo("PC1");
  EXPECT_EQ(outbox::finishWith(session, *first, {StepState::Done}, user(told, 3)).state, StepState::Done);
  EXPECT_EQ(count(B::status == "S"), 0);
  EXPECT_EQ(count(B::ordernow == true && B::orderedby == "PC2"), 2);
}

// A run of another workstation that may still be going there is never released by an answer here: it is left to that
// workstation, and told, until its program has ended; then it is asked about by name.
TEST_F(MakerOrders, AnotherWorkstationsRunThatMayStillBeGoingIsLeftToIt) {
  shop.switchTo("PC2");
  std::unique_ptr<FileLock> running = holdWorkstation();
  ASSERT_TRUE(begin(session, B::lf_nr > 0, access));
  shop.switchTo("PC1");
  QStringList asked = nextRun(2);  // "Nein", were it asked
  ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
  EXPECT_THAT(asked.front(), testing::AllOf(HasText("told: "), HasText("Arbeitsplatz PC2"), HasText("gerade läuft")));
  EXPECT_EQ(count(B::ordernow == true && B::orderedby == "PC2"), 2) << "still PC2's";
  EXPECT_FALSE(begin(session, B::lf_nr > 0, access)) << "nothing for this desk to send";
  EXPECT_EQ(jobsOf("PC2").size(), 1u);

  running.reset();
  asked = nextRun(2);
  ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
  EXPECT_THAT(asked.front(), HasText("Der Arbeitsplatz PC2 hat Positionen"));
  EXPECT_EQ(count(B::ordernow == true), 0);
  EXPECT_TRUE(jobsOf("PC2").empty());
}

// A run's job owed and never begun (its marking commit was in doubt and is known stored since) sent nothing: the next
// run gives its lines back unasked.
TEST_F(MakerOrders, ARunThatNeverBeganGivesItsLinesBackUnasked) {
  {
    Transaction transaction{session};
    const RunLines lines = markForOrder(session, scope());
    outbox::owe(session, makerOrderKind.job("AO never begun", {"AO", "PC1", access.recno(), lines}));
    transaction.commit();
  }
  EXPECT_EQ(nextRun(1), QStringList());
  EXPECT_EQ(count(B::ordernow == true), 0);
  EXPECT_EQ(count(B::status == "S"), 0);
  EXPECT_EQ(orderId(), "41");
  EXPECT_TRUE(jobsOf("PC1").empty());
}

}  // namespace
}  // namespace suppliers
