/*
 * Builds the page for a customer who has no order and keeps its two counts current. The
 * constructor lays everything out once; showOrder then refreshes the audiograms and counts again,
 * so the page can stay alive from one customer to the next. One audiogram block serves both as a
 * tab and as the source of the second count.
 */
#include "data/tables/optics/prtrefday.h"
#include "desktop/orders/windows/audiogram_block.h"
#include "desktop/orders/windows/order_page.h"

namespace desktop {
namespace {

/// For a customer without orders: his account, his remark and his measurements.
class NoOrderPage : public PanelPage {
 public:
  NoOrderPage(Desktop& desk, QWidget* panel) : PanelPage(panel), desk_(desk), audiograms_(new AudiogramBlock(desk)) {
    setObjectName("pageNoOrder");
    auto* pages = new LowerPages("pgfnodata");
    pages->add("Memo-Stamm", ui::memo(desk.stamm, Stamm::bbem)->named("edtMemo")->readOnly());
    pages->addSlot("Refraktion", Slot::RefractionList, desk, OrderKind::None);
    pages->add("Hörmessung", audiograms_);
    pages->setCornerWidget(ui::row({refractionHint_, audiogramHint_}, 16));
    ui::fill(this,
             ui::column({ui::label("Keine Aufträge für diesen Kunden...", Label::Look::Heading)->named("lblNoOrder"),
                         ui::grow(slotOrNote(Slot::CustomerAccount, desk, OrderKind::None), 3), ui::grow(pages, 2)},
                        4),
             4);
  }

  void showOrder(bool) override {
    const qint64 entries = desk_.session.rows<Prtrefday>(Prtrefday::kd_nr == desk_.kd_nr()).count();
    refractionHint_->setText(QString::number(entries) +
                             (entries == 1 ? " Refraktionseintrag!" : " Refraktionseinträge!"));
    // The block is brought up to date first, because its count is read right after.
    audiograms_->showOrder();
    const int sessions = audiograms_->count();
    const QString noun = sessions == 1 ? " Hörmessung vorhanden!" : " Hörmessungen vorhanden!";
    // Without audiograms the hint stays empty, while the refraction hint says "0
    // Refraktionseinträge!".
    audiogramHint_->setText(sessions == 0 ? QString() : QString::number(sessions) + noun);
  }

 private:
  Desktop& desk_;
  AudiogramBlock* audiograms_;
  // Both hints are made by their initialisers, before the constructor's body puts them into the
  // corner.
  Label* refractionHint_ = ui::label({}, Label::Look::Note)->named("lblrefinfo");
  Label* audiogramHint_ = ui::label({}, Label::Look::Note)->named("lblHgInfo");
};

}  // namespace

PanelPage* makeNoOrderPage(Desktop& desk, QWidget* panel) { return new NoOrderPage(desk, panel); }

}  // namespace desktop
