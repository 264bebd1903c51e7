#pragma once

#include "core/variants.h"
#include "data/database.h"
#include "data/installation/delivered_files.h"

class Session;
namespace installation {
class Delivery;
}  // namespace installation

/// Makes and maintains an installation: below one root the program folder "program", the data folder "datamarlo" and
/// "CLIENTSMARLO" with a folder for each workstation. It takes over the program's folders and settings, so no shop may
/// be open while it lives.
class Installer {
 public:
  explicit Installer(const QString& root);
  ~Installer();
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  static QString programFolder(const QString& root);

  /// Adds what is missing of the delivery. An installation that has begun must have sound start files, its own and
  /// those of its workstations, which get only the keys of later versions (see core/start_files.h); a delivered file
  /// that the shop never changed takes the version delivered now, one that it changed stays. `sample` is the folder of
  /// a sample shop to put on top, with its workstations; a real shop refuses it. Adds no workstation of its own.
  /// Answers, for an installation that had begun, what the update did and what is still to do, in German.
  QString install(const QString& delivery, const QString& sample = {}, Create create = Create::Yes);
  /// Its folder with the delivered settings, and its row in `terminal`. The installation's first one is its cash
  /// register 1. A workstation that the shop knows keeps its settings, which must be sound.
  void addWorkstation(const QString& delivery, const QString& name);
  /// A workstation of another installation of the shop comes to this one with a new file, and works for this
  /// installation's branch from now on; the first one here becomes its register 1. Its folder in the other
  /// installation is to be removed beforehand, a register's after its daily closing: one still in the installation
  /// whose data this one shares is refused.
  void moveWorkstation(const QString& delivery, const QString& name);
  /// A branch's own installation here, beside the shop's installation at `firstRoot`: on the same data and server,
  /// with that installation's settings, key and layouts, and a main file of its own whose `ShopNumber` is `branch`, so
  /// that its workstations work for that branch and its registers book there. `workstation` becomes its first
  /// workstation and register. Refuses, before it writes anything, a branch that the shop lacks or that `firstRoot`
  /// works for already, a root where an installation has begun, a workstation that has its folder at `firstRoot`, and
  /// a branch whose recorded installation still has its program folder: a branch has one installation.
  /// Answers what the branch took over of the first one's drawer, where it had not set up its own.
  QString installBranch(const QString& delivery, const QString& firstRoot, int branch, const QString& workstation);
  /// An empty one removes it.
  void setMasterPassword(const QString& password);
  /// The shop's country ("A", "D", "C", "I") with its VAT rates and dialling codes. What is booked stays as it is.
  void setCountry(const QString& code);
  /// Refuses a code that names no country we know.
  static CountryDefaults countryNamed(const QString& code);
  /// Copies the container into a server's empty database and sets the shop to work there. The container stays, set
  /// aside as the state of the move. `askPassword`, when given, is asked for the login's password once the shop is
  /// known to be movable. Answers what was done, for the user.
  QString moveToServer(ServerLogin login, const std::function<QString()>& askPassword = {});

 private:
  void loadSettings() const;
  QString updateReport(const DeliveredChanges& changes, const QStringList& olderInstallations,
                       const QStringList& unreadInstallations, const QStringList& replacedIndexes,
                       const QStringList& keyConflicts, const QStringList& sharedKeys) const;
  /// For each table that holds two or more records where one belongs (`ONE_RECORD_PER`), the values they share.
  static QStringList recordsSharingTheirKey(const Session& session);
  /// Names what the walk over the installation's rights left as it was, and why; empty where it left nothing.
  QString untouchedReport() const;
  DeliveredChanges updateWorkstations(const Session& session, const Folder& delivery) const;
  void addWorkstation(const installation::Delivery& delivery, const QString& name, Recipient known);

  QString root_;
  QStringList untouched_;
};
