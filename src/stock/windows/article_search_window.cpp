/*
 * Lets the user pick an article from a named table or from a cursor the caller has open, and
 * answers with record numbers and the row. The filter has a fixed part, `offered_`, worked out
 * once at the start, and a changing part from the search box and the availability tick; narrow()
 * joins them anew each time. Lenses chosen per eye are kept in `right_` and `left_` and take
 * precedence over the current row in take(). On closing, Destroy() puts the caller's filter back.
 */
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/stock/goods_fields.h"
#include "frame/contracts/stock.h"
#include "frame/form.h"
#include "stock/rules/articles.h"
#include "stock/windows/article_list.h"

namespace stock {
namespace {

using windows::ArticleChoice;
using windows::ArticleSearchArguments;

// A cursor that is already open wins over the table name. The name is trimmed and put in lower
// case before it is opened.
AnyCursor openArticles(Session& session, const ArticleSearchArguments& arguments) {
  return arguments.list.isOpen() ? arguments.list : session.cursor(arguments.table.trimmed().toLower());
}

/// Picks an article from a stock, a catalogue or the caller's list; contact lenses also one for each eye.
class ArticleSearchWindow : public Dialog<ArticleChoice> {
 public:
  // The initialisers run in the order the members are declared, and that order matters:
  // `callersFilter_` must be read before narrow() replaces the filter, and offered() needs
  // `articles_` and `stock_`. For a caller's list `stock_` stays null, so no branch or
  // availability rule is added to its filter.
  explicit ArticleSearchWindow(const ArticleSearchArguments& arguments)
      : Dialog({.name = "wFassung", .caption = "Artikelsuche", .size = {1040, 560}}),
        articles_(openArticles(session(), arguments)),
        callersFilter_(articles_.filter()),
        stock_(arguments.list.isOpen() ? nullptr : stockOfTable(arguments.table)),
        offered_(callersFilter_ && offered(arguments)),
        list_(new Grid("grdArtikel", articles_,
                       arguments.columns.empty() ? articleColumns(articles_.table()) : arguments.columns)),
        search_(list_, [this] { narrow(); }),
        onlyAvailable_(ui::checkInput("chkBestand", "nur mit Bestand")) {
    contsteuerbutton().setHeadline(
        joinFilled({"Artikelsuche", stock_ ? stock_->name : "Katalog", arguments.group}, " · "));
    list_->setSortable()->setEmptyText("Kein Artikel gefunden")->onActivated([this] { take(); });
    onlyAvailable_->onChange([this] { narrow(); });
    // narrow() uses `stock_` without a null check once the box is ticked, so the box may only be
    // shown when there is a stock.
    onlyAvailable_->visibleWhen([this] { return stock_ && stock_->layout == Layout::Quantities; });
    setContent(ui::column({ui::row({"Suche", search_.box(), onlyAvailable_}), ui::grow(list_),
                           arguments.eyeByEye && holdsLenses(articles_.table()) ? eyes() : nullptr}));
    setbuttons({{.button = Cmd::Okay,
                 .caption = "übernehmen",
                 .toolTip = "den gewählten Artikel übernehmen",
                 .action = [this] { take(); },
                 .enabledWhen = [this] { return !articles_.eof() || right_ || left_; }},
                {Cmd::Back, "abbrechen", "ohne Auswahl zurück"}});
    // setText() does not filter, so narrow() has to follow to apply the first filter.
    search_.setText(arguments.search);
    narrow();
  }

 private:
  /// An article that is sold out stays on offer, since it can be ordered; a piece that is sold does not.
  Condition offered(const ArticleSearchArguments& arguments) const {
    Condition condition;
    // The group is ignored for a table that has no `gruppe` field.
    if (!isBlank(arguments.group) && articles_.table().find("gruppe")) {
      condition = GoodsFields::gruppe.is(arguments.group);
    }
    // A catalogue or a caller's list has no branch or availability to test, so the group is its
    // only restriction.
    if (!stock_) return condition;
    // A branch of 0 means none was asked for. Single pieces then use the selling branch, other
    // stocks the shop's own number.
    const qint64 own = stock_->layout == Layout::Items ? sellingBranch() : oSettings.ShopNumber;
    condition &= atBranch(arguments.branch ? arguments.branch : own);
    return stock_->layout == Layout::Quantities ? condition : condition && stock_->available();
  }

  void narrow() {
    articles_.setFilter(offered_ && search_.condition() &&
                        (onlyAvailable_->isChecked() ? stock_->available() : Condition()));
  }

  QWidget* eyes() {
    // `lens` refers to the member `right_` or `left_`, so the button and the label can go on using
    // it after this function has returned.
    const auto eye = [this](const char* name, const char* caption, std::optional<Record>& lens) {
      auto* choose = ui::button(name, caption, [this, &lens] { lens = articles_.record(); });
      auto* shown = ui::label({}, Label::Look::Strong)->showing([&lens] {
        return lens ? joinFilled({(*lens)[GoodsFields::bez], (*lens)[LensParameters::sta]}) : "–";
      });
      return ui::grow(ui::row({choose->enabledWhen([this] { return !articles_.eof(); }), shown}));
    };
    return ui::lightPanel(ui::row({eye("cmdRechts", "für rechts", right_), eye("cmdLinks", "für links", left_)}));
  }

  // Once an eye is chosen, the current row no longer counts. With record 17 for the right eye
  // only, the answer is 0, 17, 0 and the right lens's row. Without a choice per eye, a lens at
  // record 17 answers 17, 17, 17, and an article of another kind 17, 0, 0.
  void take() {
    if (right_ || left_) {
      return finish({0, right_ ? right_->recno() : 0, left_ ? left_->recno() : 0, right_ ? *right_ : *left_});
    }
    if (articles_.eof()) return;
    const qint64 bothEyes = holdsLenses(articles_.table()) ? articles_.recno() : 0;
    finish({articles_.recno(), bothEyes, bothEyes, articles_.record()});
  }

  // The position is noted first because changing the filter can move the cursor; afterwards it
  // goes back to the row that was current.
  void Destroy() override {
    const qint64 current = articles_.recno();
    articles_.setFilter(callersFilter_);
    articles_.go(current);
  }

  AnyCursor articles_;
  Condition callersFilter_;
  const Stock* stock_;
  Condition offered_;
  Grid* list_;
  ArticleSearchBox search_;
  CheckBox* onlyAvailable_;
  std::optional<Record> right_, left_;
};

}  // namespace

REGISTER_WINDOW(ArticleSearchWindow, windows::fassung);

}  // namespace stock
