// One workstation of a load run, in a process of its own: a counter or an office, round after round, until the run's
// time is up. It notes every action's time and what it stored in its file; `runLoad` reads them.

#include <sys/file.h>
#include <sys/resource.h>

#include <random>

#include "bench/bench.h"
#include "bench/bench_shop.h"
#include "bench/load.h"
#include "bench/load_books.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/procedures/workstations.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/orders/auftrag.h"
#include "driver/input_events.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/messaging.h"
#include "frame/contracts/money.h"
#include "frame/contracts/stock.h"
#include "frame/controls/date_range.h"
#include "money/insurers/rules/billing_run.h"
#include "support/folders.h"

namespace {

using B = Bonstati;

qint64 epochMs() { return QDateTime::currentMSecsSinceEpoch(); }

/// Lines of what the office's actions tell when they succeed: their questions, wait windows and last messages. The
/// shop has no program to send the billing file with.
const QStringList billingTexts = {"Wollen Sie die Abrechnung auf dem Bild-", "schirm anzeigen oder ausdrucken?",
                                  "Die Abrechnung wird durchgeführt", "KK-Abrechung wurde durchgeführt",
                                  "Das ELDA-Programm wurde nicht gefunden!"};
/// The desktop greets a customer on his birthday.
const QStringList desktopTexts = {"Alles Gute zum Geburtstag"};
const QStringList selectionTexts = {"Die Selektion wurde erfolgreich ausgeführt."};
const QStringList countTexts = {"Die Inventur", "Inventur abschließen?",
                                "sollen die Inventurbestände in die Lagerbestände eingetragen werden?",
                                "Inventur wurde abgeschlossen!"};
/// A count's figures: "0 Stk. Inventur", "0 % Schwund"; in a chain, where the counted branch sells, "-2 Stk. Schwund".
const QRegularExpression countFigures(R"(^-?[\d.,]+ (Stk\.|%) (Inventur|Schwund)$)");

/// Holds a lock on a file for as long as it lives, for what the offices of a shop do one after the other, as their
/// staff would: two billing runs over the same claims leave the second nothing to bill.
class FileLock {
 public:
  explicit FileLock(const QString& path) : file_(::open(QFile::encodeName(path).constData(), O_CREAT | O_RDWR, 0600)) {
    if (file_ >= 0) ::flock(file_, LOCK_EX);
  }
  ~FileLock() {
    if (file_ >= 0) ::close(file_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int file_;
};

class LoadWorkstation {
 public:
  /// `branch` is 0 but in a chain.
  LoadWorkstation(Bench& bench, int number, QString folder, int blocks, int branch, int pauseMs)
      : bench_(bench),
        number_(number),
        folder_(std::move(folder)),
        blocks_(blocks),
        branch_(branch),
        pauseMs_(pauseMs),
        random_(number) {}

  void counterRound() {
    bench_.closeWindows();
    const qint64 customer = customerWithLongName();
    search(bench_.session.find<Stamm>(Stamm::kd_nr == customer).value()[Stamm::name].left(6).toLower());
    desktop_ = Screen();
    time("open the customer desktop", [&] { desktop_ = Screen(DoForm(windows::desktop, {customer})); });
    expectSilence("open the customer desktop", desktopTexts);
    const qint64 second = someCustomer();
    time("show a customer who was searched for", [&] {
      if (!oDesktop()->Seek(second)) note({load::error, "show a customer", "not found"});
    });
    expectSilence("show a customer who was searched for", desktopTexts);
    ++saves_;
    // In a chain one save in ten is of a customer of another branch, who walked in here.
    const bool shared = branch_ == 0 && saves_ % 5 == 0;
    const bool elsewhere = branch_ != 0 && saves_ % 10 == 0;
    saveOrder(shared      ? benchCustomerOfShop(sharedCustomerPicks[random_() % 3])
              : elsewhere ? customerOfBranch(otherBranch())
                          : second,
              shared);
    storeReceipt();
    note({load::round, "counter"});
    QThread::msleep(ulong(pauseMs_));
  }

  void officeRound() {
    bench_.closeWindows();
    billingRun();
    bench_.closeWindows();
    mailMergeSelection();
    bench_.closeWindows();
    count();
    bench_.closeWindows();
    note({load::round, "office"});
  }

 private:
  void note(const QStringList& fields) const {
    appendAt(QString("%1/PC%2.tsv").arg(folder_).arg(number_), (fields.join('\t') + '\n').toUtf8());
  }

  /// The time of the action with the painting that follows it.
  void time(const QString& action, const std::function<void()>& work) {
    settle();
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    noteTime(action, double(timer.nsecsElapsed()) / 1e6);
  }
  void noteTime(const QString& action, double ms) const { note({load::time, action, QString::number(ms, 'f', 1)}); }

  /// The user is told nothing, or only what begins as one of the tolerated texts (questions that were answered, wait
  /// windows); anything else is an error. Answers what was told.
  QString expectSilence(const QString& action, const QStringList& tolerated = {}) {
    const QString told = bench_.user.told();
    for (const QString& text : told.split('\n', Qt::SkipEmptyParts)) {
      if (countFigures.match(text).hasMatch()) continue;
      if (std::ranges::none_of(tolerated, [&](const QString& start) { return text.startsWith(start); }))
        note({load::error, action, QString(text).replace('\t', ' ')});
    }
    return told;
  }

  /// Of the shop, or in a chain of the counter's branch.
  qint64 someCustomer() {
    if (branch_ != 0) return customerOfBranch(branch_);
    return benchCustomerOfShop(qint64(random_() % quint64(benchCustomers(blocks_))));
  }
  qint64 customerOfBranch(qint64 branch) {
    return benchCustomerOfBranch(branch, qint64(random_() % quint64(benchCustomers(blocks_) / benchBranches())));
  }
  qint64 otherBranch() { return 1 + (branch_ + qint64(random_() % quint64(benchBranches() - 1))) % benchBranches(); }

  /// Six letters are typed in the search.
  qint64 customerWithLongName() {
    qint64 customer = someCustomer();
    for (int tries = 0; tries < 20; ++tries, customer = someCustomer()) {
      if (bench_.session.find<Stamm>(Stamm::kd_nr == customer).value()[Stamm::name].size() >= 6) break;
    }
    return customer;
  }

  void click(const Screen& screen, const QString& control) {
    QWidget* target = screen.usable(control);
    sendClick(target, target->rect().center());
  }

  /// The time of a click on a control, which is looked for before the clock starts: finding it is the test's work.
  void timedClick(const QString& action, const Screen& screen, const QString& control) {
    QWidget* target = screen.usable(control);
    time(action, [&] { sendClick(target, target->rect().center()); });
  }

  void search(const QString& letters) {
    bench_.user.inDialog("findcustomer", [&](Screen search) {
      QWidget* box = search.usable("txtSeek");
      // The first letter seeks where the others narrow what it found, so it has a row of its own.
      for (qsizetype i = 0; i < letters.size(); ++i) {
        time(i == 0 ? "a keystroke in the search: first letter" : "a keystroke in the search",
             [&] { sendText(box, QString(letters[i])); });
      }
      search.close();
    });
    DoForm(windows::findcustomer, {});
    expectSilence("search");
  }

  /// The newest spectacles order of the customer gets a new price for its frame. Another workstation may edit it: the
  /// counter waits and tries again, as staff would, for as long as the program waits for a lock. The lock puts the
  /// saves of one order in a row, so the moment when it was taken tells which price is the last.
  void saveOrder(qint64 customer, bool shared) {
    const qint64 order = bench_.session.rows<Auftrag>(Auftrag::kd_nr == customer).max(Auftrag::lf_nr);
    if (!oDesktop()->Seek(customer, {OrderKind::Spectacles, order})) {
      note({load::error, "save an order", QString("order %1 not shown").arg(order)});
      return;
    }
    bool editing = oDesktop()->auftragenable();
    if (!editing) note({load::locked, QString::number(order)});
    QElapsedTimer waited;
    waited.start();
    while (!editing && waited.elapsed() < 30'000) {
      bench_.user.told();
      QThread::msleep(50);
      editing = oDesktop()->auftragenable();
    }
    bench_.user.told();
    if (!editing) {
      note({load::error, "save an order", QString("order %1 stayed locked for 30 s").arg(order)});
      return;
    }
    const qint64 locked = epochMs();
    const int price = 100 + int(random_() % 800);
    desktop_.within("pageAuftrag").type("pr_f1", QString::number(price));
    timedClick("save an order with its positions", desktop_, "cmdaufedit");
    expectSilence("save an order with its positions");
    note({load::order, QString::number(order), QString::number(price), QString::number(locked)});
    // Another counter may have saved a shared order since.
    if (shared) return;
    const Decimal stored =
        bench_.session.rows<Konto>(Konto::lf_nr == order && Konto::pos_typ == "01").sum(Konto::preis);
    if (stored != Decimal(price)) {
      note({load::error, "save an order",
            QString("order %1 holds %2, not %3").arg(order).arg(stored.toString(2)).arg(price)});
    }
  }

  void storeReceipt() {
    const qint64 before = bench_.session.rows<B>(B::kassa_nr == number_).max(B::bon_id);
    const Screen till(DoForm(windows::dIzaraZiDuviz));
    const qint64 article = soldArticles[random_() % std::size(soldArticles)];
    till.type("txtEingabe", QString::number(article), Qt::Key_Return);
    expectSilence("scan an article");
    QElapsedTimer timer;
    bench_.user.inDialog("wBezahlen", [&](Screen payment) {
      payment.click("cmdChoiceAB");
      payment.click("cmdChoiceBar");
      QWidget* store = payment.usable("cmdBon");
      settle();
      timer.start();
      sendClick(store, store->rect().center());
    });
    click(till, "cmdBezahlen");
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    noteTime("store a receipt", double(timer.nsecsElapsed()) / 1e6);
    expectSilence("store a receipt");
    const qint64 last = bench_.session.rows<B>(B::kassa_nr == number_).max(B::bon_id);
    if (last == before) {
      note({load::error, "store a receipt", "nothing stored"});
      return;
    }
    const QString bonnum = bench_.session.find<B>(B::bon_id == last).value()[B::bonnum];
    const auto lines = bench_.session.rows<B>(B::bonnum == bonnum);
    note({load::receipt, bonnum, lines.sum(B::betrag).toString(2), QString::number(article)});
  }

  /// The claims that the last run billed are made ready again first, as if new ones had come in.
  void billingRun() {
    const FileLock turn(QString("%1/billing%2.lock").arg(folder_).arg(officeBranch()));
    const Condition claims = benchClaims(officeBranch());
    if (!bench_.session.rows<KaAb>(KaAb::status == money::readyStatus && claims).exists()) {
      const auto billed = bench_.session.rows<KaAb>(claims && KaAb::rechnr.isFilled());
      for (const QString& number : billed.distinct(KaAb::rechnr))
        money::resetInvoiceNumber(bench_.session, number, int(officeBranch()));
    }
    oSettings.store(&Settings::EldaSendPath, dataPath("elda"));
    makeFolder(dataPath("elda"));
    const QString branch =
        bench_.session.find<Filialen>(Filialen::fil_nr == officeBranch()).value()[Filialen::kurzname];
    bench_.user.inDialog("abrechkk", [&](Screen window) {
      window.choose("comboFiliale", branch);
      bench_.user.willAnswer("Drucken");
      timedClick("a billing run of the ready claims", window, "Abrechnen");
      window.close();
    });
    DoFormRetVal(windows::abrechkk, {});
    const QString told = expectSilence("a billing run of the ready claims", billingTexts);
    if (!told.contains("KK-Abrechung wurde durchgeführt")) note({load::error, "a billing run", "nothing billed"});
  }

  void mailMergeSelection() {
    bench_.user.inDialog("wFiltermail", [&](Screen filter) {
      chooseMailMergeCustomers(filter);
      timedClick("a mail-merge selection over all customers", filter, "cmdFilterSet");
      if (!filter.text("lblInfo1").contains("Ergebnisse"))
        note({load::error, "a mail-merge selection", filter.text("lblInfo1")});
      filter.close();
    });
    DoFormRetVal(windows::filtermail);
    expectSilence("a mail-merge selection over all customers", selectionTexts);
  }

  /// The window shows one open count of a stock in a branch, so the offices count one after the other.
  void count() {
    const FileLock turn(QString("%1/count%2.lock").arg(folder_).arg(officeBranch()));
    const TidiedCounts tidied = tidyAwayCounts(bench_.session, officeBranch());
    for (const QString& fault : tidied.faults) note({load::error, "a count", fault});
    if (tidied.removed > 0)
      note({load::countsRemoved, QString::number(tidied.removed), QString::number(officeBranch())});
    const Screen window(DoForm(windows::inventurneu, {StockKind::Merchandise}));
    timedClick("begin a count of its branch's merchandise", window, "cmdNeueInventur");
    expectSilence("begin a count of its branch's merchandise", countTexts);
    bench_.user.willAnswer("Ja");
    bench_.user.willAnswer("Ja");
    timedClick("close a count of its branch's merchandise with write-back", window, "cmdOpenInventur");
    const QString told = expectSilence("close a count of its branch's merchandise with write-back", countTexts);
    if (!told.contains("Inventur wurde abgeschlossen!")) {
      note({load::error, "close a count", "not closed"});
      return;
    }
    note({load::count, QString::number(officeBranch())});
  }

  /// Branch 1 is the offices' but in a chain.
  qint64 officeBranch() const { return branch_ != 0 ? branch_ : 1; }

  Bench& bench_;
  int number_;
  QString folder_;
  int blocks_;
  qint64 branch_;
  int pauseMs_;
  std::mt19937_64 random_;
  Screen desktop_;
  int saves_ = 0;
};

/// Waits for the run to begin: its file names the moment when it ends.
qint64 awaitStart(const QString& folder, int number) {
  writeFileWhole(QString("%1/PC%2.ready").arg(folder).arg(number), {});
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 600'000) {
    if (QFile::exists(folder + "/go")) return readFile(folder + "/go").trimmed().toLongLong();
    QThread::msleep(20);
  }
  return 0;
}

}  // namespace

namespace {

/// The processor time of this process so far, in milliseconds.
double processorMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& time) { return double(time.tv_sec) * 1000 + double(time.tv_usec) / 1000; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

qint64 benchCustomers(int blocks) { return qint64(blocks) * 500 * benchBranches(); }

qint64 benchCustomerOfShop(qint64 pick) {
  const qint64 inBlock = pick % (500 * benchBranches());
  return benchCustomerOfBranch(1 + inBlock / 500, pick / (500 * benchBranches()) * 500 + inBlock % 500);
}

qint64 benchCustomerOfBranch(qint64 branch, qint64 pick) { return branch * 100'000 + 1001 + pick; }

/// Started by `runLoad` with the workstation's number, its part and the run's folder in the environment.
TEST(Load, Workstation) {
  const int number = qEnvironmentVariableIntValue("ZELTO_LOAD_WORKSTATION");
  if (number == 0) GTEST_SKIP() << "only for a load run";
  const bool office = qEnvironmentVariableIntValue("ZELTO_LOAD_OFFICE") != 0;
  const QString folder = qEnvironmentVariable("ZELTO_LOAD_FOLDER");
  const int rounds = qEnvironmentVariableIntValue("ZELTO_LOAD_ROUNDS");
  const FixedClock clock(benchTime);
  const QString name = QString("PC%1").arg(number);
  openShop(enterShop(name), name);
  const auto close = qScopeGuard(closeShop);
  const int branch = qEnvironmentVariableIntValue("ZELTO_LOAD_BRANCH");
  oSettings.CashNumber = number;
  oSettings.ShopNumber = branch != 0 ? branch : office ? 1 : counterBranch;
  Bench bench;
  resetWorkstation(bench.session);
  LoadWorkstation workstation(bench, number, folder, qEnvironmentVariableIntValue("ZELTO_BENCH_BLOCKS"), branch,
                              qEnvironmentVariableIntValue("ZELTO_LOAD_PAUSE"));
  const qint64 end = awaitStart(folder, number);
  const double atStart = processorMs();
  ASSERT_GT(end, 0) << "the run did not begin";
  for (int round = 0; round < rounds && epochMs() < end; ++round) {
    try {
      office ? workstation.officeRound() : workstation.counterRound();
    } catch (const std::exception& error) {
      appendAt(QString("%1/%2.tsv").arg(folder, name),
               QString("%1\tround\t%2\n").arg(load::error, QString(error.what()).replace('\n', ' ')).toUtf8());
    }
  }
  const QString part = office ? "office" : "counter";
  // The processor time of the rounds: what opening the shop took is left out.
  const double used = processorMs() - atStart;
  appendAt(QString("%1/%2.tsv").arg(folder, name), QString("%1\t%2\t%3\n%4\t%2\t%5\n")
                                                       .arg(load::memory, part)
                                                       .arg(megabytes("VmHWM"))
                                                       .arg(load::processor)
                                                       .arg(used, 0, 'f', 0)
                                                       .toUtf8());
}
