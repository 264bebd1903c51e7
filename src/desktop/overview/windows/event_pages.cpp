/*
 * Turns to the page that fits the current event and lets a refraction be edited there. follow
 * stores pending changes, loads the new entry into the shared records and then turns the page. The
 * desk's signals for saving and for leaving an order store as well, and reverting loads the same
 * entry again.
 */
#include "desktop/overview/windows/event_pages.h"

#include "optics/refraction/windows/refraction_view.h"

namespace desktop {
namespace {

// The numbers are positions in the constructor's page list, so both must change together. Kinds
// without a case land on 0, the sales page.
int pageOf(EventKind kind) {
  switch (kind) {
    case EventKind::Refraction: return 1;
    case EventKind::Fitting: return 2;
    case EventKind::TrialLenses: return 3;
    case EventKind::Control: return 4;
    case EventKind::Repurchase: return 5;
    default: return 0;
  }
}

QWidget* captionPage(const QString& caption) { return ui::label(caption, Label::Look::Note)->aligned(Qt::AlignCenter); }

}  // namespace

EventPages::EventPages(Desktop& desk) : records_(desk.session) {
  pages_ = ui::pages({{"Verkauf", ui::grow(captionPage("Verkauf"))},
                      {"Refraktion", ui::scrolled(new optics::RefractionView(records_, optics::PageVariant::Protocol))},
                      {"Anpassung", ui::grow(captionPage("Anpassung"))},
                      {"Probe", ui::grow(captionPage("Probe"))},
                      {"Kontrollen", ui::grow(captionPage("Kontrolle"))},
                      {"Nachkäufe", ui::grow(captionPage("Nachkauf"))}});
  ui::fill(this, pages_->named("Pageframe1"));
  desk.aboutToSave.listen(this, [this] { store(); });
  desk.leavingOrder.listen(this, [this] { store(); });
  desk.reverted.listen(this, [this] { records_.show(records_.refday_nr()); });
}

void EventPages::follow(const std::optional<HistoryEvent>& event) {
  // show replaces the loaded entry, so changes to the old one have to be saved first.
  store();
  records_.show(event && event->kind == EventKind::Refraction ? QString::number(event->number) : QString());
  if (event) pages_->setCurrentIndex(pageOf(event->kind));
}

void EventPages::store() {
  if (records_.hasChanges()) records_.save();
}

}  // namespace desktop
