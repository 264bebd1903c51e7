/*
 * Finds a customer, either by moving through the customer table while the user types or by a full
 * search of a chosen table. The result is always the position of customers_: the standard page
 * moves it directly, and the recent and hit lists move it in continueWith() before the page is
 * left through exits_.onward. The text field and the criterion box serve both pages, so their
 * meaning depends on isExtended(). Changing the page refills the criteria, and the extended page's
 * choice of table sets up the hit list.
 */
#include "launcher/dashboards/windows/search_page.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/customers/fieldsshow.h"
#include "data/tables/desktop/letztdat.h"
#include "frame/dialogs/find_table.h"

namespace launcher {

SearchPage::SearchPage(Session& session, Cursor<Stamm> customers, Exits exits)
    : session_(session), customers_(std::move(customers)), exits_(std::move(exits)), recent_(workingList<Letztdat>()) {
  setObjectName("pageSuchen");
  text_ = ui::textInput("txtFindString", 68)->wide()->onEnter([this] { textEntered(); });
  text_->onType([this] {
    // Capitalises the first letter only, so "m" becomes "M" and what follows stays as typed.
    if (text_->text().size() == 1) text_->setText(text_->text().toUpper());
    // Seeks with each keystroke, except for a birth date, which is of no use half typed and waits
    // for Enter. The extended page searches only when its button is pressed.
    if (!isExtended() && seekKind() != SeekKind::BirthDate)
      seekCustomer(session_, customers_, seekKind(), text_->text());
  });
  // Focus given to the page goes on to the search text.
  setFocusProxy(text_);
  criterion_ = ui::comboInput("comboSeek", {})->chars(18)->onChange([this] { chooseCriterion(); });
  criterion_->setMinimumWidth(criterion_->sizeHint().width());
  Label* criterionLabel = ui::label({}, Label::Look::Caption)->named("lblSeek");
  criterionLabel->showing([this] { return isExtended() ? "Suchen in" : "Suchkriterien"; });
  pages_ = ui::pages({{"Standard", standardPage()}, {"Erweitert", extendedPage()}})->named("pgfSuchen");
  pages_->onChange([this] { fillCriteria(); });

  QWidget* head = ui::row({pageEmblem("search"), ui::grow(ui::column({"Suchen nach", text_}, 1)),
                           ui::column({criterionLabel, criterion_}, 1)},
                          12);
  // On the extended page the customer must first be taken from the hit list. On the standard page
  // customers_ already stands on the chosen one.
  Button* onward =
      ui::button("cmdWeiter", "Weiter >", [this] { isExtended() ? continueWith(hits_) : exits_.onward(); });
  QWidget* foot = ui::row({ui::button("cmdStart", "Home", exits_.home)->withIcon("house")->tip("Startseite"),
                           ui::stretch(), onward->primary()});
  fillPage(this, ui::column({head, ui::grow(pages_), foot}, 6));
}

QWidget* SearchPage::standardPage() {
  using L = Letztdat;
  // The latest visit comes first.
  recent_.sortBy({L::visit.descending()});
  const auto name = [](const Record& row) { return joinFilled({row[L::name], row[L::vorname]}); };
  auto* recent = new Grid("grdLetztdat", recent_,
                          {{.caption = "Name", .value = name, .chars = 24, .stretch = true},
                           {.caption = "Strasse", .field = L::strasse, .chars = 22},
                           {.caption = "Plz", .field = L::plz, .chars = 7},
                           {.caption = "Ort", .field = L::ort, .chars = 18},
                           {.caption = "Geb.Dat.", .field = L::gebdat}});
  // Only the user's own moves count: the list also moves when it is read again.
  const auto follow = [this, recent] {
    // The end-of-list test keeps an empty list from being read for a customer number.
    if (recent->hasFocus() && !recent_.eof()) customers_.newseek(Stamm::by_kd_nr, recent_.value(L::kd_nr));
  };
  recent->setVisibleRows(2)->onRowChanged(follow)->onFocus(follow)->onActivated([this] { continueWith(recent_); });

  customerGrid_ = new Grid("grdCustomer", customers_,
                           {{.caption = "Nachname", .field = Stamm::name, .chars = 12, .stretch = true},
                            {.caption = "Vorname", .field = Stamm::vorname, .chars = 12, .stretch = true},
                            {.caption = "Strasse", .field = Stamm::strasse, .chars = 22},
                            {.caption = "Plz", .field = Stamm::plz, .chars = 7},
                            {.caption = "Ort", .field = Stamm::ort, .chars = 18},
                            {.caption = "Geb.Dat.", .field = Stamm::gebdat}});
  // This grid shows customers_ itself, so activating a row needs no seek before leaving.
  customerGrid_->setVisibleRows(3)->readsOnlyColumns()->onActivated(exits_.onward);
  return ui::column(
      {ui::grow(customerGrid_, 3), ui::label("Zuletzt gewählte Kunden", Label::Look::Heading), ui::grow(recent, 2)}, 4);
}

QWidget* SearchPage::extendedPage() {
  // Has no source or columns yet; prepareHits() supplies them once a table is chosen.
  hitGrid_ = (new Grid("grdFinden"))->setEmptyText("Es gibt keine Elemente die angezeigt werden können...");
  hitGrid_->setVisibleRows(4)->onActivated([this] { continueWith(hits_); });
  start_ = ui::button("cmdStarten", "Suche starten...", [this] { findAll(); })->withIcon("search");
  Label* count = ui::label({}, Label::Look::Strong)->named("lblAnzahl");
  // Before the first prepareHits() there is no open hit list to count, so 0 is shown.
  count->showing([this] { return QString::number(hits_.isOpen() ? hits_.count() : 0); });
  return ui::column({ui::row({start_, ui::stretch(), "Anzahl der gefundenen Elemente:", count}), ui::grow(hitGrid_)},
                    6);
}

void SearchPage::enter() {
  // Going back to the first page triggers its onChange, which calls fillCriteria(). If the
  // standard page is already showing there is no change to react to, so it is called directly.
  isExtended() ? pages_->setCurrentIndex(0) : fillCriteria();
  text_->selectAll();
}

// Limits the recent customers to the current branch and skips entries without a customer number.
void SearchPage::refresh() {
  recent_.setRecords(
      session_.rows<Letztdat>(Letztdat::kd_nr != 0 && Letztdat::filiale == oSettings.ShopNumber).records());
}

// The values of the choices differ by page: table names on the extended one, numbers for the kind
// of seek on the standard one. Code that reads criterion_ must know which page is active.
void SearchPage::fillCriteria() {
  const Choices tables{{"stamm", "Stammdaten"},
                       {"auftrag", "Brillen-Daten"},
                       {"cauftrag", "Linsen-Daten"},
                       {"hgauftr", "Hörgeräte-Daten"}};
  criterion_->setChoices(isExtended() ? tables
                                      : numberedChoices({"Name + Vorname", "Vorname", "Strasse", "Postleitzahl", "Ort",
                                                         "Geburtsdatum", "Kundennummer", "Auftragsnummer"}));
  // Each refill starts at the first choice, which for the standard page is the name. The order set
  // below matches it.
  criterion_->setValue(criterion_->choices().front().value);
  if (isExtended()) return chooseCriterion();
  customers_.neworderset(orderFor(SeekKind::Name));
  refresh();
}

void SearchPage::chooseCriterion() {
  if (isExtended()) {
    prepareHits();
  } else {
    customers_.neworderset(orderFor(seekKind()));
    // A birth date starts from a complete sample date to type over, which selectAll() below makes
    // easy; the other kinds start empty.
    text_->setValue(seekKind() == SeekKind::BirthDate ? "01.01.1900" : "");
    text_->reload();
  }
  text_->setFocus();
  text_->selectAll();
}

void SearchPage::textEntered() {
  // Enter only moves to the start button here; the search itself needs a second key press or a
  // click.
  if (isExtended()) return start_->setFocus();
  // The seek that typing left out for birth dates is made now that the entry is finished.
  if (seekKind() == SeekKind::BirthDate) seekCustomer(session_, customers_, SeekKind::BirthDate, text_->text());
  customerGrid_->setFocus();
}

/// An empty hit list with the columns that the shop has chosen for the table.
void SearchPage::prepareHits() {
  using F = Fieldsshow;
  constexpr int pixelsPerCharacter = 7;
  const TablePtr table = declaredTable(criterion_->value().toText());
  // The customer number is always part of a hit, even if the shop doesn't show it, because
  // continueWith() needs it to find the customer.
  auto fields = std::make_shared<TableDef>(QString(), std::vector<FieldInfo>{Stamm::kd_nr});
  std::vector<GridColumn> columns;
  for (const Row<F>& shown :
       session_.rows<F>(F::mastertab.is(table->name) && F::feldshow == true).orderBy({F::feldsort}).all()) {
    const FieldInfo* field = table->find(shown[F::feldname].trimmed());
    // A configured name that the table doesn't have is passed over, so one stale setting doesn't
    // spoil the list.
    if (!field) continue;
    // A field may be shown twice or be the customer number already present. It then gets another
    // column but is stored only once.
    if (fields->indexOf(*field) < 0) fields->addField(*field);
    // The stored width is in pixels and is rounded down to characters: 70 gives 10, and 75 gives
    // 10 as well.
    columns.push_back({.caption = shown[F::caption].trimmed(),
                       .field = *field,
                       .chars = int(shown[F::colwidth]) / pixelsPerCharacter});
  }
  hits_ = AnyCursor::workingList(fields);
  hitGrid_->setSource(hits_, columns);
}

// Empties the old hits, collects new ones in curfound and puts them into the list at the end. The
// finder is told which fields to keep, namely those of the list that prepareHits() built.
void SearchPage::findAll() {
  hits_.setRecords({});
  std::vector<Record> curfound;
  FindTable finder{.table = declaredTable(criterion_->value().toText()),
                   .cFindString = text_->text(),
                   .kept = hits_.record().tablePtr()};
  // Acts once, at the first portion that has brought hits; after that the list is no longer at its
  // end and the call returns. Without hits so far it waits for the next portion.
  finder.portionDone = [&] {
    // The first screen of hits, while the rest are being found.
    if (!hits_.eof() || curfound.empty()) return;
    // Copied, not moved, because the search goes on adding to curfound.
    hits_.setRecords(curfound);
    // Paints at once instead of waiting for the event loop, which doesn't get its turn while
    // DoFind() is running.
    hitGrid_->repaint();
  };
  finder.DoFind(session_, [&](const Record& hit) { curfound.push_back(hit); });
  hits_.setRecords(std::move(curfound));
}

// Serves the recent list and the hit list alike. With an empty list the customer stays as it was,
// but the page is still left.
void SearchPage::continueWith(const AnyCursor& list) {
  if (!list.eof()) customers_.newseek(Stamm::by_kd_nr, list.value(Stamm::kd_nr));
  exits_.onward();
}

}  // namespace launcher
