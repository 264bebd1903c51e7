#include "devices/handover/rules/ecard.h"
#include "core/paths.h"
#include "platform/waiting.h"
#include "shop/test_shop.h"
#include "support/companion.h"

namespace devices {
namespace {

using namespace std::chrono_literals;

class ECards : public ShopTest {};

TEST_F(ECards, TheCardIsReadOnceTheCompanionHasAnswered) {
  const QString folder = dataPath("ecard") + "/";
  QDir().mkpath(folder);
  const Companion reader(folder + "ecard.ini", "ECard",
                         {{"ResultCode", "OK"},
                          {"Vorname", "Anna"},
                          {"NachName", "Berger"},
                          {"SVNR", "1234010180"},
                          {"Geburtstag", "19800101"},
                          {"TitelSuffix", "MSc"}});
  ECard card;
  card.interfacecontrollerpath = folder;
  card.interfacecontrollerfile = "ecard.ini";
  card.timerinterval = 20;
  int calls = 0;
  card.answered = [&] { ++calls; };
  card.startreading();
  EXPECT_TRUE(card.isReading());
  EXPECT_TRUE(waitUntil([&] { return calls > 0; }, 2s));
  EXPECT_FALSE(card.isReading());
  EXPECT_EQ(card.todostatus, "-1");
  EXPECT_EQ(card.resultcode, "OK");
  EXPECT_EQ(card.nachname, "Berger");
  EXPECT_EQ(card.svnr, "1234010180");
  EXPECT_EQ(card.titelsuffix, "MSc");
  EXPECT_EQ(card.titelpraefix, "");
  waitFor(60ms);
  EXPECT_EQ(calls, 1);
}

TEST_F(ECards, WithoutAnAnswerItGoesOnPolling) {
  const QString folder = dataPath("ecard2") + "/";
  QDir().mkpath(folder);
  ECard card;
  card.interfacecontrollerpath = folder;
  card.timerinterval = 10;
  card.startreading();
  waitFor(50ms);
  EXPECT_TRUE(card.isReading());
  EXPECT_EQ(card.todostatus, "1");
  EXPECT_EQ(IniFile(folder + "InterfaceControl.ini").value("ECard", "ToDoStatus"), "1");
}

}  // namespace
}  // namespace devices
