/*
 * Builds the four tabs that show a customer's orders, account, invoices and history. Each tab puts
 * a grid over its own in-memory cursor, and fill() replaces the cursor's rows for the customer it
 * is given. Cell lambdas work on the row handed to them, whereas activation and button handlers
 * read the cursor's current row. The classes sit in an unnamed namespace, so the factory functions
 * at the end are how other code gets a tab. Every tab keeps a reference to the session, which
 * therefore has to outlive it.
 */
#include "launcher/dashboards/windows/detail_tabs.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/customers/khistext.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/money/rechnung.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/invoice_form.h"
#include "frame/contracts/launcher.h"
#include "frame/controls/grid.h"
#include "frame/message_box.h"
#include "frame/printing/document_window.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "launcher/dashboards/rules/customer_account.h"
#include "launcher/dashboards/rules/customer_orders.h"
#include "launcher/dashboards/windows/symbols.h"

namespace launcher {
namespace {

/// A tab whose list has the fields of T.
template <class T>
class ListTab : public DetailTab {
 protected:
  explicit ListTab(const Session& session) : session_(session) {}

  // Binds the new grid to rows_, so that a subclass only has to set the cursor's rows to change
  // what is shown. The cursor is a base class member and thus already exists when a subclass
  // constructor calls this.
  Grid* grid(const QString& name, std::vector<GridColumn> columns) {
    return (new Grid(name, rows_, std::move(columns)))->setVisibleRows(2);
  }
  // Customer 0 gets a condition that never holds, so rows stored with number 0 don't turn up; 1234
  // gives kd_nr == 1234. The result is still a query, which lets InvoicesTab run it once for the
  // rows and once for the distinct types.
  Query<T> rowsOfCustomer(qint64 kd_nr) const {
    return session_.rows<T>(kd_nr == 0 ? Condition::never() : T::kd_nr == kd_nr);
  }

  const Session& session_;
  Cursor<T> rows_ = workingList<T>();
};

// The customer's orders, one grid row each, which open on the desktop when activated.
class OrdersTab : public ListTab<CurOrder> {
 public:
  explicit OrdersTab(const Session& session) : ListTab(session) {
    const auto symbol = [](const Record& row) { return kindSymbol(orderKindOf(row[CurOrder::modul])); };
    const auto text = [](const Record& row) { return row[CurOrder::text]; };
    Grid* orders = grid("grdOrder", {{.caption = "Auftragsübersicht", .value = text, .stretch = true, .icon = symbol}});
    orders->setLinesPerRow(3)->setVisibleRows(1)->setEmptyText("Keine Aufträge")->onActivated([this] {
      // The row yields the kind and number of the order, the customer comes from the last fill().
      showOnDesktop(kd_nr_, {orderKindOf(rows_[CurOrder::modul]), rows_[CurOrder::lf_nr]});
    });
    ui::fill(this, orders);
  }

  // The assignment inside the argument remembers the customer for the activation handler and
  // passes the same number on, so the list and the order that is opened belong to the same
  // customer.
  void fill(qint64 kd_nr) override { rows_.setRows(orderart(session_, kd_nr_ = kd_nr)); }

 private:
  qint64 kd_nr_ = 0;
};

// The account lines of a customer with their totals. The totals are computed from rows_ by
// lambdas, so fill() has nothing to update but the rows.
class AccountTab : public ListTab<CurKonto> {
 public:
  explicit AccountTab(const Session& session) : ListTab(session) {
    using K = CurKonto;
    const auto symbol = [](const Record& row) {
      // Account lines can carry a modul above the last order kind. They are sorted out before the
      // conversion to a kind and get an empty icon.
      return row[K::modul] > int(OrderKind::HearingAids) ? QIcon() : kindSymbol(orderKindOf(row[K::modul]));
    };
    const auto unsettled = [](const Record& row) {
      // Soll 120 against Haben 100 is shown in the alert colour. Equal amounts give an invalid
      // QColor, which stands for no special colour.
      return CellLook{row[K::soll] != row[K::haben] ? alertColour : QColor()};
    };
    Grid* lines = grid("grdcurKonto", {{.chars = 4, .icon = symbol},
                                       {.caption = "Art", .field = K::art, .chars = 24, .stretch = true},
                                       {.caption = "Rech.Nr.", .field = K::rechnum, .chars = 11},
                                       {.caption = "Soll", .field = K::soll, .chars = 10, .look = unsettled},
                                       {.caption = "Haben", .field = K::haben, .chars = 10},
                                       {.caption = "Rech.Betr.", .field = K::rechsum, .chars = 10, .blankZero = true},
                                       {.caption = "Bezahlt", .field = K::bezdat},
                                       {.caption = "Zahlart", .field = K::zahlart, .chars = 12},
                                       {.caption = "Rech.Art", .field = K::ztext, .hidden = true},
                                       {.caption = "Rech.Dat.", .field = K::datum, .hidden = true},
                                       {.caption = "durch", .field = K::bonnum, .hidden = true}});
    const auto total = [](const QString& name, std::function<Value()> sum) {
      return ui::numberInput(name, 10, 2)->showing(std::move(sum));
    };
    // One signed balance feeds two fields. Soll 300 and Haben 250 give 50, so txtOffen shows 50
    // and txtGuthaben 0; Soll 200 and Haben 250 give -50, so txtOffen shows 0 and txtGuthaben -50,
    // with its sign.
    const auto balance = [this] { return rows_.sum(K::soll) - rows_.sum(K::haben); };
    QWidget* totals =
        ui::row({ui::stretch(), "Soll", total("txtSoll", [this] { return rows_.sum(K::soll); }), "Haben",
                 total("txtHaben", [this] { return rows_.sum(K::haben); }), ui::space(16), "Offen / Guthaben",
                 total("txtOffen", [balance] { return std::max(balance(), Decimal()); }),
                 total("txtGuthaben", [balance] { return std::min(balance(), Decimal()); })});
    ui::fill(this, ui::column({ui::grow(lines), totals}, 6));
  }

  void fill(qint64 kd_nr) override { rows_.setRows(fillkonto(session_, kd_nr)); }
};

// The printed invoices and similar papers of a customer, with one tab per print type found. The
// tabs only filter rows that are already loaded; the raw type is kept as tab data, apart from its
// caption.
class InvoicesTab : public ListTab<Rechnung> {
 public:
  explicit InvoicesTab(const Session& session) : ListTab(session), types_(new QTabBar) {
    types_->setObjectName("pgfRechArt");
    types_->setExpanding(false);
    connect(types_, &QTabBar::currentChanged, this, [this] { fillrech(); });
    const auto name = [](const Record& row) { return joinFilled({row[R::name], row[R::vorname]}); };
    Grid* prints = grid("grdVie_Ubersicht", {{.caption = "Rech.Nr.", .field = R::rechnum, .chars = 16},
                                             {.caption = "Kunde/Krankenkasse", .value = name, .stretch = true},
                                             {.caption = "Rech.Dat.", .field = R::datumrech},
                                             {.caption = "Betrag", .field = R::btto},
                                             {.caption = "Storno", .field = R::storno},
                                             {.caption = "Auftr.Dat.", .field = R::datum, .hidden = true}});
    prints->onActivated([this] { rechnach(rows_[R::rechnum]); });
    ui::fill(this, ui::column({types_, ui::grow(prints)}, 2));
  }

  void fill(qint64 kd_nr) override {
    static const QMap<QString, QString> captions{
        {"BAR", "Rechnung"},   {"ERL", "Erlag"},         {"KOKU", "KV Kunde"},
        {"KOKK", "KV Kasse"},  {"LIEF", "Lieferschein"}, {"REP", "Reparatur"},
        {"RKOK", "KV Rep KK"}, {"ZS", "Zahlschein"},     {"BR", "Barrechnung"}};
    const Query<R> prints = rowsOfCustomer(kd_nr);
    rows_.setRows(prints.all());
    // Only types that this customer really has get a tab.
    const QStringList types = prints.distinct(R::printtype);
    // Removing and adding tabs changes the current index and would run fillrech() on half-built
    // tabs. The signal stays blocked until the end of the method, which calls fillrech() itself.
    const QSignalBlocker quiet(types_);
    // Has to be read before the tabs are removed, as the data goes with them.
    const QVariant chosen = types_->tabData(types_->currentIndex());
    while (types_->count() > 0) types_->removeTab(0);
    // This tab gets no data, and fillrech() takes the missing value as "no filter".
    types_->addTab(types.isEmpty() ? "Keine Ausdrucke vorhanden!" : "Alle");
    for (const QString& type : types) {
      // A type without a caption in the map is shown by its own code.
      const int tab = types_->addTab(captions.value(type, type));
      types_->setTabData(tab, type);
      // Keeps the chosen type from one customer to the next: with REP selected, the next customer
      // opens on REP if there is such a print, otherwise on the first tab.
      if (chosen == type) types_->setCurrentIndex(tab);
    }
    fillrech();
  }

 private:
  using R = Rechnung;

  /// Each branch numbers and opens only its own invoices.
  void rechnach(const QString& rechnum) const {
    // The number alone isn't enough: branch and customer must match too. A row of another branch
    // is listed but ends in the message below.
    const auto invoice =
        session_.find<R>(R::rechnum == rechnum && R::filiale == oSettings.ShopNumber && R::kd_nr == rows_[R::kd_nr]);
    if (!invoice) return waitwindow("Rechnung wurde nicht gefunden");
    if (DoForm(windows::invoiceForm(), {.kd_nr = (*invoice)[R::kd_nr], .rech_id = (*invoice)[R::rech_id]}))
      oLauncher()->lrechall = true;
  }

  void fillrech() {
    // Without any tab, or on the first one, the data is invalid and an empty condition shows all
    // rows.
    const QVariant type = types_->tabData(types_->currentIndex());
    rows_.setFilter(type.isValid() ? R::printtype == type.toString() : Condition());
  }

  QTabBar* types_;
};

// The customer's history. An entry holds only the id of its event; the text and the icon come from
// the event table, which is kept in events_.
class HistoryTab : public ListTab<Khistorie> {
 public:
  explicit HistoryTab(const Session& session) : ListTab(session) {
    const auto symbol = [this](const Record& entry) {
      static const QMap<qint64, QString> icons{
          {1, "eyeglasses"}, {document, "file-earmark-text"}, {6, "chat-dots"}, {7, "envelope"}, {8, "telephone"}};
      return icon(icons.value(eventOf(entry)[Khistext::modul]));
    };
    const auto action = [this](const Record& entry) { return eventOf(entry)[Khistext::text]; };
    const auto button = [this](const Record& entry) {
      return QString(eventOf(entry)[Khistext::modul] == document ? "PDF" : "");
    };
    ui::fill(this, grid("grdKhistorie", {{.chars = 4, .icon = symbol},
                                         {.caption = "Datum", .field = H::datum},
                                         {.caption = "Zeit", .field = H::zeit},
                                         {.caption = "Aktion", .value = action, .chars = 26, .stretch = true},
                                         {.caption = "Bemerkung", .field = H::zutext, .chars = 20, .stretch = true},
                                         {.chars = 6, .button = button, .clicked = [this] { openDocument(); }},
                                         {.caption = "User", .field = H::user, .chars = 10}}));
  }

  // The events are read before the rows are set, because the cell lambdas look them up in events_.
  // Should an id occur twice, the later row replaces the earlier one.
  void fill(qint64 kd_nr) override {
    events_.clear();
    for (const Row<Khistext>& event : session_.rows<Khistext>().all()) events_.insert(event[Khistext::hist_id], event);
    rows_.setRows(rowsOfCustomer(kd_nr).all());
  }

 private:
  using H = Khistorie;
  // The modul of events that have a file: it selects the icon and decides whether the row gets a
  // PDF button.
  static constexpr qint64 document = 5;

  // An id that isn't in the map yields a default Row instead of an error.
  Row<Khistext> eventOf(const Record& entry) const { return events_.value(entry[H::hist_id]); }

  // For document events the remark column holds the file name, which is looked up in the Pdf
  // folder. An empty name is caught first, since there would be no file to look for; both cases
  // end in the same warning.
  void openDocument() const {
    const Folder documents = programFolder().madeFolder("Pdf");
    const QString name = rows_[H::zutext].trimmed();
    if (name.isEmpty() || !documents.hasFile(name))
      return warn(QString(FILENOTEXIST_LOC) + ' ' + QDir::toNativeSeparators(documents.pathOf(name)));
    showDocument({documents, name});
  }

  QMap<QString, Row<Khistext>> events_;
};

}  // namespace

DetailTab* ordersTab(const Session& session) { return new OrdersTab(session); }
DetailTab* accountTab(const Session& session) { return new AccountTab(session); }
DetailTab* invoicesTab(const Session& session) { return new InvoicesTab(session); }
DetailTab* historyTab(const Session& session) { return new HistoryTab(session); }

}  // namespace launcher
