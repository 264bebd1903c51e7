#include "money/rules/fiscal_program.h"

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
  EXPECT_THROW(handOverClosing(57, "2603K0001"), Error);
  install(0);
  handOverClosing(57, "2603K0001");
  handOverCashBookEntry("2603K0002");
  oSettings.CountryCode = "A";
  handOverCashBookEntry("2603K0003");
  EXPECT_EQ(calls(), "57|2603K0001|2603K0002|");
  EXPECT_FALSE(handsOver());
}

// An exit code other than 0 is the program's word that it has not taken the records.
TEST_F(FiscalProgram, AnErrorCodeIsAFailedHandOver) {
  for (const int code : {1, 3, -1}) {
    install(code);
    try {
      handOverCashBookEntry("2603K0002");
      ADD_FAILURE() << code << " counted as handed over";
    } catch (const HandOverInDoubt&) {
      ADD_FAILURE() << code << " left in doubt";
    } catch (const Error& error) {
      EXPECT_THAT(error.message(), HasText(QString("mit dem Fehlercode %1 geendet").arg(code & 255))) << code;
    }
  }
}

// What the program's end says of the records: one that never started has nothing and stays owed, told why; one that
// started and did not end as it should may have them.
TEST_F(FiscalProgram, TellsFromHowTheProgramEndedWhetherItHasTheRecords) {
  enum class Became { HandedOver, Owed, InDoubt };
  const struct {
    const char* standIn;
    std::optional<QByteArray> script;
    bool executable;
    Became became;
    const char* told;
  } cases[] = {
      {"missing", std::nullopt, false, Became::Owed, "wurde nicht gefunden"},
      {"not executable", "#!/bin/sh\nexit 0\n", false, Became::Owed, "konnte nicht gestartet werden"},
      {"exit 0", "#!/bin/sh\nexit 0\n", true, Became::HandedOver, ""},
      {"exit 1", "#!/bin/sh\nexit 1\n", true, Became::Owed, "mit dem Fehlercode 1 geendet"},
      {"crash", "#!/bin/sh\nkill -9 $$\n", true, Became::InDoubt, "ist abgestürzt"},
  };
  for (const auto& c : cases) {
    QFile::remove(oSettings.DsFinVkProg);
    if (c.script) {
      writeFileWhole(oSettings.DsFinVkProg, *c.script);
      QFile::setPermissions(oSettings.DsFinVkProg,
                            c.executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
    }
    Became became = Became::HandedOver;
    QString told;
    try {
      handOverCashBookEntry("2603K0002");
    } catch (const HandOverInDoubt& error) {
      became = Became::InDoubt;
      told = error.message();
    } catch (const Error& error) {
      became = Became::Owed;
      told = error.message();
    }
    EXPECT_EQ(became, c.became) << c.standIn;
    EXPECT_THAT(told, HasText(c.told)) << c.standIn;
  }
}

// A program that crashed may have taken the records before: that is not known.
TEST_F(FiscalProgram, ACrashLeavesTheHandOverInDoubt) {
  writeFileWhole(oSettings.DsFinVkProg, "#!/bin/sh\nkill -9 $$\n");
  QFile::setPermissions(oSettings.DsFinVkProg, QFile::ReadOwner | QFile::ExeOwner);
  EXPECT_THROW(handOverClosing(57, "2603K0001"), HandOverInDoubt);
}

}  // namespace
}  // namespace money
