/*
 * Drives the repair window through a failed and then a successful print, and checks the file
 * folder and the document table together after each. The database connection is made to break at
 * commit for the first attempt only, so the second shows that the same open window still works.
 */
#include <QDir>

#include "core/paths.h"
#include "data/tables/customers/vorlagentab.h"
#include "driver/window_test.h"
#include "frame/contracts/hearing.h"
#include "shop/kill_at_commit.h"

namespace hearing {
namespace {

using V = Vorlagentab;

class RepairTickets : public WindowTest {
 protected:
  QStringList ticketFiles() const { return QDir(programPath("Pdf")).entryList({"REPSCHEINHG*"}, QDir::Files); }
  qsizetype ticketRows() const { return session.rows<V>(V::kd_nr == 100016 && V::vorlage == "REPSCHEINHG").count(); }
};

// The ticket's file appears only with the customer's document that names it: a store that fails leaves neither.
TEST_F(RepairTickets, AStoreThatFailsLeavesNoFile) {
  // The dialog's steps are registered before the form is opened further down, because the form is
  // modal and runs them while it is open.
  user.inDialog("wHgHistoplus", [this](Screen repairs) {
    session.database().connection().breakInAtCommit(
        [](Connection::CommitMoment moment) { return moment == Connection::CommitMoment::Sending; });
    repairs.click("Reparatur HG");
    // Lifts the break; otherwise the second click would fail at its commit as well.
    session.database().connection().breakInAtCommit({});
    EXPECT_THAT(user.told(), HasText("Es wurde nichts gespeichert"));
    EXPECT_EQ(ticketFiles(), QStringList());
    EXPECT_EQ(ticketRows(), 0);

    repairs.click("Reparatur HG");
    repairs.close();
  });
  DoForm(windows::hghistoplus, {.hgr_nr = "AU10004R",
                                .hgl_nr = "AU10004L",
                                .fromOrder = true,
                                .repairs = true,
                                .kd_nr = 100016,
                                .lf_nr = 10004});
  // Exactly one file and one row after two clicks: the failed attempt contributed nothing to
  // either.
  ASSERT_EQ(ticketFiles().size(), 1);
  const Row<V> stored = session.find<V>(V::kd_nr == 100016 && V::vorlage == "REPSCHEINHG").value();
  // The stored name is relative and uses a backslash after the folder, whatever separator the
  // platform's paths have.
  EXPECT_EQ(stored[V::filename], "Pdf\\" + ticketFiles()[0]);
  EXPECT_EQ(stored[V::hg_nummer], "AU10004R");
  EXPECT_EQ(ticketRows(), 1);
  EXPECT_THAT(takeErrorLog(), HasText("Es wurde nichts gespeichert"));
}

}  // namespace
}  // namespace hearing
