#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// Small services of the operating system.

/// A new identifier of 38 characters: "{0A1B2C3D-...}".
QString createGuid();
/// The system's text for one of its error numbers, without a line break at its end.
QString GetSystemErrorMsg(int errorNumber);
/// Whether the program runs with an administrator's rights. Outside Windows nothing that we do needs them, so the
/// question does not arise and the answer is yes.
bool isadmin();

/// From now on, what this program and the programs it starts make is for the user and the user's group only, whatever
/// the mask that the program was started with: files for reading and writing, folders for entering too, and nothing for
/// other accounts. Every program that writes into the shop calls it first.
void makeForTheShopOnly();
/// Takes from every file and folder below the root, the root too, what it grants other accounts, and marks each folder
/// so that what is made in it belongs to the folder's group, the shop's, and not to the group of whoever makes it.
/// Each is changed by its handle, opened within its folder's, no link followed. A file with a second name (which may be
/// another account's outside) and an entry exchanged while it was opened keep their rights: answers them, each with
/// why, for the administrator. Outside Unix it does nothing: there the folder's own rights are inherited.
QStringList keepForTheShop(const QString& root);

/// While it lives, a process that runs as the administrator opens files with the rights of the folder's group alone,
/// as the account of nobody in that group and no other: what it reads is what any member of the folder's group could
/// read himself. Elsewhere it changes nothing. Throws Error when the rights cannot be given up, before anything is
/// opened.
class RightsOfFolder {
 public:
  explicit RightsOfFolder(const QString& folder);
  ~RightsOfFolder();
  RightsOfFolder(const RightsOfFolder&) = delete;
  RightsOfFolder& operator=(const RightsOfFolder&) = delete;

 private:
  bool given_ = false;
  unsigned group_ = 0;
  std::vector<unsigned> groups_;
};

/// Writes 32-bit numbers into a key below HKEY_LOCAL_MACHINE, which is made when it is missing. A Refusal tells when
/// that is not allowed or the system has no registry.
void writeRegistryNumbers(const QString& key, const QList<std::pair<QString, int>>& values);
