#include "desktop/orders/windows/audiogram_block.h"

#include "core/settings.h"

namespace desktop {

std::function<std::vector<AudiogramAction>(qint64)>& audiogramSource() {
  static std::function<std::vector<AudiogramAction>(qint64)> source;
  return source;
}

AudiogramBlock::AudiogramBlock(Desktop& desk) : Block(desk, "contbrhg21") {
  tabs_->setObjectName("pgfsessions");
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  connect(tabs_, &QTabBar::currentChanged, this, refreshSoon);
  Label* text = ui::label({}, Label::Look::Note)->aligned(Qt::AlignCenter)->showing([this] { return description(); });
  setContent(ui::column(
      {tabs_, ui::stretch(), ui::picture("ear", 32, theme().gnFore02)->aligned(Qt::AlignCenter), text, ui::stretch()},
      4));
}

void AudiogramBlock::showOrder() {
  actions_.clear();
  if (oSettings.Zizo40 == 1 && audiogramSource()) actions_ = audiogramSource()(desk.kd_nr());
  std::ranges::stable_sort(actions_, std::ranges::greater(), &AudiogramAction::createdate);

  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (const AudiogramAction& action : actions_) {
    const QString day = formatDate(action.createdate.date());
    tabs_->setTabToolTip(tabs_->addTab(day), "erstellt am: " + day + "\num: " + action.createdate.toString("HH:mm:ss") +
                                                 "\nZizo Version " + QString::number(action.DataFmtCodeStd));
  }
  if (actions_.empty()) tabs_->addTab(ZIZONOTDAT_LOC);
}

QString AudiogramBlock::description() const {
  return actions_.empty() ? "Für diesen Kunden liegt keine Hörmessung vor."
                          : actions_.at(tabs_->currentIndex()).description;
}

}  // namespace desktop
