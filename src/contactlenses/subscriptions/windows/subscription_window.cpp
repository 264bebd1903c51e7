#include <QTabBar>
#include <QWheelEvent>

#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/packages.h"
#include "contactlenses/subscriptions/windows/calculator_panel.h"
#include "contactlenses/subscriptions/windows/main_panel.h"
#include "contactlenses/subscriptions/windows/package_panels.h"
#include "contactlenses/subscriptions/windows/panel_bar.h"
#include "contactlenses/subscriptions/windows/payment_terms_panel.h"
#include "contactlenses/subscriptions/windows/positions_panel.h"
#include "core/clock.h"
#include "data/current_branch.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/messaging.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/windows.h"

namespace contactlenses {
namespace {

/// The page bar of the packages; its wheel pages through them as the window allows, never past unsaved changes.
class PackagePages : public QTabBar {
 public:
  explicit PackagePages(std::function<void(int direction)> wheel) : wheel_(std::move(wheel)) {
    setObjectName("pgfswitch");
  }

 private:
  void wheelEvent(QWheelEvent* event) override {
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta != 0) wheel_(delta > 0 ? -1 : 1);
  }

  std::function<void(int)> wheel_;
};

/// A customer's service packages, one page each: the head, the positions, the payment terms, the side panels and the
/// calculator. In concept mode the same window keeps the customer's mailing concepts. All stays pending until
/// "speichern".
class SubscriptionWindow : public Form {
 public:
  explicit SubscriptionWindow(const windows::PackageArguments& arguments)
      : Form({.name = "wAboGoodSql",
              .caption = arguments.konzept ? "Mailkonzepte" : "Service-Paket",
              .size = {1340, 700}}),
        view_(session(), arguments) {
    setMainTable(view_.abo);
    const PackageHooks hooks{.save = [this] { return saveNow(); },
                             .openPanel = [this](int panel) { openPanel(panel); },
                             .rebuildPages = [this](qint64 number) { rebuildPages(number); },
                             .close = [this] { Release(); }};
    pages_ = new PackagePages([this](int direction) { guarded([&] { MouseWheel(direction); }); });
    QObject::connect(pages_, &QTabBar::tabBarClicked, this, [this](int index) { guarded([&] { switchTo(index); }); });
    main_ = new MainPanel(view_, hooks);
    positions_ = new PositionsPanel(view_, [this](bool wide) { side_->setVisible(!wide); });
    terms_ = new PaymentTermsPanel(view_);
    auto* lenses = shortLensView(view_.abo, [this] { openPanel(5); });
    lenses->setVisible(!arguments.konzept);
    side_ = new QWidget;
    ui::fill(side_, ui::column({lenses, ui::grow(terms_)}, 6));
    auto* bar = new PanelBar(view_, hooks, [this] { togglePaymentTerms(); });
    auto* calculator = new CalculatorPanel(view_);
    // The positions stand under the head, as wide as it; widened, they take the payment terms' place as well.
    auto* package = ui::column(
        {bar, ui::grow(ui::row({ui::grow(ui::column({main_, ui::grow(positions_)}, 6), 3), ui::grow(side_, 2)}, 6))},
        6);
    auto* conceptBar = ui::row({ui::button("cmdMailkonzept", "Abowahl-Mailkonzept", [this] { chooseConcept(); }),
                                ui::button("cmdEmpfaenger", "Empfänger wählen", [this] { chooseRecipients(); })
                                    ->tip("Empfänger der Schreiben dieses Konzepts auswählen"),
                                ui::stretch()});
    conceptBar->setVisible(arguments.konzept);
    setContent(ui::column(
        {pages_, conceptBar,
         ui::grow(ui::pages({{arguments.konzept ? "Konzept" : "Paket", package}, {"Abo-Rechner", calculator}}))},
        6));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und verlassen"},
                {Cmd::Save, "übernehmen", "Änderungen speichern"},
                {Cmd::Back, "zurück", "Fenster verlassen"}});
    rebuildPages(arguments.abo_nr);
  }

 private:
  /// What the schedule built here deletes is checked against what another workstation collected meanwhile.
  bool Save() override {
    storeOrShowStored(
        [&] {
          Transaction transaction{session()};
          if (!view_.abonochleer()) refuseCollectedMeanwhile(session(), view_.debits, view_.abo[Abo::abo_nr]);
          session().saveAll();
          transaction.commit();
        },
        [&] {
          const qint64 shown = view_.abonochleer() ? 0 : view_.abo[Abo::abo_nr];
          Restore();
          rebuildPages(shown);
        });
    return true;
  }

  bool Init() override {
    if (view_.abonochleer() && !view_.konzept()) {
      inform("Für diesen Kunden ist noch kein Service-Paket angelegt.");
    }
    return true;
  }

  bool saveNow() {
    bool saved = false;
    guarded([&] { saved = Save(); });
    if (saved) view_.aboganzneu = false;
    return saved;
  }

  void rebuildPages(qint64 number) {
    view_.abo.requery();
    view_.showPackage(number);
    while (pages_->count() > 0) pages_->removeTab(0);
    numbers_ = view_.aaboarr();
    for (const Record& row : view_.abo.records()) {
      const QString name = row[Abo::abonam].trimmed();
      pages_->addTab(QString("%1 %2").arg(row[Abo::abo_nr]).arg(name.isEmpty() ? "Paket" : name));
    }
    const auto shown = std::find(numbers_.begin(), numbers_.end(), view_.abonochleer() ? -1 : view_.abo[Abo::abo_nr]);
    if (shown != numbers_.end()) pages_->setCurrentIndex(int(shown - numbers_.begin()));
    pages_->setVisible(!numbers_.empty());
  }

  void switchTo(int index) {
    if (index < 0 || index >= int(numbers_.size()) || numbers_[index] == view_.abo[Abo::abo_nr]) return;
    if (!settleChanges()) {
      pages_->setCurrentIndex(pages_->currentIndex());
      return;
    }
    view_.showPackage(numbers_[index]);
    pages_->setCurrentIndex(index);
  }

  /// The wheel over the page bar shows the next or the previous package.
  void MouseWheel(int direction) {
    const int target = pages_->currentIndex() + direction;
    if (target >= 0 && target < int(numbers_.size())) switchTo(target);
  }

  /// Shown terms are hidden; otherwise they are shown, and widened positions give way to them first. Widened
  /// positions cover terms that are not hidden, so those count as not shown.
  void togglePaymentTerms() {
    if (termsShown_ && !positions_->isWide()) {
      termsShown_ = false;
    } else {
      if (positions_->isWide()) positions_->setWide(false);
      termsShown_ = true;
    }
    terms_->setVisible(termsShown_);
  }

  void openPanel(int panel) {
    if (view_.abonochleer()) return;
    if (view_.aboganzneu && !saveNow()) return;
    DoForm(windows::containershow,
           {.session = &session(),
            .panel = panel,
            .abo_nr = view_.abo[Abo::abo_nr],
            .konzept = view_.konzept(),
            .mainPanel = [this](const QString& control, const Value& value) { main_->run(control, value); }});
  }

  /// A chosen concept becomes a new concept package: its steps are the positions.
  void chooseConcept() {
    const auto chosen = DoFormRetVal(windows::mailkonzept, 1);
    if (!chosen || chosen->description.trimmed().isEmpty()) return;
    if (!settleChanges()) return;
    const auto customer = session().find<Stamm>(Stamm::kd_nr == view_.arguments.kd_nr);
    view_.abo.newappendblank();
    view_.abo.set(Abo::kd_nr, view_.arguments.kd_nr).set(Abo::lf_nr, view_.arguments.lf_nr);
    view_.abo.set(Abo::abotrue, int(PackageUse::Concept)).set(Abo::datum, today()).set(Abo::filiale, currentBranch());
    view_.abo.set(Abo::abonam, chosen->description.left(60)).set(Abo::loop, chosen->loop);
    if (customer) view_.abo.set(Abo::name, ((*customer)[Stamm::name] + " " + (*customer)[Stamm::vorname]).trimmed());
    if (chosen->telma) view_.abo.set(Abo::abobem, chosen->telmaText);
    const qint64 number = view_.abo[Abo::abo_nr];
    view_.showPackage(number);
    for (const windows::ConceptChoice::Step& step : chosen->steps) {
      if (step.letter.isEmpty()) continue;
      appendPosition(view_.positions, view_.abo.row());
      view_.positions.set(Abopos::bez, step.letter).set(Abopos::bezug, step.date).set(Abopos::lieferant, step.report);
      // A letter is no delivery: without a branch it stays off the start panel's list of due deliveries.
      view_.positions.set(Abopos::filiale, 0);
    }
    if (saveNow()) rebuildPages(number);
  }

  /// The recipients of the shown concept's letters; a concept not yet saved is saved first.
  void chooseRecipients() {
    if (!view_.abonochleer() && view_.aboganzneu && !saveNow()) return;
    DoForm(windows::SelectForCrm, {.abo_nr = view_.abonochleer() ? 0 : qint64(view_.abo[Abo::abo_nr]),
                                   .kd_nr = view_.arguments.kd_nr,
                                   .lf_nr = view_.arguments.lf_nr});
  }

  PackageView view_;
  QTabBar* pages_ = nullptr;
  std::vector<qint64> numbers_;
  MainPanel* main_ = nullptr;
  PositionsPanel* positions_ = nullptr;
  PaymentTermsPanel* terms_ = nullptr;
  /// The lenses and the payment terms beside the head, which the widened positions cover.
  QWidget* side_ = nullptr;
  bool termsShown_ = true;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::SubscriptionWindow, windows::abogoodsql,
                [] { return windows::PackageArguments{.abo_nr = 1, .kd_nr = 100008, .lf_nr = 1000003}; });
