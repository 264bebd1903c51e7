/*
 * Turns a code into one goods group. An empty code leads straight to the full list, a code with
 * exactly one match is answered without a window, and anything else opens a touch dialog. That
 * dialog answers a record number, or 0 to go on to the full list. Cancelling either window answers
 * nothing.
 */
#include "money/register/windows/goods_group_picker.h"

#include "frame/dialogs/pick_list.h"
#include "frame/form.h"
#include "money/register/windows/touch.h"

namespace money {
namespace {

using W = Wgruppen;

/// Opened with a code; answers the record number of the group, or 0 for the arrow.
constexpr WindowName<QString, qint64> prozwahl{"prozwahl"};

/// Four codes stand for display groups, any other for the short names that begin with it.
Rows<W> groupsOf(const Session& session, const QString& code) {
  // Matches beyond these limits get no button and are reached through the arrow. Both limits are
  // above 1, so cutting the list never makes several matches look like a single one.
  constexpr size_t mostOfDisplayGroup = 16, mostOfShortName = 5;
  const bool byDisplayGroup = QStringList{"NL", "KK", "OZ", "SO"}.contains(code.left(2));
  // Display groups are compared by one letter, ignoring case: "NL" finds those that begin with N,
  // but "OZ" those with Z. Short names must match the whole code, case included.
  const QString letter = code.startsWith("OZ") ? "Z" : code.left(1);
  Rows<W> groups = session.rows<W>().all();
  std::erase_if(groups, [&](const Row<W>& group) {
    return byDisplayGroup ? !group[W::zeiggruppe].startsWith(letter, Qt::CaseInsensitive)
                          : !group[W::kurznam].startsWith(code);
  });
  // The minimum matters, as resize would otherwise fill a shorter list up with empty rows.
  groups.resize(std::min(groups.size(), byDisplayGroup ? mostOfDisplayGroup : mostOfShortName));
  return groups;
}

class GoodsGroupPicker : public Dialog<qint64> {
 public:
  explicit GoodsGroupPicker(const QString& code) : Dialog({.name = "wProzWahl", .caption = "Auswahl"}) {
    std::vector<QWidget*> buttons;
    // Without a match there are no buttons here, and only the arrow leads on.
    for (const auto& group : groupsOf(session(), code)) {
      buttons.push_back(touchButton(QString("cmdButton%1").arg(buttons.size() + 1), group[W::gruppe].trimmed(),
                                    [this, group] { finish(group.recno()); }));
      buttons.back()->setMinimumWidth(180);
    }
    auto* others =
        touchButton("cmdToolOpen", "", [this] { finish(0); })->withIcon("arrow-right")->tip("alle Warengruppen");
    others->setMinimumWidth(64);
    setContent(ui::column({buttonGrid(2, buttons), ui::row({ui::stretch(), others})}));
    setbuttons({{Cmd::Back, "abbrechen"}});
  }
};

std::optional<Row<W>> chooseFromAll(const Session& session) {
  // Groups without a display group are the program's own.
  const auto groups = workingList<W>(session.rows<W>(W::zeiggruppe.isFilled()).orderBy({W::gruppe}).all());
  // The choice is read from the list's current row, which counts only if the pop-up was confirmed.
  const bool chosen = popupedit(groups,
                                {{.caption = "Warengruppe", .field = W::gruppe, .chars = 24},
                                 {.caption = "Kurz", .field = W::kurznam, .chars = 6},
                                 {.caption = "Art", .field = W::zeiggruppe, .chars = 18}},
                                {.title = "Warengruppe"});
  return chosen ? std::optional(groups.row()) : std::nullopt;
}

}  // namespace

std::optional<Row<W>> chooseGoodsGroup(const Session& session, const QString& code) {
  if (code.isEmpty()) return chooseFromAll(session);
  if (const Rows<W> groups = groupsOf(session, code); groups.size() == 1) return groups.front();
  const auto recno = DoFormRetVal(prozwahl, code);
  if (!recno) return {};
  return *recno == 0 ? chooseFromAll(session) : session.findRecno<W>(*recno);
}

REGISTER_WINDOW(GoodsGroupPicker, prozwahl, [] { return QString("SO"); });

}  // namespace money
