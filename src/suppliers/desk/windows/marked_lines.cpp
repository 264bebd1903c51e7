#include "core/messages.h"
#include "frame/controls/menu.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "suppliers/desk/rules/lens_order_sheet.h"
#include "suppliers/desk/windows/desk_view.h"

namespace suppliers {
namespace {

using B = Bestell;

struct Entry {
  QString caption;
  LineMove move;
};

std::vector<Entry> entriesOf(DeskPage page) {
  const Entry toFax{" in die Fax-Bestellung aufnehmen ?", LineMove::ToFax};
  const Entry toElectronic{" in die Dfü-Bestellung aufnehmen ?", LineMove::ToElectronic};
  const Entry toStock{" als Lagerglas markieren ?", LineMove::ToStock};
  const Entry ordered{" als Bestellt markieren ?", LineMove::Ordered};
  switch (page) {
    case DeskPage::Electronic: return {toFax, toStock, ordered, {" aus der Bestellung löschen ?", LineMove::Delete}};
    case DeskPage::Fax: return {toElectronic, toStock, ordered, {" aus der Bestellung löschen ?", LineMove::Delete}};
    case DeskPage::Other: return {toElectronic, toFax, ordered, {" löschen ?", LineMove::Delete}};
    default: return {toElectronic, toFax, toStock, {" löschen ?", LineMove::Delete}};
  }
}

/// What is said afterwards, with the number of lines that were changed.
QString reportOf(LineMove move, DeskPage page, qint64 count) {
  const QString number = QString::number(count) + " ";
  switch (move) {
    case LineMove::ToFax: return number + FAXIN_LOC;
    case LineMove::ToElectronic: return number + DFUIN_LOC;
    case LineMove::Delete: return page == DeskPage::Electronic ? number + DFUFAXDEL_LOC : number;
    default: return {};
  }
}

void wpop(DeskView& view, LineMove move) {
  // Counted now, so that marks set since the list was read count too.
  const Condition acted = view.list() && B::bestell == true && B::filiale == view.filter.branch;
  if (view.filter.branch == 0 || view.session.rows<B>(acted).count() == 0) return;
  if (move == LineMove::Delete && !confirm(DELETEREC_LOC, DELETEWARN_LOC)) return;
  const qint64 count = moveMarkedLines(view.session, view.list(), view.filter.branch, move);
  view.refresh();
  const QString said = reportOf(move, view.filter.page, count);
  if (!said.isEmpty()) warn(said);
}

}  // namespace

void offerMarkedLines(DeskView& view, QWidget* button) {
  Menu menu;
  for (const Entry& entry : entriesOf(view.filter.page)) {
    menu.push_back({entry.caption, [&view, move = entry.move] { wpop(view, move); }});
  }
  popup(menu, button);
}

void printLineList(DeskView& view) {
  const bool marked = view.filter.page == DeskPage::Electronic && view.listMarkedOnly;
  const Condition scope = marked ? view.list() && B::bestell == true : view.list();
  // The shop's own list, addressed to no one.
  ReportData data{{"supplier", view.filter.supplier}, {"recipient", Value()}};
  data.set("rows", lensOrderRows(view.session.rows<B>(scope).orderBy({B::lf_nr, B::brille}).all()));
  print([&] { return reportOf(ReportKey{"LIST", "1", "DFU"}, data); }, Destination::asked("die Liste"));
  view.lines.first();
}

}  // namespace suppliers
