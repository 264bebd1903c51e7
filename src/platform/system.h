#pragma once

#include <QList>
#include <QString>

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
/// Outside Unix it does nothing: there the folder's own rights are inherited.
void keepForTheShop(const QString& root);

/// Writes 32-bit numbers into a key below HKEY_LOCAL_MACHINE, which is made when it is missing. A Refusal tells when
/// that is not allowed or the system has no registry.
void writeRegistryNumbers(const QString& key, const QList<std::pair<QString, int>>& values);
