#include "desktop/orders/windows/audiogram_block.h"

#include <QScrollArea>

#include "core/error.h"
#include "core/settings.h"
#include "hearing/audiograms/windows/audiogram_view.h"

namespace desktop {

std::function<std::vector<AudiogramAction>(qint64)>& audiogramSource() {
  static std::function<std::vector<AudiogramAction>(qint64)> source;
  return source;
}

AudiogramBlock::AudiogramBlock(Desktop& desk)
    : Block(desk, "contbrhg21", Locking::ByControl), view_(new hearing::AudiogramView(desk.session)) {
  tabs_->setObjectName("pgfsessions");
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  connect(tabs_, &QTabBar::currentChanged, this, [this] { showChosen(); });
  Label* text = ui::label({}, Label::Look::Note)->showing([this] { return description(); });
  area_->setFrameShape(QFrame::NoFrame);
  area_->setFocusPolicy(Qt::NoFocus);
  area_->setWidgetResizable(true);
  area_->viewport()->setAutoFillBackground(false);
  view_->setParent(area_->viewport());
  setContent(ui::column({tabs_, text, area_}, 4));
}

bool AudiogramBlock::event(QEvent* event) {
  const bool handled = Block::event(event);
  // A scroll area measures what it is given, and a measured view is polished. Given here, when the block is polished in
  // its window, the view is polished once, in its place, and not styled anew for each container that the block is put
  // into.
  if (event->type() == QEvent::Polish && !area_->widget()) {
    area_->setWidget(view_);
    view_->setAutoFillBackground(false);
  }
  return handled;
}

void AudiogramBlock::showOrder() {
  actions_.clear();
  fault_.clear();
  try {
    if (oSettings.Zizo40 == 1) {
      if (audiogramSource()) actions_ = audiogramSource()(desk.kd_nr());
    } else {
      actions_ = hearing::localActions(desk.session, desk.kd_nr());
    }
  } catch (const Error& error) {
    // The customer is shown all the same; the block says why it lacks the measurements.
    fault_ = error.message();
  }
  std::ranges::stable_sort(actions_, std::ranges::greater(), &AudiogramAction::createdate);

  const QSignalBlocker quiet(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (const AudiogramAction& action : actions_) {
    const QString day = formatDate(action.createdate.date());
    tabs_->setTabToolTip(tabs_->addTab(day), "erstellt am: " + day + "\num: " + action.createdate.toString("HH:mm:ss") +
                                                 "\nZizo Version " + QString::number(action.formatCode));
  }
  if (actions_.empty()) tabs_->addTab(ZIZONOTDAT_LOC);
  tabs_->setCurrentIndex(0);
  showChosen();
}

void AudiogramBlock::showChosen() {
  const int index = tabs_->currentIndex();
  view_->setOrder(desk.kd_nr(), desk.kind() == OrderKind::HearingAids ? desk.order().lf_nr : 0);
  view_->showAction(index >= 0 && index < count() ? std::optional(actions_[index]) : std::nullopt);
}

QString AudiogramBlock::description() const {
  const int index = tabs_->currentIndex();
  if (!fault_.isEmpty()) return fault_;
  return index >= 0 && index < count() ? actions_[index].description : "Für diesen Kunden liegt keine Hörmessung vor.";
}

}  // namespace desktop
