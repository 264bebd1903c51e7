#include "data/installation/open_shop.h"

#include "core/colours.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/procedures/branches.h"

QStringList openShop(const QString& startFolder, const QString& workstation) {
  closeShop();
  const QStringList notices = SetPath(startFolder, workstation);
  checkSettingsFiles();
  oSettings.load();
  oSettings.retourfiliale = oSettings.ShopNumber;  // supplier returns start on the own branch
  setcolor();
  Database::setCurrent(openShopDatabase());
  loadBranchSettings(Session());
  return notices;
}

void closeShop() {
  Database::setCurrent(nullptr);
  folders() = {};
  oSettings = {};
  shopColours() = {};
  weekRule() = {};
  setDecimalSeparator(',');
}

std::unique_ptr<Database> openShopDatabase(Create create) {
  return oSettings.UsePostGreSql ? Database::openServer(serverLoginOfSettings(), create, shopDatabaseOptions())
                                 : Database::openContainer(folders().gcDatabase, create, shopDatabaseOptions());
}

ServerLogin serverLoginOfSettings() {
  ServerLogin login{.host = oSettings.pgServer,
                    .database = oSettings.pgZeltoDatabase,
                    .user = oSettings.pgUserName,
                    .password = oSettings.pgPassword,
                    .provider = oSettings.pgProvider};
  if (const int port = oSettings.pgPort.toInt(); port > 0) login.port = port;
  return login;
}

DatabaseOptions shopDatabaseOptions() { return {.Auf2Name = folders().gcAuftrag, .Cauf2Name = folders().gcCauftrag}; }
