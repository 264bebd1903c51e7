/*
 * Runs the customer search dialog and turns the user's pick into a SearchResult. Two search pages
 * share it with a repurchase page, which is left out for the desk and the transfer; page() decides
 * which one the buttons act on. A pick on a search page goes through handBack to answer, while
 * choose first stores a repurchase. The caller in arguments_ decides on tabs, commands and the
 * start of the search.
 */
#include "core/settings.h"
#include "core/text.h"
#include "customers/search/windows/full_text_page.h"
#include "customers/search/windows/repurchase_page.h"
#include "customers/search/windows/standard_page.h"
#include "data/tables/desktop/letztdat.h"
#include "frame/dialogs/pick_list.h"
#include "frame/form.h"

namespace customers {
namespace {

using windows::SearchArguments;
using windows::SearchResult;
using Caller = windows::SearchCaller;

/// Lets the user pick a customer, one of his orders or a repurchase of his contact lenses.
class SearchWindow : public Dialog<SearchResult> {
 public:
  explicit SearchWindow(const SearchArguments& arguments)
      : Dialog({.name = "wFindcostomer", .caption = "Kunden suchen", .size = {1240, 660}}),
        arguments_(arguments),
        sale_(session()),
        standard_(new StandardPage(session(), isFrom(Caller::Register), [this] { handBack(); })),
        fullText_(new FullTextPage(session(), [this] { handBack(); })) {
    if (!isFrom(Caller::Desk) && !isFrom(Caller::Transfer)) {
      repurchase_ = new RepurchasePage(session(), sale_, [this] { ok_->setFocus(); });
      // From the register, a repurchase asked for through nextLensesOf can't be edited.
      // pageChanged sets that number to 0 when a search page comes up, so one opened later by the
      // button is editable.
      ui::editableWhen(repurchase_, [this] { return !isFrom(Caller::Register) || arguments_.nextLensesOf == 0; });
    }
    pages_ =
        ui::pages({{"Standard Suche...", standard_}, {"Erweiterte Suche...", fullText_}, {"CL-Nachkauf", repurchase_}});
    pages_->named("pgfSeek")->onChange([this] { pageChanged(); });
    pages_->setTabEnabled(FullText, !isFrom(Caller::Register));
    pages_->setTabEnabled(NextLenses, !isFrom(Caller::Register));
    setContent(ui::column({ui::grow(pages_), buttons()}));
    setbuttons(commands());
  }

 private:
  // The order has to match the tabs in the constructor, as page() casts the tab index to this
  // type.
  enum Page { Standard, FullText, NextLenses };

  bool isFrom(Caller caller) const { return arguments_.caller == caller; }
  Page page() const { return Page(pages_->currentIndex()); }

  QWidget* buttons() {
    Button* repurchase = nullptr;
    if (isFrom(Caller::Register) || isFrom(Caller::HearingAidStock)) {
      repurchase = ui::button("cmdNachkauf", "Nachkauf",
                              [this] { openRepurchase(standard_->newestOrder().lf_nr, Repurchase::Reuse::First); });
      repurchase->withIcon("arrow-repeat")->enabledWhen([this] {
        return page() != NextLenses && standard_->newestOrder().kind == OrderKind::ContactLenses;
      });
    }
    // This button asks about differing prices and sets pnachkauf in the result of a repurchase;
    // the Lts03 command passes false and does neither.
    ok_ = ui::button("cmdok", "auswählen", [this] { choose(true); })->primary()->withIcon("check-lg");
    return ui::row({ui::stretch(), repurchase, ok_->enabledWhen([this] { return hasChoice(); })});
  }

  std::vector<BarButton> commands() {
    const BarButton take{
        Cmd::Lts03, "auswählen", "Okay", [this] { choose(false); }, "check-lg", [this] { return hasChoice(); }};
    const BarButton add{Cmd::NewCustomer,
                        "neuen Kunden anlegen",
                        "neu",
                        [this] { tsnew(); },
                        {},
                        [this] { return page() != NextLenses; }};
    if (isFrom(Caller::Register)) return {add, {Cmd::Back, "zurück", "zurück zur PC-Kassa"}};
    if (isFrom(Caller::Transfer)) {
      return {take, {Cmd::Lts02, "zurück zum Transfer", "zurück an Transfer", [this] { tsclose(); }, "arrow-left"}};
    }
    return {{Cmd::Lts01, "zuletzt bearbeitet", "zuletzt bearbeitet", [this] { chooseRecent(); }, "clock-history"},
            take,
            add,
            {Cmd::Close, "zurück", "Schließen"}};
  }

  void FirstActivate() override {
    const QString start = arguments_.seekValue.trimmed();
    // A seek value that begins with "suchen" counts as none. For a real one the focus goes to the
    // list, so completeSearch takes the search as finished.
    if (!start.isEmpty() && !start.startsWith("suchen", Qt::CaseInsensitive)) {
      standard_->focusList();
      standard_->enter(start);
    } else {
      const bool atCounter =
          isFrom(Caller::Register) || isFrom(Caller::Appointment) || isFrom(Caller::DorvantAppointment);
      // focusSearch then selects the dash, so the first character typed replaces it.
      if (atCounter && usesCustomerCards()) standard_->enter("-");
      standard_->focusSearch();
    }
    if (arguments_.extended && pages_->isTabEnabled(FullText)) pages_->setCurrentIndex(FullText);
    if (arguments_.nextLensesOf != 0 && repurchase_) openRepurchase(arguments_.nextLensesOf, Repurchase::Reuse::Last);
  }

  // Opening the repurchase page has to return before the discard, or the sale that openRepurchase
  // has just prepared would be lost. The standard page also disables the repurchase tab, which
  // openRepurchase enables again.
  void pageChanged() {
    if (page() == NextLenses) return repurchase_->focusPieces();
    sale_.discard();
    arguments_.nextLensesOf = 0;
    if (page() == FullText) return fullText_->restorepgfseek();
    pages_->setTabEnabled(NextLenses, false);
    standard_->focusSearch();
  }

  void openRepurchase(qint64 lf_nr, Repurchase::Reuse reuse) {
    // Leaving the search box may still move the list.
    standard_->focusList();
    // The row of the prepared sale tells which customer to show. The page change comes last, since
    // it moves the focus into boxes that work on that row.
    sale_.prepare(lf_nr, reuse);
    standard_->showCustomer(sale_.row()[Prtnachk::kd_nr]);
    pages_->setTabEnabled(NextLenses, true);
    pages_->setCurrentIndex(NextLenses);
  }

  bool hasChoice() const {
    if (page() == NextLenses) return sale_.isPrepared();
    return page() == FullText ? fullText_->hasHit() : !standard_->customer().eof();
  }

  void choose(bool checksPrices) {
    // A text still waiting in the search box is looked up first, so that the pick fits what was
    // typed; a miss ends the choice here.
    if (page() == Standard && !standard_->completeSearch()) return;
    if (page() != NextLenses) return handBack();
    // Prices that the user accepts have to be in the row before it is stored.
    if (checksPrices) repurchase_->checkPrices();
    sale_.store();
    const Cursor<Prtnachk>& row = sale_.row();
    answer({.kd_nr = row[Prtnachk::kd_nr],
            .order = {OrderKind::ContactLenses, row[Prtnachk::lf_nr]},
            .kauf_nr = row[Prtnachk::kauf_nr],
            .pnachkauf = checksPrices});
  }

  /// The choice of one of the two search pages.
  void handBack() {
    // leaveSearch may confirm a certain hit by itself while choose is still running. choose then
    // arrives here a second time, and isOpen keeps it from answering twice.
    if (!isOpen() || !hasChoice()) return;
    const std::optional<SearchResult> choice = page() == FullText ? fullText_->choice() : standard_->choice();
    // A hit that gives no choice, such as a line of the hearing-aid history, closes the window
    // without a result.
    choice ? answer(*choice) : Release();
  }

  void answer(const SearchResult& result) {
    if (!isFrom(Caller::HearingAidStock)) return finish(result);
    // If no customer has this number, an empty row stands in, and the name is put together from
    // empty fields.
    const auto customer = session().find<Stamm>(Stamm::kd_nr == result.kd_nr).value_or(Row<Stamm>());
    finish({.kd_nr = result.kd_nr,
            .custorder_name = joinFilled({customer[Stamm::name], customer[Stamm::vorname], customer[Stamm::titel]})});
  }

  void chooseRecent() {
    using L = Letztdat;
    // Entries without a customer number are left out, as that number is all that is handed on to
    // answer.
    const auto recent = workingList(session().rows<L>(L::filiale == oSettings.ShopNumber && L::kd_nr != 0).all());
    recent.neworderset(L::latest_first);
    recent.first();
    const auto name = [](const Record& row) {
      return joinFilled({joinFilled({row[L::name], row[L::vorname]}), row[L::titel]}, ", ");
    };
    const auto town = [](const Record& row) { return joinFilled({row[L::plz], row[L::ort]}); };
    const bool chosen = popupedit(recent,
                                  {{.caption = "Kd.Nr.", .field = L::kd_nr},
                                   {.caption = "Name", .value = name, .chars = 28},
                                   {.caption = "Ort", .value = town, .chars = 24},
                                   {.caption = "Geb.Dat.", .field = L::gebdat}},
                                  {.seekColumn = 1, .title = "zuletzt bearbeitet"});
    if (chosen && !recent.eof()) answer({recent[L::kd_nr]});
  }

  // The desk just learns through newclientplease that a new customer is wanted. The two callers
  // named in the second test get the entry form, and when it yields no positive number the search
  // stays open. For the others the window closes without a result.
  void tsnew() override {
    if (isFrom(Caller::Desk)) return finish({.newclientplease = true});
    if (!isFrom(Caller::Register) && !isFrom(Caller::DorvantAppointment)) return Release();
    if (const qint64 kd_nr = DoFormRetVal(windows::custadd).value_or(0); kd_nr > 0) finish({kd_nr});
  }

  void tsback() override { tsclose(); }
  void tsclose() override {
    sale_.cancel();
    Release();
  }
  /// The window never asks whether to save.
  bool DataChanged() override { return false; }

  // Has to stay ahead of standard_, whose initialiser already calls isFrom and so reads the caller
  // from here.
  SearchArguments arguments_;
  Repurchase sale_;
  StandardPage* standard_;
  FullTextPage* fullText_;
  // Stays null for the desk and the transfer, so FirstActivate tests it before it opens a
  // repurchase.
  RepurchasePage* repurchase_ = nullptr;
  Pages* pages_ = nullptr;
  Button* ok_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(SearchWindow, windows::findcustomer,
                [] { return SearchArguments{.caller = Caller::HearingAidStock, .seekValue = "Müller Sab"}; });

}  // namespace customers
