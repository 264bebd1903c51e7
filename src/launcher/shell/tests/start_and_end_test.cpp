#include <QtWidgets>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/start_folders.h"
#include "data/procedures/branches.h"
#include "driver/window_test.h"
#include "frame/application.h"
#include "frame/contracts/frame.h"
#include "platform/program_hold.h"
#include "platform/waiting.h"
#include "support/folders.h"

namespace launcher {
namespace {

/// Notes the names of the windows in the order in which they appear.
class ShownWindows : public QObject {
 public:
  ShownWindows() { qApp->installEventFilter(this); }
  QStringList names;

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWidgetType() && !object->parent()) names << object->objectName();
    return false;
  }
};

/// A window whose changes cannot be stored.
class UnsavableWindow : public Form {
 public:
  UnsavableWindow() : Form({.name = "wUnsavable", .caption = "Notizen"}) {}
  bool DataChanged() override { return true; }
  bool Save() override { return false; }
};

/// The whole program, from its start to the end of its event loop. That opens the shop anew, so the fixture's
/// `session` is of no use here.
class WholeProgram : public WindowTest {
 protected:
  WholeProgram() { qputenv("CLIENTNAME", "PC1"); }
  ~WholeProgram() override { qunsetenv("CLIENTNAME"); }

  void runProgram(const std::function<void(Screen)>& work) {
    QTimer timer;
    timer.start();
    timer.callOnTimeout([&] {
      // The intro window lets timers run too.
      if (QThread::currentThread()->loopLevel() == 0) return;
      timer.stop();
      EXPECT_NO_THROW(work(window("launcher")));
      EXPECT_FALSE(findWindow("launcher")) << "the program goes on";
      QCoreApplication::exit();
    });
    EXPECT_EQ(oApp.Do(shop.path("program")), EXIT_SUCCESS);
  }

  void installStandIn(const QString& path) {
    copyFile(sourcePath("tests/standins/record_call.py"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  static void editSecondBranch() {
    const Screen branches(DoForm(windows::filialen));
    Form::active()->Next();
    branches.type("fax", "07242 99");
  }
  static QString faxOfSecondBranch() { return (*findBranch(Session(), 2))[Filialen::fax]; }
};

TEST_F(WholeProgram, StartsOnlyWithItsWorkstationFolderAndShowsTheIntroFirst) {
  startIni().write("Defaults", "blue03", "RGB(90,20,60)");
  qputenv("CLIENTNAME", "PC9");
  EXPECT_EQ(oApp.Do(shop.path("program")), EXIT_FAILURE);
  EXPECT_EQ(user.told(), "Das Verzeichnis PC9 ist in <clientmarlo> nicht vorhanden! Das Programm wird beeendet.");

  qputenv("CLIENTNAME", "PC1");
  ShownWindows shown;
  runProgram([&](Screen main) {
    EXPECT_THAT(shown.names, testing::ElementsAre("goFormIntro", "wLauncher"));
    EXPECT_TRUE(std::ranges::none_of(QApplication::topLevelWidgets(),
                                     [](QWidget* open) { return open->objectName() == "goFormIntro"; }));
    const QImage address = main.control("contlaunchfirmdat1")->grab().toImage();
    EXPECT_EQ(address.pixelColor(5, address.height() / 2), QColor(90, 20, 60));
    main.press(Qt::Key_Escape);
    EXPECT_TRUE(main.isOpen());
    main.click("Zelto schließen");
  });
}

// Two programs of one workstation would show the same next receipt number.
TEST_F(WholeProgram, HoldsItsWorkstationWhileItRuns) {
  {
    const auto otherProgram = holdWorkstation();
    EXPECT_EQ(oApp.Do(shop.path("program")), EXIT_FAILURE);
    EXPECT_THAT(user.told(), HasText("Der Arbeitsplatz PC1 ist bereits geöffnet an diesem Computer (Prozess "));
  }
  runProgram([&](Screen main) {
    EXPECT_THROW(holdWorkstation(), Error);
    main.click("Zelto schließen");
  });
  EXPECT_TRUE(holdWorkstation()) << "free again at the end";
}

TEST_F(WholeProgram, ClosingSavesTheOpenWindowsAndNamesThoseThatFail) {
  runProgram([&](Screen main) {
    editSecondBranch();
    (new UnsavableWindow)->open();
    user.willAnswer("Ja");
    main.close();
  });
  EXPECT_EQ(faxOfSecondBranch(), "07242 99");
  EXPECT_THAT(user.told(), HasText("\"Notizen\" konnten nicht gespeichert werden"));
}

TEST_F(WholeProgram, TheUpdateStartsAfterTheWindowsAreSaved) {
  runProgram([&](Screen main) {
    editSecondBranch();
    main.click("Update starten");
    EXPECT_THAT(user.told(), HasText(FILENOTEXIST_LOC));
    installStandIn(programPath("yolupdate.exe"));
    user.willAnswer("OK");
    main.click("Update starten");
  });
  EXPECT_EQ(faxOfSecondBranch(), "07242 99");
  EXPECT_TRUE(waitUntil([] { return QFile::exists(programPath("call.txt")); }, std::chrono::seconds(20)));
}

TEST_F(WholeProgram, TheDotNetComponentsAreNotInstalledHereAndTheProgramGoesOn) {
  runProgram([&](Screen main) {
    installStandIn(pathWithin(folders().gcMainPath, "yoldlls\\register_orderb2b.cmd"));
    user.willChoose({".net Dlls"});
    main.click("cmdMenu");
    EXPECT_THAT(user.told(), HasText(NOMODULE_LOC));
    EXPECT_THAT(user.told(), testing::Not(HasText("yoldlls")));
    EXPECT_TRUE(main.isOpen());
    main.close();
  });
}

/// The main window driven by a test alone, without the program's event loop.
class MainWindowAlone : public WindowTest {};

// Closing it, which ends the program, ends no event loop that comes after it: a wait lasts its time, and a receiver's
// answer is still waited for, so that a message sent afterwards in the same process still goes out.
TEST_F(MainWindowAlone, ClosedItCutsNoWaitThatFollows) {
  open(windows::launcher).click("Zelto schließen");
  EXPECT_FALSE(findWindow("launcher"));
  QElapsedTimer clock;
  clock.start();
  waitFor(std::chrono::milliseconds(100));
  EXPECT_GE(clock.elapsed(), 90) << "the wait ended at once";
  ReceiverWaitLoop answer({"Mailserver 127.0.0.1", QDateTime::currentDateTime(), std::chrono::seconds(10)}, nullptr);
  QTimer::singleShot(20, [&] { answer.answered(); });
  EXPECT_EQ(answer.run(), WaitEnd::Answered);
}

}  // namespace
}  // namespace launcher
