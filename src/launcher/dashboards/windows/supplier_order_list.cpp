/*
 * Shows the pending supplier orders as a single list without day views. The kind of goods and the
 * way of ordering are numbers in each line, which two lookup tables turn into a picture and a
 * tooltip. The columns are set once in the constructor, while the rows come from the rules at each
 * refresh. The customer behind a row is looked up when the row is opened or its menu is called.
 */
#include "frame/message_box.h"
#include "launcher/dashboards/rules/supplier_orders.h"
#include "launcher/dashboards/windows/symbols.h"
#include "launcher/dashboards/windows/work_list.h"

namespace launcher {
namespace {

using Line = Curbestsicht;

// A default one has two empty strings; both lookups return that for a number they do not know.
struct Symbol {
  QString icon, meaning;
};

// The order of the entries is the numbering of besttype, so a new kind can only be added at the
// end.
Symbol goodsOf(const Record& line) {
  static const QList<Symbol> goods{{"spectacle-lens", "Brillengläser"},
                                   {"eyeglasses", "Fassung"},
                                   {"sunglasses", "Sonnenbrille"},
                                   {"bag", "Handelsware"},
                                   {"gem", "Schmuck"},
                                   {"watch", "Uhr"},
                                   {"eye", "Kontaktlinsen"},
                                   {"droplet", "Pflegemittel"},
                                   {"ear", "Hörgerät"},
                                   {"earbuds", "Otoplastik"}};
  // besttype counts from 1 and the list from 0: type 3 takes entry 2, the sunglasses. Type 0
  // becomes -1, which is out of range and gives an empty symbol.
  return goods.value(line[Line::besttype] - 1);
}

Symbol channelOf(const Record& line) {
  // A map, because the numbers have a gap: 7 to 9 have no entry, while 6 and 10 share the same
  // symbol.
  static const QMap<qint64, Symbol> channels{{1, {"cloud-upload", "Elektronisch"}},
                                             {2, {"printer", "Fax"}},
                                             {3, {"envelope-at", "E-Mail"}},
                                             {4, {"telephone", "Telefon"}},
                                             {5, {"box-seam", "Lagerglas"}},
                                             {6, {"mailbox", "Post"}},
                                             {10, {"mailbox", "Post"}}};
  return channels.value(line[Line::bestart]);
}

/// "Bestellübersicht": what the branch still expects from its suppliers.
class SupplierOrderList : public WorkList {
 public:
  explicit SupplierOrderList(Context& context) : WorkList(context) {
    arrange("pageBestell", {"truck", "lblBestell"});
    Column kind = menuColumn(
        "Art", [](const Record& line) { return icon(goodsOf(line).icon); },
        [](const Record& line) { return goodsOf(line).meaning; });
    // The picture column has no field of its own, and sort() would fall back on that field if
    // there were no keys here. Lines of one type are ordered by kommision.
    kind.grid.sortKeys = {Line::besttype, Line::kommision};
    kind.sorting = Sorting::LeftAscending;
    const auto text = [](const Record& line) { return line[Line::besttext].trimmed(); };
    // Yields a date or a text, so the return type is spelled out as the Value that can hold
    // either.
    const auto sent = [](const Record& line) -> Value {
      return line[Line::bestdat].isValid() ? line.value(Line::bestdat) : "noch offen";
    };
    // Tests the same condition as the text above, so "noch offen" is the text that appears in the
    // alert colour.
    const auto look = [](const Record& line) {
      return CellLook{line[Line::bestdat].isValid() ? QColor() : alertColour};
    };
    setList("grdBestell", tableOf<Line>(), {Line::kommision},
            {kind,
             {{.caption = "Kommision", .field = Line::kommision, .chars = 24, .stretch = true, .toolTip = text},
              Sorting::LeftAscending},
             {{.caption = "Lieferant", .field = Line::lie, .chars = 20, .stretch = true, .toolTip = text},
              Sorting::LeftAscending},
             {{.caption = "Best. Dat.", .value = sent, .chars = 14, .toolTip = text, .look = look}},
             {{.caption = "wie",
               .chars = 7,
               .alignment = Qt::AlignHCenter,
               .icon = [](const Record& line) { return icon(channelOf(line).icon); },
               .toolTip = [](const Record& line) { return channelOf(line).meaning; }}}},
            "Keine ausstehenden Bestellungen");
  }

 private:
  QString heading() const override { return "Bestellübersicht"; }
  std::vector<Record> read() override { return asRecords(pendingSupplierOrders(session())); }
  QString summarize(const std::vector<Record>& lines) override {
    return counted(lines.size(), "ausstehende Bestellung", "ausstehende Bestellungen");
  }
  // Replaces the base class's reading of kd_nr from the row by a lookup through the session, which
  // runs again at each call.
  qint64 customer() const override { return getkd_nr_from_bestsicht(session(), rows().record()); }
  // Reached from the row menu when the number is 0 or no customer has it, so the message can also
  // name 0.
  void reportUnknownCustomer() override {
    inform(QString("Kundennumer %1 konnte nicht gefunden werden!").arg(customer()), "Info");
  }
};

}  // namespace

StartPage* supplierOrderList(Context& context) { return new SupplierOrderList(context); }

}  // namespace launcher
