/*
 * Checks that the menu of utilitypop() leads level by level to one insurer's address and hands its
 * name and number to the callback. The addresses are stored first, then each path is scripted
 * before its menu opens, and the picks are compared at the end.
 */
#include "frame/dialogs/insurer_menu.h"

#include "data/tables/insurers/kadress.h"
#include "driver/window_test.h"

namespace {

using InsurerMenu = EmptyWindowTest;

TEST_F(InsurerMenu, LeadsFromInitialsToOneAddress) {
  const auto add = [&](const char* code, const char* kind, const char* insurer, const char* number) {
    session.insert<Kadress>({Kadress::artcode.to(code), Kadress::kassenart.to(kind), Kadress::kasse.to(insurer),
                             Kadress::name.to("Stelle"), Kadress::kassnum.to(number), Kadress::bezintern.to("intern")});
  };
  add("AO", "Ort Nord", "NORD", "1");
  add("AO", "Ort Nord", "NORD", "2");
  // With no insurer and no second address of its kind, the path ends at "Ort Süd", and the name
  // handed over is "intern" from bezintern.
  add("AO", "Ort Süd", "", "3");
  add("BK", "Betrieb", "WERK", "4");
  QStringList taken;
  const auto choose = [&](const char* code, const QStringList& path) {
    user.willChoose(path);
    popup(utilitypop(session, code, [&](const QString& name, const QString& number) { taken << name + ' ' + number; }));
  };
  choose("AO", {"ORT", "Ort Nord", "NORD", "Stelle 2"});
  choose("AO", {"ORT", "Ort Süd"});
  choose("BK", {"B", "Betrieb", "WERK", "Stelle 4"});
  EXPECT_EQ(taken, QStringList({"NORD 2", "intern 3", "WERK 4"}));
}

}  // namespace
