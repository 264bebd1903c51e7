// A chain of two branches: an installation for each, on the shop's one set of data, with a register in each.

#include <filesystem>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/installation/set_aside_container.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/money/bonstati.h"
#include "money/register/rules/receipt.h"
#include "money/register/rules/receipt_lines.h"
#include "shop/test_shop.h"
#include "support/folders.h"
#include "support/postgres_server.h"

namespace {

using B = Bonstati;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Starts the workstation as the program does and sells something at its register.
QString sellAt(const QString& program, const QString& workstation, Decimal price) {
  openShop(program, workstation);
  Session session;
  const Rows<B> lines{money::groupLine(money::programGroup(session, "HW"), price, money::vatRatesOfSettings())};
  const money::Receipt receipt{.lines = lines, .payment = {"Bar", "AB", price}};
  return money::storeReceiptLines(session, receipt, money::vatRatesOfSettings()).lines.front()[B::bonnum];
}

class Chain : public testing::TestWithParam<TestShop::Storage> {
 protected:
  Chain() { closeShop(); }
  ~Chain() override { closeShop(); }

  void makeWels(const QString& workstation) {
    Installer(wels()).installBranch(sourcePath("delivery"), shop.path(), 2, workstation);
  }

  QString wels() const { return branchRoot_.filePath("wels"); }

  TestShop shop{TestShop::Sample, GetParam()};
  QTemporaryDir branchRoot_;
};

TEST_P(Chain, EachRegisterBooksForTheBranchOfItsInstallationAtEveryStart) {
  makeWels("KASSA3");
  const QString linz = Installer::programFolder(shop.path());
  const QString welsProgram = Installer::programFolder(wels());
  std::map<QString, std::pair<int, int>> sold;  // receipt: branch and register that should hold it
  for (int day = 0; day < 2; ++day) {
    sold[sellAt(welsProgram, "KASSA3", 5)] = {2, 1};
    EXPECT_EQ(oSettings.kurzname, "Wels");
    sold[sellAt(linz, "PC1", 7)] = {1, 1};
  }

  EXPECT_EQ(sold.size(), 4u) << "one counter of receipt numbers for the whole shop";
  // The folders that lie beside the first installation's program folder are the branch's too.
  const auto sharedFolders = [] {
    return std::pair(resolveFolder(oSettings.PicSavePath), resolveFolder(oSettings.DeliverGlassPath));
  };
  openShop(linz, "PC1");
  const auto shared = sharedFolders();
  ASSERT_TRUE(shared.first.startsWith(shop.path()) && shared.second.startsWith(shop.path()));
  openShop(welsProgram, "KASSA3");
  EXPECT_EQ(sharedFolders(), shared);
  EXPECT_EQ(folders().gcDatabasePath, QDir(shop.path("datamarlo")).absolutePath() + '/');
  EXPECT_EQ(Database::current().isServer(), GetParam() == TestShop::Server);
  const Session session;
  for (const auto& [bonnum, at] : sold) {
    const Row<B> line = session.find<B>(B::bonnum == bonnum).value();
    EXPECT_EQ(std::pair(int(line[B::filiale]), int(line[B::kassa_nr])), at) << bonnum.toStdString();
  }
}

// A branch just made under "Filialen" has an empty drawer, and its first closing would count the float booked into
// its cash book as a surplus: its installation takes what the first one's branch has, and keeps what it has itself.
TEST_P(Chain, ABranchsInstallationTakesTheFirstOnesDrawerWhereItHasNone) {
  openShop(Installer::programFolder(shop.path()), "PC1");
  Session{}
      .rows<Filialen>(Filialen::fil_nr == 2)
      .update({Filialen::wechslgeld.to(Decimal()), Filialen::cwechsltxt.to(""), Filialen::wechslktnr.to(7000)});
  closeShop();
  const QString told = Installer(wels()).installBranch(sourcePath("delivery"), shop.path(), 2, "KASSA3");
  EXPECT_THAT(told.toStdString(),
              AllOf(HasSubstr("Wechselgeld 300,00, Text einer Differenz „Kassadifferenz“."), HasSubstr("PC-Kassa")));
  openShop(Installer::programFolder(wels()), "KASSA3");
  const Row<Filialen> wels = Session{}.find<Filialen>(Filialen::fil_nr == 2).value();
  EXPECT_EQ(wels[Filialen::wechslgeld], 300);
  EXPECT_EQ(wels[Filialen::cwechsltxt], "Kassadifferenz");
  EXPECT_EQ(wels[Filialen::wechslktnr], 7000);
}

TEST_P(Chain, IsMadeForAnotherBranchAndTakesAWorkstationOfTheShopOnlyOnceItHasLeftItsInstallation) {
  const auto refusal = [&](const QString& root, int branch, const QString& workstation) {
    try {
      Installer(root).installBranch(sourcePath("delivery"), shop.path(), branch, workstation);
    } catch (const Refusal& refused) {
      return refused.message();
    }
    return QString();
  };
  EXPECT_THAT(refusal(wels(), 7, "KASSA3"), HasText("Die Filiale 7 gibt es im Geschäft noch nicht"));
  EXPECT_THAT(refusal(wels(), 1, "KASSA3"), HasText("arbeitet schon für die Filiale 1 (Linz)"));
  EXPECT_THAT(refusal(wels(), 2, "PC2"), HasText("Der Arbeitsplatz PC2 gehört zur Installation"));
  EXPECT_THAT(refusal(wels(), 2, "../PC9"), HasText("als Name eines Arbeitsplatzes nicht zulässig"));
  EXPECT_FALSE(QFileInfo::exists(wels())) << "nothing is written before the checks";

  // A workstation of the first installation comes to the branch's once its folder there is gone.
  QDir(shop.path("CLIENTSMARLO/PC2")).removeRecursively();
  makeWels("PC2");
  EXPECT_THAT(refusal(wels(), 2, "KASSA3"), HasText("ist bereits eine Installation eingerichtet"));
  openShop(Installer::programFolder(wels()), "PC2");
  EXPECT_EQ(oSettings.ShopNumber, 2);
  EXPECT_EQ(oSettings.PcKassaStatus, "ON");
  EXPECT_EQ(oSettings.CashNumber, 1);
  EXPECT_EQ(Session().find<Terminal>(Terminal::clientname.is("PC2")).value()[Terminal::pckassa], "ON");

  closeShop();
  const QString delivery = sourcePath("delivery");
  EXPECT_THAT([&] { Installer(wels()).addWorkstation(delivery, "PC1"); },
              ThrowsMessage<Refusal>(HasSubstr("hat in " + QDir::toNativeSeparators(wels()).toStdString())));
  EXPECT_THAT([&] { Installer(wels()).moveWorkstation(delivery, "PC2"); },
              ThrowsMessage<Refusal>(HasSubstr("gehört schon zu dieser Installation")));
  EXPECT_THAT([&] { Installer(wels()).moveWorkstation(delivery, "PC1"); },
              ThrowsMessage<Refusal>(HasSubstr("hat noch seinen Ordner")))
      << "a workstation leaves its first installation before it comes to the branch's";
  EXPECT_FALSE(QFileInfo::exists(wels() + "/CLIENTSMARLO/PC1"));
  QDir(shop.path("CLIENTSMARLO/PC1")).removeRecursively();
  Installer(wels()).moveWorkstation(delivery, "PC1");
  openShop(Installer::programFolder(wels()), "PC1");
  EXPECT_EQ(oSettings.ShopNumber, 2);
  EXPECT_EQ(oSettings.PcKassaStatus, "OFF") << "a further workstation is a register once the settings make it one";
}

TEST_P(Chain, HasOneInstallationForEachBranchUntilItsFolderIsGone) {
  const QString delivery = sourcePath("delivery");
  const auto refusal = [&](const QString& root, const QString& of, int branch) {
    try {
      Installer(root).installBranch(delivery, of, branch, "KASSA4");
    } catch (const Refusal& refused) {
      return refused.message();
    }
    return QString();
  };
  const auto taken = [](const QString& root) {
    return HasText("hat schon ihre Installation in " + QDir::toNativeSeparators(QDir::cleanPath(root)) + ",");
  };
  openShop(Installer::programFolder(shop.path()), "PC1");
  Session().insert<Filialen>({Filialen::fil_nr.to(3), Filialen::kurzname.to("Steyr")});
  makeWels("KASSA3");

  const struct {
    const char* root;
    QString of;
    int branch;
    QString existing;
  } seconds[] = {{"wels2", shop.path(), 2, wels()}, {"linz2", wels(), 1, shop.path()}};
  for (const auto& second : seconds) {
    const QString root = branchRoot_.filePath(second.root);
    EXPECT_THAT(refusal(root, second.of, second.branch), taken(second.existing)) << second.root;
    EXPECT_FALSE(QFileInfo::exists(root)) << second.root;
  }
  EXPECT_EQ(refusal(branchRoot_.filePath("steyr"), shop.path(), 3), "") << "each branch has one";

  // An installation whose folder is gone is taken over, and the record moves with it.
  QDir(wels()).removeRecursively();
  const QString moved = branchRoot_.filePath("wels2");
  Installer(moved).installBranch(delivery, shop.path(), 2, "KASSA3");
  EXPECT_THAT(refusal(branchRoot_.filePath("wels3"), shop.path(), 2), taken(moved));
  openShop(Installer::programFolder(moved), "KASSA3");
  EXPECT_EQ(oSettings.ShopNumber, 2);
  EXPECT_EQ(oSettings.CashNumber, 1);
}

// A branch made while the shop is on its container moves to the server with it: the chain's books stay one.
TEST(ChainOnTheServer, MovesEveryInstallationOfTheDataAndStopsAStartOnTheFileThatWasLeft) {
  closeShop();
  const TestShop shop{TestShop::Sample, TestShop::Container};
  const QTemporaryDir branchRoot;
  const QString wels = branchRoot.filePath("wels"), steyr = branchRoot.filePath("steyr");
  openShop(Installer::programFolder(shop.path()), "PC1");
  Session().insert<Filialen>({Filialen::fil_nr.to(3), Filialen::kurzname.to("Steyr")});
  closeShop();
  Installer(wels).installBranch(sourcePath("delivery"), shop.path(), 2, "KASSA3");
  Installer(steyr).installBranch(sourcePath("delivery"), shop.path(), 3, "KASSA4");
  const QString container = QDir(shop.path("datamarlo")).absoluteFilePath("yoldaten");
  const ServerLogin login = PostgresServer::shared().newDatabase();
  // The shop's group may use all of them, as the chain's workstations must: the move reads and writes the other
  // installations with the group's rights alone.
  for (const QString& root : {branchRoot.path(), shop.path()}) {
    using std::filesystem::perms;
    std::filesystem::permissions(root.toStdString(), perms::group_all, std::filesystem::perm_options::add);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.toStdString()))
      std::filesystem::permissions(entry.path(),
                                   entry.is_directory() ? perms::group_all : perms::group_read | perms::group_write,
                                   std::filesystem::perm_options::add);
  }

  // One whose main file cannot be read is left and named, and the others move: any member of the group can break
  // one, and the shop moves all the same.
  const QString steyrMain = Installer::programFolder(steyr) + "YolMain.ini";
  const QByteArray sound = readFile(steyrMain);
  writeFileWhole(steyrMain, sound.left(40));
  // Run for a branch's installation, it moves the first one too.
  const std::string report = Installer(wels).moveToServer(login).toStdString();
  EXPECT_THAT(
      report,
      AllOf(HasSubstr(QDir::toNativeSeparators(QDir::cleanPath(shop.path())).toStdString() + " (Filiale 1)"),
            HasSubstr("Nicht umgestellt"), HasSubstr(QDir::toNativeSeparators(steyr).toStdString() + " (Filiale 3): "),
            HasSubstr("YolMain.ini")));
  std::set<QString> receipts;
  for (const auto& [root, workstation, branch] : {std::tuple(shop.path(), "PC1", 1), std::tuple(wels, "KASSA3", 2)}) {
    receipts.insert(sellAt(Installer::programFolder(root), workstation, 5));
    EXPECT_TRUE(Database::current().isServer()) << workstation;
    EXPECT_EQ(oSettings.ShopNumber, branch) << workstation;
  }
  EXPECT_EQ(receipts.size(), 2u);
  for (const QString& bonnum : receipts) EXPECT_TRUE(Session().find<B>(B::bonnum == bonnum)) << bonnum.toStdString();

  // An installation that the move left stops at its start and says where the shop lies now.
  closeShop();
  writeFileWhole(steyrMain, sound);
  EXPECT_THAT([&] { openShop(Installer::programFolder(steyr), "KASSA4"); },
              ThrowsMessage<Error>(AllOf(HasSubstr(serverName(login).toStdString()), HasSubstr("keinen Server"),
                                         HasSubstr(QDir::toNativeSeparators(container).toStdString()))));
}

INSTANTIATE_TEST_SUITE_P(, Chain, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

}  // namespace
