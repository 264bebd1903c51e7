#include "money/rules/fiscal_program.h"

#include <QElapsedTimer>
#include <QFile>
#include <optional>

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace money {
namespace {

class FiscalProgram : public EmptyShopTest {
 protected:
  FiscalProgram() {
    oSettings.CountryCode = "D";
    oSettings.DsFinVk = oSettings.DsFinVkActive = 1;
    oSettings.DsFinVkProg = programPath("fiscal program.sh");
  }

  void install(int exitCode) {
    writeFileWhole(oSettings.DsFinVkProg,
                   QString("#!/bin/sh\nprintf '%s|' \"$@\" >> \"$0.calls\"\nexit %1\n").arg(exitCode & 255).toUtf8());
    QFile::setPermissions(oSettings.DsFinVkProg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QByteArray calls() { return readFile(oSettings.DsFinVkProg + ".calls"); }
};

TEST_F(FiscalProgram, TellsWhetherThereIsATse) {
  EXPECT_FALSE(checkTse().passed);
  for (const auto& [code, message] : {std::pair{1, ""}, {-1, ""}, {0, "Return Code von DSFINVK 0"}}) {
    install(code);
    const TseCheck check = checkTse();
    EXPECT_EQ(check.passed, code == 1) << code;
    EXPECT_EQ(check.message, message);
  }
  EXPECT_TRUE(calls().startsWith("CHECKCONNECTIONS|"));
  oSettings.CountryCode = "A";
  EXPECT_TRUE(checkTse().passed);
}

TEST_F(FiscalProgram, GetsClosingsAndEntriesOnlyInGermany) {
  EXPECT_EQ(handOverClosing(57, "2603K0001").state, StepState::Refused);
  install(0);
  EXPECT_EQ(handOverClosing(57, "2603K0001").state, StepState::Done);
  EXPECT_EQ(handOverCashBookEntry("2603K0002").state, StepState::Done);
  oSettings.CountryCode = "A";
  EXPECT_EQ(handOverCashBookEntry("2603K0003").state, StepState::Done);
  EXPECT_EQ(calls(), "57|2603K0001|2603K0002|");
  EXPECT_FALSE(handsOver());
}

// Only 0 says that the program has taken the records; any other code leaves it unknown, as a crash does.
TEST_F(FiscalProgram, AnExitCodeOtherThanZeroLeavesTheHandOverInDoubt) {
  for (const int code : {1, 2, 3, 254, -1}) {
    install(code);
    const StepResult result = handOverCashBookEntry("2603K0002");
    EXPECT_EQ(result.state, StepState::InDoubt) << code;
    EXPECT_THAT(result.why, HasText(QString("mit dem Code %1 geendet, der nicht sagt").arg(code & 255))) << code;
  }
}

// What the program's end says of the records: one that never started has nothing and stays owed, told why; one that
// started and did not end with 0 may have them.
TEST_F(FiscalProgram, TellsFromHowTheProgramEndedWhetherItHasTheRecords) {
  const struct {
    const char* standIn;
    std::optional<QByteArray> script;
    bool executable;
    StepState became;
    const char* told;
  } cases[] = {
      {"missing", std::nullopt, false, StepState::Refused, "wurde nicht gefunden"},
      {"not executable", "#!/bin/sh\nexit 0\n", false, StepState::Refused, "konnte nicht gestartet werden"},
      {"exit 0", "#!/bin/sh\nexit 0\n", true, StepState::Done, ""},
      {"exit 1", "#!/bin/sh\nexit 1\n", true, StepState::InDoubt, "mit dem Code 1 geendet"},
      {"crash", "#!/bin/sh\nkill -9 $$\n", true, StepState::InDoubt, "ist abgestürzt"},
  };
  for (const auto& c : cases) {
    QFile::remove(oSettings.DsFinVkProg);
    if (c.script) {
      writeFileWhole(oSettings.DsFinVkProg, *c.script);
      QFile::setPermissions(oSettings.DsFinVkProg,
                            c.executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
    }
    const StepResult result = handOverCashBookEntry("2603K0002");
    EXPECT_EQ(result.state, c.became) << c.standIn;
    EXPECT_THAT(result.why, HasText(c.told)) << c.standIn;
  }
}

// A program that crashed may have taken the records before: that is not known.
TEST_F(FiscalProgram, ACrashLeavesTheHandOverInDoubt) {
  writeFileWhole(oSettings.DsFinVkProg, "#!/bin/sh\nkill -9 $$\n");
  QFile::setPermissions(oSettings.DsFinVkProg, QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_EQ(handOverClosing(57, "2603K0001").state, StepState::InDoubt);
}

struct GiveUpAtOnce : WaitObserver {
  bool goOn(const ReceiverWait& wait) override {
    whom = wait.whom;
    return false;
  }
  QString whom;
};

// A program that hangs is waited for no longer than the bound of every receiver, or until the wait is given up; what
// it may have taken by then is in doubt.
TEST_F(FiscalProgram, WaitsForAHangingProgramNoLongerThanTheBoundOrTheObserverLets) {
  oSettings.ReceiverTimeout = 1;
  writeFileWhole(oSettings.DsFinVkProg, "#!/bin/sh\nexec sleep 60\n");
  QFile::setPermissions(oSettings.DsFinVkProg, QFile::ReadOwner | QFile::ExeOwner);
  QElapsedTimer waited;
  waited.start();
  const StepResult result = handOverClosing(57, "2603K0001");
  EXPECT_EQ(result.state, StepState::InDoubt);
  EXPECT_THAT(result.why, HasText("nicht rechtzeitig fertig"));
  const TseCheck check = checkTse();
  EXPECT_FALSE(check.passed);
  EXPECT_THAT(check.message, HasText("nicht rechtzeitig fertig"));
  EXPECT_LT(waited.elapsed(), 5000);

  oSettings.ReceiverTimeout = 60;
  GiveUpAtOnce observer;
  const StepResult givenUp = handOverCashBookEntry("2603K0002", &observer);
  EXPECT_EQ(givenUp.state, StepState::InDoubt);
  EXPECT_THAT(givenUp.why, HasText("wurde abgebrochen"));
  EXPECT_EQ(observer.whom, "Programm fiscal program.sh");
  EXPECT_LT(waited.elapsed(), 10000);
}

}  // namespace
}  // namespace money
