#include "shop/test_shop.h"

#include "core/files.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "support/folders.h"
#include "support/postgres_server.h"

namespace {

/// The folders and files below a root, held in memory.
class Files {
 public:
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

  void writeTo(const QTemporaryDir& root) const {
    for (const QString& folder : folders_) makeFolder(root.filePath(folder));
    // Not writeFileWhole, which waits for the disk.
    for (const auto& [name, content] : files_.asKeyValueRange()) appendAt(root.filePath(name), content);
  }

 private:
  QStringList folders_;
  QMap<QString, QByteArray> files_;
};

/// An installation held in memory, from which each test gets its own. Where ZELTO_TEST_SHOPS names a folder, the
/// processes of a run share it: the first that needs it installs it there, and the others read it.
class Template {
 public:
  explicit Template(TestShop::Content content) {
    const QString shared = qEnvironmentVariable("ZELTO_TEST_SHOPS");
    if (shared.isEmpty()) {
      const QTemporaryDir root;
      install(root.path(), content);
      files_.read(root.path());
      return;
    }
    const QString installed = QDir(shared).filePath(content == TestShop::Sample ? "sample" : "empty");
    if (!QFileInfo::exists(installed)) {
      QTemporaryDir root(installed + "-XXXXXX");
      install(root.path(), content);
      // A folder that is there already was made by another process meanwhile: that one stays.
      if (QDir().rename(root.path(), installed)) root.setAutoRemove(false);
    }
    files_.read(installed);
  }

  static const Template& of(TestShop::Content content) {
    static std::map<TestShop::Content, Template> templates;
    return templates.try_emplace(content, content).first->second;
  }

  void writeTo(const QTemporaryDir& root) const { files_.writeTo(root); }

 private:
  static void install(const QString& root, TestShop::Content content) {
    Installer installer(root);
    installer.install(sourcePath("delivery"), content == TestShop::Sample ? sourcePath("tests/sample") : QString());
    for (const char* workstation : {"PC1", "PC2"}) installer.addWorkstation(sourcePath("delivery"), workstation);
  }

  Files files_;
};

/// The installation moved to the test's server, as the first test of the process that needs it moves it: its
/// database is kept as the template of a copy for each later test, under one name of the process, the one that the
/// files of the move give, so that each test gets those files as they are. A move takes seconds, a copy a fraction of
/// one. The name serves one shop at a time; a second one at once is moved as before.
class ServerTemplate {
 public:
  explicit ServerTemplate(TestShop::Content content) {
    const QTemporaryDir root;
    Template::of(content).writeTo(root);
    const ServerLogin login = PostgresServer::shared().newDatabase();
    Installer(root.path()).moveToServer(login);
    copy_ = login.database;
    owner_ = login.user;
    PostgresServer::shared().administer("ALTER DATABASE " + copy_ + " RENAME TO " + templateName());
    files_.read(root.path());
  }

  static ServerTemplate& of(TestShop::Content content) {
    static std::map<TestShop::Content, ServerTemplate> templates;
    return templates.try_emplace(content, content).first->second;
  }

  /// Writes the installation below `root` and makes its database; answers its name. None while another shop of this
  /// process has it.
  std::optional<QString> copyTo(const QTemporaryDir& root) {
    if (inUse_) return std::nullopt;
    const QString create = "CREATE DATABASE " + copy_ + " TEMPLATE " + templateName() + " OWNER " + owner_;
    try {
      PostgresServer::shared().administer(create);
    } catch (const Error&) {
      // Left by a test that halted the server before its end.
      PostgresServer::shared().administer("DROP DATABASE IF EXISTS " + copy_ + " WITH (FORCE)");
      PostgresServer::shared().administer(create);
    }
    files_.writeTo(root);
    inUse_ = true;
    return copy_;
  }

  /// When the shop that had the copy ends; a copy that its end could not drop is dropped before the next one.
  void release(const QString& database) {
    if (database == copy_) inUse_ = false;
  }

 private:
  QString templateName() const { return copy_ + "_template"; }

  Files files_;
  QString copy_;
  QString owner_;
  bool inUse_ = false;
};

}  // namespace

TestShop::TestShop(Content content, Storage storage) : clock(QDateTime({2026, 3, 17}, {10, 0})), content_(content) {
  Database::setDurable(false);
  // So that each workstation's temporary folder lies within the installation.
  qunsetenv("TEMP");
  if (storage == Server) {
    if (const std::optional<QString> copy = ServerTemplate::of(content).copyTo(root_)) {
      serverDatabase_ = *copy;
    } else {
      Template::of(content).writeTo(root_);
      const ServerLogin login = PostgresServer::shared().newDatabase();
      Installer(root_.path()).moveToServer(login);
      serverDatabase_ = login.database;
    }
  } else {
    Template::of(content).writeTo(root_);
  }
  openShop(Installer::programFolder(root_.path()), "PC1");
}

TestShop::~TestShop() {
  closeShop();
  // A database left for each test would fill the disk over a long run. A server that a test halted keeps it.
  if (serverDatabase_.isEmpty()) return;
  ServerTemplate::of(content_).release(serverDatabase_);
  try {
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
