/*
 * Turns ticked branches and employees into a group text and makes that text, or one of two stored
 * filter texts, the owner's filter. The label group_ is the state the steps share: picking from
 * the list, starting a new group and saving write it, while apply and useOnce read it. Both of
 * these set the owner's filter, close the panel and then rebuild the page. The constructor builds
 * everything once and leaves the panel hidden until open loads the stored texts.
 */
#include "calendar/planner/windows/staff_group_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "calendar/planner/rules/staff_groups.h"
#include "core/settings.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "frame/controls/choices.h"
#include "frame/controls/layout.h"
#include "frame/controls/text_box.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace calendar {
namespace {

// The width is a minimum: 3 becomes "03", 12 stays "12" and 100 stays "100".
QString twoDigits(int number) { return QString("%1").arg(number, 2, 10, QChar('0')); }

}  // namespace

StaffGroupPanel::StaffGroupPanel(Session& session, FilterOwner& owner, QWidget* parent)
    : QFrame(parent), session_(session), owner_(owner) {
  setObjectName("contMaGruppen");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  groups_ = ui::comboInput("combomagruppen", {});
  // A picked group is shown by its text alone. The boxes are hidden because their ticks are not
  // set from it, and saveGroup would otherwise build its text from them.
  groups_->onChange([this] {
    group_->setText(groups_->value().toText());
    setBoxesVisible(false);
  });
  group_ = ui::label();
  group_->setObjectName("tslblMaGrup");
  group_->setMinimumWidth(220);
  save_ = ui::button("cmdsavegrup", "Gruppe speichern", [this] { saveGroup(); });
  // The values matter to apply: 1 takes the local text, 2 the shared one, and 3 the group, for
  // which storage_ then says where it is kept.
  kind_ =
      ui::optionInput("opglokalorallgemein",
                      numberedChoices({"Lokalen Filter anwenden", "Allgemeinen Filter anwenden", "Gruppe anwenden"}));
  storage_ = ui::optionInput("tsopgEnstellungen", numberedChoices({"Gruppe als lokalen Filter speichern",
                                                                   "Gruppe als allgemeinen Filter speichern"}));
  kind_->onChange([this] { storage_->setVisible(kind_->value().toInt() == 3); });
  local_ = ui::textInput("Tstextbox1", 200)->readOnly();
  shared_ = ui::textInput("Tstextbox2", 200)->readOnly();
  // Stores both texts as they stand, but changes neither FilterArt nor the filter the owner uses
  // now.
  saveBoth_ = ui::button("Tscommandbutton3", "Lokalen und Allgemeinen Filter speichern", [this] {
    oSettings.store(&Settings::FilterLokal, local_->value().toText().trimmed());
    oSettings.store(&Settings::KalenderFilterAll, shared_->value().toText().trimmed());
  });
  auto* close = ui::button("cmdende", "X", [this] { closePanel(); })->tip("ohne Änderungen zurück");
  // A right click opens the two filter texts for editing and shows the button that stores them;
  // closePanel takes both back.
  close->onRightClick([this] {
    ui::setLocked(local_, false);
    ui::setLocked(shared_, false);
    saveBoth_->show();
  });
  boxes_ = boxes();
  ui::fill(
      this,
      ui::column({
          ui::row({ui::label("Gruppen aus Filialen und Mitarbeitern", Label::Look::Heading), ui::stretch(), close}),
          ui::row({groups_,
                   ui::button("Tscommandbutton2", "X",
                              [this] {
                                deleteStaffGroup(session_, groups_->value().toText());
                                fillGroups();
                              })
                       ->tip("Gruppe löschen"),
                   ui::button("cmdneuegruppe", "neue Gruppe", [this] { newGroup(); }), save_,
                   ui::button("cmdeinmailg", "gewählte Gruppe einmalig verwenden", [this] { useOnce(); })}),
          group_,
          boxes_,
          ui::row({kind_, storage_, ui::stretch()}),
          ui::fields({{"lokaler Filter", local_}, {"allgemeiner Filter", shared_}}),
          ui::row({saveBoth_, ui::stretch(),
                   ui::button("Tscommandbutton1", "speichern und zurück", [this] { apply(); })
                       ->tip("Einstellungen speichern und zurück")}),
      }),
      10);
  // Has to follow the making of save_ and boxes_, since it ends in setBoxesVisible, which uses
  // both.
  fillGroups();
  kind_->setValue(1);
  storage_->hide();
  saveBoth_->hide();
  hide();
}

// Branches fill the first column and employees the columns to its right, ten to each. ticks_ takes
// them in the same order, which is also the order of the words in a group text.
QWidget* StaffGroupPanel::boxes() {
  auto* widget = new QWidget;
  auto* grid = new QGridLayout(widget);
  grid->setContentsMargins(0, 0, 0, 0);
  int n = 0;
  for (const Row<Filialen>& branch :
       session_.rows<Filialen>(Filialen::kurzname.isFilled()).orderBy({Filialen::fil_nr}).all()) {
    // The number stands before the first blank because saveGroup keeps just that word: "Fil3 Nord"
    // enters the group as "Fil3".
    auto* box = new QCheckBox(QString("Fil%1 %2").arg(branch[Filialen::fil_nr]).arg(branch[Filialen::kurzname]));
    box->setObjectName("lcSquare" + twoDigits(++n));
    grid->addWidget(box, n - 1, 0);
    ticks_.push_back(box);
  }
  int k = 0;
  for (const Row<Employ>& employee : session_.rows<Employ>().orderBy({Employ::sortnum}).all()) {
    auto* box = new QCheckBox(employee[Employ::em_kurz]);
    box->setObjectName("lcMaSquare" + twoDigits(k));
    // k counts from 0, so k = 23 lands in row 3 of column 3. The object names follow k and begin
    // at 00, while those of the branches begin at 01.
    grid->addWidget(box, k % 10, 1 + k / 10);
    ticks_.push_back(box);
    ++k;
  }
  // The stretch goes to a column beyond the last one used, so that the boxes stay together at the
  // left: 24 employees end in column 3 and column 4 stretches.
  grid->setColumnStretch(2 + k / 10, 1);
  grid->setHorizontalSpacing(24);
  return widget;
}

// Both texts are read anew on each opening, so edits that were not stored are dropped. The chosen
// group and kind stay as they were left.
void StaffGroupPanel::open() {
  local_->setValue(oSettingSeek(&Settings::FilterLokal));
  shared_->setValue(oSettingSeek(&Settings::KalenderFilterAll));
  adjustSize();
  // Centred across the parent, which needs the width adjustSize has just set. A panel of 600 in a
  // parent of 1000 starts at 200; one wider than its parent starts at 0.
  if (parentWidget()) move(std::max(0, parentWidget()->width() - width()) / 2, 60);
  show();
  raise();
}

void StaffGroupPanel::setBoxesVisible(bool visible) {
  boxes_->setVisible(visible);
  save_->setText(visible ? "sichere Gruppe" : "Gruppe speichern");
  if (isVisible()) adjustSize();
}

void StaffGroupPanel::fillGroups() {
  groups_->setChoices(textChoices(fixedGroups + staffGroups(session_)));
  groups_->setValue(fixedGroups.first());
  group_->setText(fixedGroups.first());
  setBoxesVisible(false);
}

void StaffGroupPanel::newGroup() {
  for (QCheckBox* box : ticks_) box->setChecked(false);
  group_->clear();
  setBoxesVisible(true);
}

// While the boxes are visible, the text is made from the ticks; otherwise the label is saved as it
// stands.
void StaffGroupPanel::saveGroup() {
  if (boxes_->isVisible()) {
    QStringList words;
    for (QCheckBox* box : ticks_) {
      if (box->isChecked()) words << box->text().section(' ', 0, 0);
    }
    group_->setText(words.join(' '));
  }
  switch (saveStaffGroup(session_, group_->text())) {
    // On either failure the boxes and the label are left alone, so the selection can be changed
    // and saved again.
    case GroupSaved::Exists: inform("Daten sind bereits vorhanden!", "Info"); return;
    case GroupSaved::Full: inform("Daten konnten nicht gesichert werden!"); return;
    case GroupSaved::Done: break;
  }
  // Copied first, because fillGroups overwrites the label with the first fixed group.
  const QString saved = group_->text();
  fillGroups();
  groups_->setValue(saved);
  group_->setText(saved);
  inform("Daten der Gruppe wurden gesichert!");
}

void StaffGroupPanel::apply() {
  const QString group = group_->text().trimmed();
  QString filter;
  switch (kind_->value().toInt()) {
    case 1:
      // The filter is the text in the box, edits included, while the settings receive just the
      // kind.
      filter = local_->value().toText().trimmed();
      oSettings.store(&Settings::FilterArt, 1);
      break;
    case 2:
      filter = shared_->value().toText().trimmed();
      oSettings.store(&Settings::FilterArt, 2);
      break;
    default:
      if (storage_->value().toInt() == 1) {
        local_->setValue(group);
        oSettings.store(&Settings::FilterArt, 1);
        oSettings.store(&Settings::FilterLokal, group);
      } else if (storage_->value().toInt() == 2) {
        shared_->setValue(group);
        oSettings.store(&Settings::FilterArt, 2);
        oSettings.store(&Settings::KalenderFilterAll, group);
      } else {
        // With no place chosen for the group, the panel closes without changing the filter or
        // rebuilding the page.
        closePanel();
        return;
      }
      filter = group;
  }
  // The filter is set before the rebuild, so that the owner already has it when the page is built.
  owner_.setCurrentFilter(filter);
  closePanel();
  owner_.rebuildPage();
}

// Nothing is written to the settings, so the stored kind and texts remain for later.
void StaffGroupPanel::useOnce() {
  owner_.setCurrentFilter(group_->text().trimmed());
  closePanel();
  owner_.rebuildPage();
}

void StaffGroupPanel::closePanel() {
  ui::setLocked(local_, true);
  ui::setLocked(shared_, true);
  saveBoth_->hide();
  hide();
}

}  // namespace calendar
