/*
 * Finds the shops of earlier deliveries and rebuilds one of them in a temporary folder. The
 * constructor copies the files that the shop's list names; for a shop on the server it then
 * restores the database and rewrites the main file to point to it.
 */
#include "shop/earlier_shop.h"

#include <QProcess>
#include <QStandardPaths>

#include "core/error.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "data/installation/installer.h"
#include "support/folders.h"
#include "support/postgres_server.h"

std::string EarlierShop::name() const { return (delivery + (onServer ? "_server" : "_container")).toStdString(); }

// A folder counts as a delivery only if it has "container.files". Each one yields two shops,
// container first and server second, in the order of the folder names.
std::vector<EarlierShop> earlierShops(bool owingJobs) {
  std::vector<EarlierShop> shops;
  const QDir folder(sourcePath("tests/earlier_shops"));
  for (const QString& delivery : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (!QFileInfo::exists(folder.filePath(delivery + "/container.files"))) continue;
    if (owingJobs && !QFileInfo::exists(folder.filePath(delivery + "/owed.txt"))) continue;
    shops.push_back({delivery, false});
    shops.push_back({delivery, true});
  }
  return shops;
}

EarlierShopCopy::EarlierShopCopy(const EarlierShop& shop) : shop_(shop) {
  // Each file of the shop is kept once by its content, in "files", whichever deliveries' shops hold it: the shop's list
  // names the content and the place of each of its files.
  const QDir shops(sourcePath("tests/earlier_shops"));
  const QString list = shops.filePath(shop.delivery + (shop.onServer ? "/server.files" : "/container.files"));
  for (const QString& line : QString::fromUtf8(readFile(list)).split('\n', Qt::SkipEmptyParts)) {
    const qsizetype tab = line.indexOf('\t');
    // The content's name takes exactly 64 characters, so the tab stands at index 64 and the place
    // in the shop begins at 65. The first two characters name the folder below "files", the other
    // 62 the file in it.
    if (tab != 64) throw Error("A line of " + list + " names no content: " + line);
    const QString content = shops.filePath("files/" + line.left(2) + '/' + line.mid(2, 62));
    if (!QFileInfo::exists(content)) throw Error(list + " names a content that is not kept: " + line);
    copyFile(content, root_.filePath(line.mid(tab + 1)));
  }
  if (shop.onServer) restoreServer();
}

QString EarlierShopCopy::program() const { return Installer::programFolder(root_.path()); }

QStringList EarlierShopCopy::owedKinds() const {
  return QString::fromUtf8(readFile(sourcePath("tests/earlier_shops/" + shop_.delivery + "/owed.txt")))
      .split('\n', Qt::SkipEmptyParts);
}

// For a shop on the server only, since `login_` is filled in by `restoreServer` alone.
void EarlierShopCopy::addServerRoot() const {
  copyFile(login_.rootCertificate, pathWithin(program(), "server-root.crt"));
}

void EarlierShopCopy::restoreServer() {
  login_ = PostgresServer::shared().newDatabase();
  QString psql = QStandardPaths::findExecutable("psql");
  // A psql on the search path is preferred; the versioned folders are tried only while none has
  // been found.
  for (const QString& folder : QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (psql.isEmpty()) psql = QStandardPaths::findExecutable("psql", {"/usr/lib/postgresql/" + folder + "/bin"});
  QProcess restore;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The password goes through the environment, so it does not appear among the arguments of the
  // process.
  environment.insert("PGPASSWORD", login_.password);
  environment.insert("PGSSLMODE", "require");
  restore.setProcessEnvironment(environment);
  // ON_ERROR_STOP makes psql end with an error code at the first failed statement. Without it a
  // half restored database would pass the check below. "-X" keeps a personal start-up file from
  // changing the run.
  restore.start(psql, {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", login_.host, "-p", QString::number(login_.port), "-U",
                       login_.user, "-d", login_.database, "-f",
                       sourcePath("tests/earlier_shops/" + shop_.delivery + "/server.sql")});
  // Waits up to two minutes, in place of Qt's usual 30 seconds.
  if (!restore.waitForFinished(120000) || restore.exitCode() != 0)
    throw Error("The dump of " + shop_.delivery + " was not restored: " + restore.readAllStandardError());

  // `folders()` is shared by the whole process: it points to the copy while the main file is
  // rewritten and the password sealed, and is emptied again afterwards.
  folders().gcCurDir = program();
  const IniFile main = iniFileAt(pathWithin(program(), INIFILE));
  main.update([&](IniText& text) {
    text.set("PostgreSQL", "pgServer", login_.host);
    text.set("PostgreSQL", "pgPort", QString::number(login_.port));
    text.set("PostgreSQL", "pgZeltoDatabase", login_.database);
    text.set("PostgreSQL", "pgUserName", login_.user);
    text.set("PostgreSQL", "pgPassword", seal(login_.password));
  });
  folders() = {};
  // Any root certificate that came with the copied files is taken away, so the shop has none there
  // until `addServerRoot` is called.
  removeFile(pathWithin(program(), "server-root.crt"));
}
