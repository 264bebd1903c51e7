/*
 * Works out where the program, its data and the workstation's own files lie, and stores the result
 * in the shared record behind `folders()`. findInstallation builds a fresh record and puts it
 * there only after its last check has passed. enterWorkstation then adds to that record, so it
 * must come second, as SetPath has it. What the user should hear about without the start stopping
 * comes back as notices; anything worse is thrown as an Error.
 */
#include "core/start_folders.h"

#include "core/error.h"
#include "core/files.h"
#include "core/folder.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/start_files.h"

QString computerName() {
  const QString name = qEnvironmentVariable("COMPUTERNAME").trimmed();
  // Only the first label of a full host name counts: "kasse.shop.local" gives "kasse".
  return name.isEmpty() ? QSysInfo::machineHostName().section('.', 0, 0) : name;
}

QString workstationName() {
  const QString client = qEnvironmentVariable("CLIENTNAME").trimmed();
  return client.isEmpty() ? computerName() : client;
}

QStringList findInstallation(const QString& startFolder) {
  const QString start = resolveFolder(QDir(startFolder).absolutePath());
  // Before the installation is known, its start folder is taken as it stands.
  const std::optional<Folder> startFiles = Folder::at(start);
  if (!startFiles) {
    throw Error(QString("Die Einstellungsdatei %1 fehlt. Das Programm wird beendet.")
                    .arg(QDir::toNativeSeparators(pathWithin(start, INISTART))));
  }
  // Read whole and checked: a cut or garbled file would open the delivered data folder, or make a table of orders
  // anew. An empty value has its meaning; a missing key says nothing of where the data lie.
  const IniText ini = readStartFile(IniFile(*startFiles, INISTART), deliveredStartFile(SettingsFile::Start));
  const IniFile superMain(*startFiles, "SuperMain.ini");

  Folders found;
  found.startFolder = start;
  found.gcAuftrag = ini.value("Defaults", "Auf2Name", found.gcAuftrag);
  found.gcCauftrag = ini.value("Defaults", "Cauf2Name", found.gcCauftrag);
  found.gcMainPath = resolveFolder(superMain.value("Defaults", "MainPath", start), start);
  found.gcCurDir = resolveFolder(ini.value("Defaults", "CurdirPath", start), start);
  // A relative value is taken from gcCurDir, so that has to be set first: `..\work` and `data`
  // give work/ and then work/data/.
  found.gcDatabasePath = resolveFolder(ini.value("Defaults", "DatabasePath"), found.gcCurDir);

  QStringList notices;
  for (const QString name : {"datamarlo", "maindata"}) {
    const QString folder = resolveFolder("../" + name, start);
    // The first folder that exists wins, as a filled path skips the next round; a configured
    // DatabasePath skips both.
    if (!found.gcDatabasePath.isEmpty() || !Folder::at(folder)) continue;
    found.gcDatabasePath = folder;
    found.gcCurDir = start;
    notices << "no zeltoinit.ini - Start with " + name;
  }
  if (found.gcDatabasePath.isEmpty()) throw Error("Kein Datenpfad gefunden!");
  found.gcDatabase = pathWithin(found.gcDatabasePath, "yoldaten");
  // Replaces the whole record, the workstation's fields included.
  folders() = found;
  return notices;
}

void enterWorkstation(const QString& name) {
  if (name.isEmpty()) throw Error("Es ist kein <Clientname> vorhanden!");
  // Up to the check below nothing is stored, so a refused name leaves the workstation entered
  // before.
  const QString folder = resolveFolder(pathWithin(workstationsFolder(), safeFileName(name)));
  if (!Folder::at(folder)) {
    throw Error("Das Verzeichnis " + name + " ist in <clientmarlo> nicht vorhanden! Das Programm wird beeendet.");
  }
  Folders& found = folders();
  found.workstation = name;
  found.glIpad = name.contains("IPAD", Qt::CaseInsensitive);
  found.gcLocalIniDir = folder;
  found.gcLocalIniFile = pathWithin(folder, INILOCAL);
  const QString temp = qEnvironmentVariable("TEMP");
  found.gcLocalTempDir = resolveFolder(temp.isEmpty() ? folder + "temp" : temp);
  Folder::made(found.gcLocalTempDir);
}

QStringList SetPath(const QString& startFolder, const QString& workstation) {
  const QStringList notices = findInstallation(startFolder);
  enterWorkstation(workstation);
  return notices;
}
