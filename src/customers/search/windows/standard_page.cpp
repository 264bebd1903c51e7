/*
 * Searches the customers by the kind chosen in a combo box and shows the orders of the selected
 * one. stamm_ is the cursor that counts: the exact search has its own, whose row is carried over
 * by goTo. Typing runs seekTyped, which positions the list; leaving the box runs leaveSearch,
 * which looks up the whole text and may confirm at once. found_ carries the outcome from one to
 * the other, and showOrders follows the moves to keep the cards up to date.
 */
#include "customers/search/windows/standard_page.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "core/text.h"
#include "customers/record/rules/insurance_card.h"
#include "customers/search/windows/order_cards.h"
#include "customers/search/windows/search_input.h"

namespace customers {
namespace {

constexpr QColor missColour{255, 233, 210};
constexpr QColor otherBranchColour{128, 128, 128};
constexpr char smsHelpText[] =
    "ACHTUNG Information:\n"
    "Geben Sie die Handynummer ein. Es genügt die Nummer ohne Vorwahl, also ohne 0664, 0676, 0650,..\n"
    "Falls Sie kein Ergebnis erhalten, können Sie unter erweiterte Suche (oben im Reiter zu finden)"
    "die Nummer suchen.\n"
    "Auch hier gilt, dass ein Ergebnis ohne Vorwahl wahrscheinliecher ist.\n"
    "Grund dafür ist, dass die Eingabe oft mit z.B.: 0043 oder +43664 oder 0664 getätigt wird.";

// For the main insured just the two name columns change; address and birth date come from the same
// fields either way.
std::vector<GridColumn> addressColumns(bool ofMainInsured) {
  return {{.caption = "Nachname", .field = ofMainInsured ? Stamm::mname : Stamm::name, .chars = 18, .stretch = true},
          {.caption = "Vorname", .field = ofMainInsured ? Stamm::mvorname : Stamm::vorname, .chars = 12},
          {.caption = "Strasse", .field = Stamm::strasse, .chars = 18, .stretch = true},
          {.caption = "Plz", .field = Stamm::plz, .chars = 5},
          {.caption = "Ort", .field = Stamm::ort, .chars = 12},
          {.caption = "Geb.Dat.", .field = Stamm::gebdat}};
}

std::vector<GridColumn> customerColumns(SeekKind kind) {
  std::vector<GridColumn> columns = addressColumns(kind == SeekKind::MainInsured);
  columns.push_back({.caption = "Vers.Nr.", .field = Stamm::vers_nr, .chars = 8});
  columns.push_back({.caption = "Kd.Nr.", .field = Stamm::kd_nr, .chars = 9});
  return columns;
}

auto greyedBy(BranchSign sign) {
  return [sign](const Record& row) { return CellLook{isOfOtherBranch(row, sign) ? otherBranchColour : QColor()}; };
}

}  // namespace

StandardPage::StandardPage(Session& session, bool showsCardHint, std::function<void()> confirm)
    : session_(session), stamm_(session.fileselect<Stamm>()), exactSearch_(session), confirm_(std::move(confirm)) {
  // Has to come first, because the kind of search is read from the combo box that is built here.
  QWidget* bar = searchBar();
  // The list reads its rows once, in the order of the kind of search that it opens with.
  useOrderOf(kind());
  stamm_.first();
  smsHelp_ = ui::named("Tseditbox1", ui::lightPanel(ui::label(smsHelpText)));
  QWidget* customers = lists();
  cards_ = new OrderCards([this](OrderRef order) {
    // The order is kept together with its customer, so that choice() can tell whether it still
    // belongs to the row in stamm_.
    order_ = {cardsOf_, order};
    if (goTo(cardsOf_)) confirm_();
  });
  Label* hint = showsCardHint ? ui::label("über Doppelklick Auftrag auswählen!", Label::Look::Note) : nullptr;
  ui::fill(this, ui::column({bar, smsHelp_,
                             ui::grow(ui::row({ui::grow(customers),
                                               ui::group("Aufträge", ui::column({ui::grow(cards_), hint}))}))}));
  setObjectName("pageStandard");
  exactList_->hide();
  showKind();
}

QWidget* StandardPage::searchBar() {
  kind_ = ui::comboInput("comboSeek", numberedChoices(seekKindCaptions()))
              ->withValue(int(usesCustomerCards() ? SeekKind::CustomerCard : SeekKind::Name))
              ->onChange([this] {
                applyKind();
                focusSearch();
              });
  kind_->setMaxVisibleItems(kind_->count());
  text_ = searchInput("txtSeek")->chars(26)->onLeave([this] { leaveSearch(); });
  // Enter just moves the focus; the lookup of the whole text comes from leaving the box.
  text_->onEnter([this] { isExact() ? firstName_->setFocus() : focusList(); });
  firstName_ = searchInput("txtVorname")->chars(16)->hint("Vorname")->enabledWhen([this] { return isExact(); });
  firstName_->onLeave([this] { seekexakt(); })->onEnter([this] { focusList(); });
  for (TextBox* box : {text_, firstName_}) {
    box->onType([this] { seekTyped(); })->onKey(Qt::Key_Down, [this] { focusList(); });
  }
  exact_ = ui::checkInput("chkExakt", "Suche exakt")->onChange([this] { switchExact(); });
  notFound_ = ui::label("Kein Element gefunden !", Label::Look::Alert)->named("lblSeekNotFound");
  if (hasCardReader()) {
    cardReader_ = ui::button("cmdKeyboardType", "  Versichertenkarte einlesen ?", [this] { searchwithcard(); })
                      ->withIcon("credit-card-2-front")
                      ->tip("Adresse übernehmen");
  }
  return ui::row({kind_, text_, firstName_, exact_, notFound_, ui::stretch(), cardReader_});
}

QWidget* StandardPage::lists() {
  // Given its rows only once it knows which columns to read.
  list_ = new Grid("grdCustomer");
  list_->setRowLook(greyedBy(BranchSign::HomeBranch))->readsOnlyColumns({Stamm::kd_nr, Stamm::stfil});
  list_->setSource(stamm_, customerColumns(kind()));
  list_->onActivated(confirm_)->onRowChanged([this] { showOrders(); });

  const Cursor<Stamm> hits = exactSearch_.curexakt();
  exactList_ = new Grid("grdExakt", hits, addressColumns(false));
  exactList_->setRowLook(greyedBy(BranchSign::CustomerNumber))->setEmptyText({});
  // choice() and the order cards read stamm_, so it has to follow the row selected among the exact
  // hits.
  exactList_->onRowChanged([this, hits] {
    goTo(hits[Stamm::kd_nr]);
    showOrders();
  });
  exactList_->onActivated([this, hits] {
    if (goTo(hits[Stamm::kd_nr])) confirm_();
  });
  QScrollBar* scrollBar = exactList_->verticalScrollBar();
  const auto readOnAtEnd = [this, scrollBar] {
    if (scrollBar->value() == scrollBar->maximum()) guarded([this] { exactSearch_.readMore(); });
  };
  // Queued, so that more rows are read after the scroll bar has finished its own change and not in
  // the middle of it.
  connect(scrollBar, &QScrollBar::valueChanged, this, readOnAtEnd, Qt::QueuedConnection);
  return ui::column({ui::grow(list_), ui::grow(exactList_)});
}

// Starts the search itself after setting the text: "müller" is put in as "Müller" and sought as if
// it had been typed.
void StandardPage::enter(const QString& text) {
  text_->setValue(text.left(1).toUpper() + text.mid(1));
  seekTyped();
}

bool StandardPage::completeSearch() {
  if (isExact()) return !exactSearch_.curexakt().eof();
  // While the box still has the focus, its text has not been through leaveSearch, so that is made
  // up for below. With the focus elsewhere there is nothing to complete, and during leaveSearch it
  // must not start again.
  if (isLeaving_ || window()->focusWidget() != text_) return true;
  leaveSearch();
  // isHidden asks about the label itself; isVisible would also be false whenever a parent isn't
  // shown.
  return notFound_->isHidden();
}

void StandardPage::focusSearch() {
  text_->setFocus();
  text_->selectAll();
}

void StandardPage::focusList() { (isExact() ? exactList_ : list_)->setFocus(); }

windows::SearchResult StandardPage::choice() const {
  const qint64 kd_nr = stamm_[Stamm::kd_nr];
  // An order counts just for the customer it was found for; once the list has moved to another
  // one, an empty OrderRef is handed out.
  return {kd_nr, order_.kd_nr == kd_nr ? order_.order : OrderRef()};
}

OrderRef StandardPage::newestOrder() const { return cards_->newest(); }

// The text in the box is not sought again here: that waits until it is edited or the box is left.
void StandardPage::applyKind() {
  useOrderOf(kind());
  stamm_.first();
  list_->setColumns(customerColumns(kind()));
  showKind();
}

void StandardPage::showKind() {
  const bool takesDate = kind() == SeekKind::BirthDate;
  // For birth dates the box takes on the gebdat field, so that seekCompleteText can look its value
  // up in the order by_gebdat.
  text_->bind({}, takesDate ? FieldInfo(Stamm::gebdat) : FieldInfo{"seek", FieldType::Text, 68});
  text_->hint(takesDate ? "TT.MM.JJJJ" : "");
  setColours(text_, {});
  notFound_->hide();
  smsHelp_->setVisible(kind() == SeekKind::SmsNumber);
  showOrders();
}

void StandardPage::useOrderOf(SeekKind kind) {
  // A kind without a list order leaves the customers sorted as they were.
  if (const auto order = listOrderOf(kind)) stamm_.neworderset(*order);
}

void StandardPage::switchExact() {
  // Old hits are dropped before the list is shown again, so it stays empty until a new search
  // fills it.
  exactSearch_.curexakt().setRows({});
  firstName_->setEnabled(isExact());
  exactList_->setVisible(isExact());
  list_->setVisible(!isExact());
  notFound_->hide();
  setColours(text_, {});
  if (!isExact()) firstName_->setValue("");
  (isExact() && !isBlank(text_->text()) ? firstName_ : text_)->setFocus();
  seekTyped();
}

void StandardPage::seekTyped() {
  if (isExact()) return seekexakt();
  const QString text = text_->text().trimmed();
  // The kind changes before the branches below are chosen, so the same keystroke is no longer
  // treated as a name.
  if (kind() == SeekKind::Name && looksLikeOrderCode(text)) kind_->setValue(int(SeekKind::OrderNumber));
  notFound_->hide();
  bool isMiss = false;
  if (kind() == SeekKind::Name) {
    const NameMatch match = seekName(stamm_, text);
    // Anything better than None counts as found, which keeps leaveSearch from trying the text as a
    // customer number. The box is still coloured unless the match is Full.
    found_ = match != NameMatch::None;
    isMiss = match != NameMatch::Full;
  } else if (seeksWhileTyping(kind())) {
    const auto order = listOrderOf(kind());
    // A kind that has no list order can't be positioned here and counts as found.
    found_ = !order || stamm_.seekNearest(*order, text);
  }
  setColours(text_, isMiss ? missColour : QColor());
  showOrders();
}

void StandardPage::seekexakt() {
  if (!isExact() || isBlank(text_->text())) return;
  exactSearch_.start(text_->text(), firstName_->text());
  goTo(exactSearch_.curexakt()[Stamm::kd_nr]);
  showOrders();
}

void StandardPage::leaveSearch() {
  // A message takes the focus, which must not start the search again.
  if (isLeaving_) return;
  // The flag is reset on each way out, also by an exception, and is still set while confirm_ runs
  // below.
  const QScopedValueRollback leaving(isLeaving_, true);
  smsHelp_->hide();
  const QString text = text_->text().trimmed();
  if (isExact() || text.isEmpty()) return;

  bool isDecided = seekCompleteText(text);
  // The last try for a miss takes the text as a customer number typed under another kind. If 4711
  // fails as a name but is such a number, the kind switches and the hit is confirmed at once. A
  // birth date is not tried this way, nor is any text where customer cards are in use.
  if (!found_ && kind() != SeekKind::BirthDate && !usesCustomerCards() && goTo(typedNumber(text))) {
    kind_->setValue(int(SeekKind::CustomerNumber));
    useOrderOf(kind());
    found_ = isDecided = true;
  }
  notFound_->setVisible(!found_);
  // After a final miss the list returns to its first row, and the cards follow it.
  if (!found_) stamm_.first();
  showOrders();
  if (isDecided) confirm_();
}

// Sets found_ but returns something else: whether the hit is certain enough to be confirmed
// without a further step. Kinds that are not listed keep what typing has found.
bool StandardPage::seekCompleteText(const QString& text) {
  switch (kind()) {
    case SeekKind::BirthDate: found_ = seekWhole(Stamm::by_gebdat, text_->value()); return false;
    case SeekKind::CustomerNumber: found_ = goTo(typedNumber(text)); return false;
    case SeekKind::SmsNumber: found_ = smsnewseek(text); return false;
    case SeekKind::CustomerCard: found_ = seekWhole(Stamm::by_kuncard, text); return found_ && usesCustomerCards();
    case SeekKind::OrderNumber:
      order_ = findOrder(session_, text).value_or(FoundOrder());
      found_ = goTo(order_.kd_nr);
      return found_ && order_.isCertain;
    default: return false;
  }
}

/// A text that is too short counts as found, so that the list stays where it is.
bool StandardPage::smsnewseek(const QString& text) {
  constexpr int shortestNumber = 5;
  constexpr int mostHits = 10;
  const qsizetype length = cleanedMobileNumber(text).size();
  // Asks for one row more than is allowed: an eleventh hit shows that there are too many without
  // reading them all. A number with fewer than five characters after cleaning is not queried.
  const Rows<Stamm> hits = length < shortestNumber ? Rows<Stamm>() : findByMobileNumber(session_, text, mostHits + 1);
  if (!hits.empty() && hits.size() <= mostHits) {
    QString names;
    for (const auto& hit : hits) names += joinFilled({hit[Stamm::name], hit[Stamm::vorname], hit[Stamm::titel]}) + '\n';
    // With several hits the names are listed, because the list can go to just the first of them.
    if (hits.size() > 1) inform("Gefunden Kunden: \n" + names);
    return stamm_.go(hits.front().recno());
  }
  if (length > 0 && length < shortestNumber) inform("Die Eingabe ist zu ungenau", "Info");
  if (!hits.empty()) {
    inform("Es wurden mehr als 10 Übereinstimmungen gefunden\nbitte verwenden Sie einen genaueren Suchbegriff!",
           "Info");
  }
  inform("Abfrage lieferte leider kein Resultat", "Info");
  return length < shortestNumber;
}

void StandardPage::searchwithcard() {
  cardReader_->setText("einlesen...");
  // Puts the caption back on each way out, also when no card could be read.
  const auto restoreCaption = qScopeGuard([this] { cardReader_->setText("Versichertenkarte einlesen?"); });
  const std::optional<ECard> card = readECard();
  if (!card) return;
  kind_->setValue(int(SeekKind::ECard));
  // The order of the new kind has to be in place before enter seeks the key built from birth date
  // and serial number.
  applyKind();
  enter(Stamm::insuranceKey(Row<Stamm>{Stamm::gebdat.to(card->birth), Stamm::vers_nr.to(card->serial)}));
  focusList();
}

/// Unlike `newseek`, a miss leaves the list where it is.
bool StandardPage::seekWhole(Order<Stamm> order, const Value& key) {
  const qint64 before = stamm_.recno();
  if (stamm_.newseek(order, key)) return true;
  stamm_.go(before);
  return false;
}

void StandardPage::showOrders() {
  const qint64 kd_nr = stamm_[Stamm::kd_nr];
  // cardsOf_ is the customer whose orders are on the cards. The same number again means no new
  // query, so this can be called after each move or keystroke; orders of that customer changed in
  // the meantime are not reread.
  if (std::exchange(cardsOf_, kd_nr) == kd_nr) return;
  if (orderKinds_.empty()) orderKinds_ = orderKinds(session_);
  cards_->showauftrag(orderart(session_, orderKinds_, kd_nr));
}

}  // namespace customers
