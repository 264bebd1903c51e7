/*
 * Drives the desk's order by mail through three outcomes of the mail window: sent, failed, and
 * closed without an answer. Each round inserts an open line, has a second one appear while the
 * window is open, and reads both statuses back from the database. The rounds share one session, so
 * what a round leaves open has to be stamped before the next begins.
 */
#include "driver/window_test.h"
#include "suppliers/desk/tests/mail_window.h"
#include "suppliers/desk/windows/desk_view.h"

namespace suppliers {
namespace {

using B = Bestell;

class MailedLensOrder : public WindowTest {
 protected:
  // Counts up before use, so the first line gets 900001 and lies above the bound of 900000 that
  // the clean-up of each round uses.
  qint64 line() {
    return session
        .insert(Row<B>{B::lf_nr.to(++number_), B::brille.to(1), B::filiale.to(1), B::rlieferant.to("ALPENGLAS"),
                       B::bestart.to(2), B::bestartxt.to("FAX"), B::status.to("O")})
        .recno();
  }
  QString status(qint64 recno) { return session.findRecno<B>(recno)->value(B::status).toText().trimmed(); }

  qint64 number_ = 900000;
};

// A mailed order is stamped only once the mail window has sent it, and then only the lines that the mail took.
TEST_F(MailedLensOrder, IsStampedOnlyWhenTheMailWentAndOnlyWithTheLinesItTook) {
  ASSERT_TRUE(MailWindow::registered);
  struct Case {
    const char* what;
    std::optional<windows::MessageOutcome> answer;
    const char* stampedStatus;
  };
  const Case cases[] = {{"sent", windows::MessageOutcome{true, "bestellung@alpenglas.at"}, "S"},
                        {"failed", windows::MessageOutcome{false, "bestellung@alpenglas.at"}, "O"},
                        {"closed unsent", std::nullopt, "O"}};
  for (const Case& c : cases) {
    const qint64 mailed = line();
    qint64 added = 0;
    MailWindow::answer = c.answer;
    // This line has the same supplier, branch and kind as the mailed one and appears after the
    // view was filtered. It stays "O" only if the stamp keeps to the lines taken for the mail.
    MailWindow::whileOpen = [&] { added = line(); };
    MailWindow::calls.clear();
    if (std::string(c.stampedStatus) == "S") user.willAnswer("Ja");
    DeskView view{.session = session, .lines = session.fileselect<B>()};
    view.filter = {.page = DeskPage::Fax, .supplier = "ALPENGLAS", .branch = 1};
    view.refresh = [] {};
    view.lines.setFilter(view.list());
    orderByMail(view);

    ASSERT_EQ(MailWindow::calls.size(), 1u) << c.what;
    EXPECT_TRUE(MailWindow::calls.front().waits) << c.what;
    EXPECT_FALSE(MailWindow::calls.front().cattachment.isEmpty()) << c.what;
    EXPECT_EQ(status(mailed), c.stampedStatus) << c.what;
    EXPECT_EQ(status(added), "O") << "added while the mail was written: " << c.what;
    // Stamps the leftovers; otherwise the next round's mail would list them too.
    session.rows<B>(B::lf_nr > 900000).update({B::status.to("S")});
    user.told();
  }
}

}  // namespace
}  // namespace suppliers
