/*
 * Checks three helpers by what they leave behind: the event log after input to a small window, the
 * text of info.log after two incidents, and the names the field search returns for a folder that
 * holds a broken file.
 */
#include <QAbstractButton>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "driver/window_test.h"
#include "formats/dbase/dbase_file.h"
#include "frame/support/event_log.h"
#include "frame/support/field_search.h"
#include "support/dbase_files.h"

namespace {

using Support = EmptyWindowTest;

TEST_F(Support, TheRecorderNotesWhatTheUserDoesButNoPassword) {
  const Screen screen = host(ui::named("probe", ui::row({ui::textInput("txtName"), ui::textInput("txtPass")->masked(),
                                                         ui::button("cmdGo", "los", [] {})})));
  const EventLog log;
  // QAbstractButton::click() sends no mouse event, so the log must stay empty. The click through
  // the screen further down is the one that counts.
  screen.get<QAbstractButton>("cmdGo").click();
  EXPECT_EQ(log.ToXML(), "No Events");

  screen.typeOnly("txtName", "a");
  screen.type("txtPass", "z");
  screen.click("cmdGo");
  EXPECT_THAT(log.ToSDF(), HasText("probe.txtName.KeyPress( 97, 0 )\r"));
  EXPECT_THAT(log.ToSDF(), HasText("probe.txtPass.KeyPress()\r"));
  EXPECT_EQ(log.ToSDF().count("Click()"), 1);
  // 122 is the code of "z", the letter typed into the masked box.
  EXPECT_FALSE(log.ToSDF().contains("( 122"));

  // A full load of newer key presses pushes the earlier click on cmdGo out of the log.
  screen.typeOnly("txtName", QString(EventLog::nmaxevents, 'b'));
  log.ToXML();
  const QByteArray xml = readFile(programPath("eventlog.xml"));
  EXPECT_EQ(xml.count("<event "), 500);
  EXPECT_FALSE(xml.contains("cmdGo"));
}

TEST_F(Support, IncidentsAreAppendedAsBlocks) {
  infowrite(1, "Saldo falsch", "Storno", "konto", "Kunde 7");
  infowrite(2, "zwei\nZeilen", "", "", "");
  const QStringList lines = fromWindows1252(readFile(programPath("info.log"))).split("\r\n");
  ASSERT_EQ(lines.size(), 21);
  EXPECT_EQ(lines[4], "Auslöser               : Storno");
  // The line break inside the text is written as a blank, which keeps the entry on one line.
  EXPECT_EQ(lines[13], "Tatbestand             : zwei Zeilen");
}

TEST_F(Support, TheFieldSearchPassesOverBrokenFiles) {
  saveTableAt(DbaseTable({{.name = "NAME", .width = 10}}), dataPath("alte kunden.dbf"));
  saveTableAt(DbaseTable({{.name = "ORT", .width = 10}}), dataPath("orte.dbf"));
  writeFileWhole(dataPath("kaputt.dbf"), "x");
  EXPECT_EQ(findFieldInTables("name", dataFolder()), QStringList{"ALTE_KUNDEN_DBF"});
}

}  // namespace
