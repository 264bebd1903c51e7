#include "shop/test_shop.h"

#include "core/files.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "support/folders.h"
#include "support/postgres_server.h"

namespace {

/// An installation held in memory, from which each test gets its own. Where ZELTO_TEST_SHOPS names a folder, the
/// processes of a run share it: the first that needs it installs it there, and the others read it.
class Template {
 public:
  explicit Template(TestShop::Content content) {
    const QString shared = qEnvironmentVariable("ZELTO_TEST_SHOPS");
    if (shared.isEmpty()) {
      const QTemporaryDir root;
      install(root.path(), content);
      read(root.path());
      return;
    }
    const QString installed = QDir(shared).filePath(content == TestShop::Sample ? "sample" : "empty");
    if (!QFileInfo::exists(installed)) {
      QTemporaryDir root(installed + "-XXXXXX");
      install(root.path(), content);
      // A folder that is there already was made by another process meanwhile: that one stays.
      if (QDir().rename(root.path(), installed)) root.setAutoRemove(false);
    }
    read(installed);
  }

  static const Template& of(TestShop::Content content) {
    static std::map<TestShop::Content, Template> templates;
    return templates.try_emplace(content, content).first->second;
  }

  void writeTo(const QTemporaryDir& root) const {
    for (const QString& folder : folders_) makeFolder(root.filePath(folder));
    // Not writeFileWhole, which waits for the disk.
    for (const auto& [name, content] : files_.asKeyValueRange()) appendToFile(root.filePath(name), content);
  }

 private:
  void read(const QString& root) {
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
      const QFileInfo entry = entries.nextFileInfo();
      const QString name = QDir(root).relativeFilePath(entry.filePath());
      if (entry.isDir()) {
        folders_ << name;
      } else {
        files_.insert(name, readFile(entry.filePath()));
      }
    }
  }

  static void install(const QString& root, TestShop::Content content) {
    Installer installer(root);
    installer.install(sourcePath("delivery"), content == TestShop::Sample ? sourcePath("tests/sample") : QString());
    for (const char* workstation : {"PC1", "PC2"}) installer.addWorkstation(sourcePath("delivery"), workstation);
  }

  QStringList folders_;
  QMap<QString, QByteArray> files_;
};

}  // namespace

TestShop::TestShop(Content content, Storage storage) : clock(QDateTime({2026, 3, 17}, {10, 0})) {
  Database::setDurable(false);
  // So that each workstation's temporary folder lies within the installation.
  qunsetenv("TEMP");
  Template::of(content).writeTo(root_);
  if (storage == Server) {
    const ServerLogin login = PostgresServer::shared().newDatabase();
    Installer(root_.path()).moveToServer(login);
    serverDatabase_ = login.database;
  }
  openShop(Installer::programFolder(root_.path()), "PC1");
}

TestShop::~TestShop() {
  closeShop();
  // A database left for each test would fill the disk over a long run. A server that a test halted keeps it.
  try {
    if (!serverDatabase_.isEmpty())
      PostgresServer::shared().administer("DROP DATABASE IF EXISTS " + serverDatabase_ + " WITH (FORCE)");
  } catch (const Error&) {
  }
}

TestShop::Storage TestShop::usualStorage() { return qgetenv("ZELTO_TEST_SHOP") == "server" ? Server : Container; }

QString TestShop::path(const QString& name) const { return pathWithin(root_.path(), name); }

void TestShop::switchTo(const QString& workstation) {
  enterWorkstation(workstation);
  oSettings.ReadFromIni();
}
