#include "platform/program_hold.h"

#include "core/error.h"
#include "core/tests/installation_folder.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;
using StartFolders = InstallationFolderTest;

// Two programs of one workstation would show the same next receipt number.
TEST_F(StartFolders, HoldTheWorkstationWhileItsProgramRuns) {
  const QString lock = workstationPath("yolzelto.lock");
  auto held = holdWorkstation();
  EXPECT_THAT(
      [] { holdWorkstation(); },
      ThrowsMessage<Error>(AllOf(HasSubstr("Der Arbeitsplatz PC1 ist bereits geöffnet. Bitte arbeiten Sie dort"),
                                 Not(HasSubstr("löschen")))));
  held.reset();
  // Left by a program that ended without giving it back, or by a power cut while it was being made (empty, or with
  // no number); the lock of a program on another computer names that computer.
  const QString program = QCoreApplication::applicationName();
  for (const QString& left :
       {QString("999999999\n%1\n%2\n").arg(program, QSysInfo::machineHostName()), QString(), QString("\n\n")}) {
    writeFileWhole(lock, left.toUtf8());
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime));
    file.close();
    held = holdWorkstation();
    EXPECT_TRUE(held) << left.toStdString();
    held.reset();
  }
  // An older version's, which holds nothing that ends with it: only someone there can say whether it still runs.
  writeFileWhole(lock, QString("4242\n%1\nKASSE-2\n").arg(program).toUtf8());
  EXPECT_THAT([] { holdWorkstation(); },
              ThrowsMessage<Error>(AllOf(HasSubstr("bereits geöffnet am Computer KASSE-2"),
                                         HasSubstr("Bitte fragen Sie dort nach"), Not(HasSubstr("löschen")))));
  QFile::remove(lock);
  makeFolder(workstationPath("yolzelto.lock"));
  EXPECT_THAT([] { holdWorkstation(); }, ThrowsMessage<Error>(HasSubstr("yolzelto.lock ist ein Ordner")));
}

// A running program's lock file that a user or a tidy-up removes, empties or puts back from a copy leaves it running:
// its workstation stays held, and is free as soon as the program ends.
TEST_F(StartFolders, AWorkstationStaysHeldWhateverBecomesOfItsLockFile) {
  const QString lock = workstationPath("yolzelto.lock");
  const QByteArray copy = "4242\n" + QCoreApplication::applicationName().toUtf8() + '\n' +
                          QSysInfo::machineHostName().toUtf8() + "\n\n\n\n\n";
  const struct {
    const char* done;
    std::function<void()> change;
  } cases[] = {
      {"removed", [&] { QFile::remove(lock); }},
      {"emptied", [&] { writeFileWhole(lock, ""); }},
      {"put back from a copy of a program that has ended", [&] { writeFileWhole(lock, copy); }},
  };
  for (const auto& c : cases) {
    auto held = holdWorkstation();
    c.change();
    if (QFile file(lock); file.open(QIODevice::ReadWrite))
      file.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime);
    EXPECT_EQ(heldState("PC1"), Held::Yes) << c.done;
    EXPECT_THAT(
        [] { holdWorkstation(); },
        ThrowsMessage<Error>(AllOf(HasSubstr("Der Arbeitsplatz PC1 ist bereits geöffnet"), Not(HasSubstr("löschen")))))
        << c.done;
    held.reset();
    EXPECT_EQ(heldState("PC1"), Held::No) << c.done;
    EXPECT_TRUE(holdWorkstation()) << c.done;
  }
}

}  // namespace
