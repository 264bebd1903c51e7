#include "suppliers/desk/rules/maker_orders.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include "core/start_folders.h"
#include "driver/scripted_user.h"
#include "platform/program_hold.h"
#include "shop/test_shop.h"
#include "support/test.h"
#include "support/web_server.h"

namespace suppliers {
namespace {

using B = Bestell;

/// Two open lines of AO, orders 1 and 2, and AO's access with its order id 41; AO's exchange takes every order.
class MakerOrders : public EmptyShopTest {
 protected:
  void SetUp() override {
    EmptyShopTest::SetUp();
    maker.answer("/order", "<?xml version=\"1.0\"?><response/>");
    access = session.insert(Row<LiefGl>{LiefGl::lieferant.to("AO"), LiefGl::filiale.to(1), LiefGl::orderid.to("41")});
    for (const qint64 order : {1, 2}) {
      session.insert(Row<B>{B::lf_nr.to(order), B::brille.to(1), B::filiale.to(1), B::status.to("O"), B::bestart.to(1),
                            B::rlieferant.to("AO"), B::rglas.to(true)});
    }
  }
  static Condition scope() { return electronicScope(B::lf_nr > 0, 1, MarkScope::All, "AO"); }
  /// Begins a run of the lines that are free, as this workstation.
  std::optional<outbox::Job> begin(const Condition& lines, OrderId id = OrderId::Counted) {
    const std::optional<MakerRun> begun =
        beginMakerOrder(session, scope() && lines && B::ordernow == false, "AO", access, id);
    if (!begun) return std::nullopt;
    return begun->job;
  }
  /// Has the run's job sent by its receiver, as the desk does right after its commit, and answers what it did.
  outbox::Ran send(const outbox::Job& job) {
    // The workstation's own settings, which a switch to another reads anew.
    oSettings.AOPath = folder.path() + "/";
    oSettings.B2BAddressAO = maker.address() + "/order";
    QStringList told;
    return outbox::finish(session, std::vector{job}, {.user = user(told, 3)});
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
    return outbox::jobsOf(session, makerOrderKind, workstation);
  }

  QTemporaryDir folder;
  WebServer maker;
  /// Sees the makers' confirmations that a sending shows.
  ScriptedUser screen;
  Row<LiefGl> access;
};

// Another workstation's run that holds lines is asked about with its name and settled as its job, once: its own late
// answer then neither stamps again nor counts the order id twice. Lines that an older version marked without a job are
// taken over once, as a job of this workstation that names who marked them, and stay marked by it until answered.
TEST_F(MakerOrders, AnotherWorkstationsRunIsAskedAboutWithItsNameAndSettledAsItsJob) {
  shop.switchTo("PC2");
  const std::optional<outbox::Job> elsewhere = begin(B::lf_nr == 1);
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

  // Its own sending, come late, finds no line that still carries its mark: nothing goes to AO, nothing is stamped
  // again, and the order id is counted once.
  shop.switchTo("PC2");
  EXPECT_EQ(send(*elsewhere).done, 0);
  shop.switchTo("PC1");
  EXPECT_TRUE(maker.requests().isEmpty());
  EXPECT_EQ(orderId(), "42") << "settled once";

  // A run's lines that the user gave back and a new run took are that run's: the old job's late sending leaves them,
  // and sends none of them.
  session.rows<B>().update({B::status.to("O")});
  const std::optional<outbox::Job> first = begin(B::lf_nr > 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(nextRun(2).size(), 1);  // Nein
  EXPECT_EQ(count(B::ordernow == true), 0);
  shop.switchTo("PC2");
  const std::optional<outbox::Job> second = begin(B::lf_nr > 0, OrderId::Kept);
  ASSERT_TRUE(second);
  shop.switchTo("PC1");
  EXPECT_EQ(send(*first).done, 0);
  EXPECT_TRUE(maker.requests().isEmpty());
  EXPECT_EQ(count(B::status == "S"), 0);
  EXPECT_EQ(count(B::ordernow == true && B::orderedby == "PC2"), 2);

  // The run that holds them sends them, by AO's exchange, and its job settles with them.
  shop.switchTo("PC2");
  const outbox::Ran ran = send(*second);
  EXPECT_EQ(ran.done, 1) << (ran.last ? ran.last->why.toStdString() : "");
  shop.switchTo("PC1");
  ASSERT_EQ(maker.requests().size(), 1);
  EXPECT_EQ(QString::fromUtf8(maker.requests().front().body).count("<item>"), 2);
  EXPECT_EQ(count(B::status == "S"), 2);
  EXPECT_EQ(orderId(), "42") << "a run that counts none";
  EXPECT_TRUE(jobsOf("PC2").empty());
}

// A run of another workstation that may still be going there is never released by an answer here: it is left to that
// workstation, and told, until its program has ended; then it is asked about by name.
TEST_F(MakerOrders, AnotherWorkstationsRunThatMayStillBeGoingIsLeftToIt) {
  shop.switchTo("PC2");
  std::unique_ptr<WorkstationHold> running = holdWorkstation();
  ASSERT_TRUE(begin(B::lf_nr > 0));
  shop.switchTo("PC1");
  QStringList asked = nextRun(2);  // "Nein", were it asked
  ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
  EXPECT_THAT(asked.front(), testing::AllOf(HasText("told: "), HasText("Arbeitsplatz PC2"), HasText("gerade läuft")));
  EXPECT_EQ(count(B::ordernow == true && B::orderedby == "PC2"), 2) << "still PC2's";
  EXPECT_FALSE(begin(B::lf_nr > 0)) << "nothing for this desk to send";
  EXPECT_EQ(jobsOf("PC2").size(), 1u);

  running.reset();
  asked = nextRun(2);
  ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
  EXPECT_THAT(asked.front(), HasText("Der Arbeitsplatz PC2 hat Positionen"));
  EXPECT_EQ(count(B::ordernow == true), 0);
  EXPECT_TRUE(jobsOf("PC2").empty());
}

// A maker whose exchange begins its answer and falls silent keeps the run no longer than the bound, and the order may
// have reached him: the run is in doubt, its lines held.
TEST_F(MakerOrders, AMakerSilentInItsAnswerHoldsTheRunNoLongerThanTheBoundAndLeavesItInDoubt) {
  const QScopedValueRollback<int> bound(oSettings.ReceiverTimeout, 1);
  maker.fallSilent("/order");
  const std::optional<outbox::Job> job = begin(B::lf_nr > 0);
  ASSERT_TRUE(job);
  QElapsedTimer waited;
  waited.start();
  const outbox::Ran ran = send(*job);
  EXPECT_LT(waited.elapsed(), 2500);
  ASSERT_TRUE(ran.last);
  EXPECT_EQ(ran.last->state, StepState::InDoubt) << ran.last->why.toStdString();
  EXPECT_EQ(count(B::ordernow == true), 2);
}

// A run's job owed and never begun (its marking commit was in doubt and is known stored since) sent nothing: the next
// run gives its lines back unasked.
TEST_F(MakerOrders, ARunThatNeverBeganGivesItsLinesBackUnasked) {
  {
    Transaction transaction{session};
    const RunLines lines = markForOrder(session, scope());
    makerOrderKind.owe(session, "AO never begun", {"AO", "PC1", access.recno(), lines});
    transaction.commit();
  }
  EXPECT_EQ(nextRun(1), QStringList());
  EXPECT_EQ(count(B::ordernow == true), 0);
  EXPECT_EQ(count(B::status == "S"), 0);
  EXPECT_EQ(orderId(), "41");
  EXPECT_TRUE(jobsOf("PC1").empty());
}

// A run in doubt whose lines other desks have stamped or given back meanwhile leaves nothing to ask: it is settled
// unasked, and neither stamps nor counts the order id.
TEST_F(MakerOrders, ARunInDoubtWhoseLinesAreSettledElsewhereIsForgottenUnasked) {
  ASSERT_TRUE(begin(B::lf_nr > 0));
  session.rows<B>(B::lf_nr == 1).update({B::status.to("S"), B::ordernow.to(false), B::orderedby.to(QString())});
  session.rows<B>(B::lf_nr == 2).update({B::ordernow.to(false), B::orderedby.to(QString())});
  EXPECT_EQ(nextRun(1), QStringList());
  EXPECT_TRUE(jobsOf("PC1").empty());
  EXPECT_EQ(count(B::status == "S"), 1);
  EXPECT_EQ(orderId(), "41");
}

// A run's job keeps what its sending needs: the maker's access row and the desk's mark filter. A job that an older
// version stored without them still reads, with none and all, to be asked about by name; a filter that is none of the
// three does not.
TEST(MakerOrderCodec, KeepsWhatItsSendingNeedsAndReadsTheJobsOfOlderVersions) {
  const MakerOrder order{"AO", "PC2", 7, {3, 4}, 8, MarkScope::Unmarked};
  const std::optional<MakerOrder> read = MakerOrderCodec::read(MakerOrderCodec::write(order));
  ASSERT_TRUE(read);
  EXPECT_EQ(std::tuple(read->maker, read->markedBy, read->countedAccess, read->lines, read->access, read->scope),
            std::tuple(order.maker, order.markedBy, order.countedAccess, order.lines, order.access, order.scope));
  const std::optional<MakerOrder> older =
      MakerOrderCodec::read(R"({"maker":"AO","markedBy":"PC2","countedAccess":7,"lines":[3,4]})");
  ASSERT_TRUE(older);
  EXPECT_EQ(std::tuple(older->lines, older->access, older->scope), std::tuple(RunLines{3, 4}, 0, MarkScope::All));
  EXPECT_FALSE(MakerOrderCodec::read(R"({"maker":"AO","lines":[3],"scope":4})"));
}

}  // namespace
}  // namespace suppliers
