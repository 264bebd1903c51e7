#include "frame/dialogs/insurer_menu.h"

#include "core/text.h"
#include "data/tables/insurers/kadress.h"

namespace {

using Insurers = Rows<Kadress>;
using Level = std::function<QString(const Row<Kadress>&)>;

MenuEntry choiceOf(const QString& caption, const Row<Kadress>& row, const KassePop& chosen) {
  const QString name = (isBlank(row[Kadress::kasse]) ? row[Kadress::bezintern] : row[Kadress::kasse]).trimmed();
  return {caption, [chosen, name, number = row[Kadress::kassnum].trimmed()] { chosen(name, number); }};
}

/// One entry for each caption of the first level, with the further levels below it. An entry that has nothing below
/// it stands for its first row.
Menu cascade(const Insurers& rows, const QList<Level>& levels, const KassePop& chosen) {
  if (levels.isEmpty()) return {};
  std::map<std::pair<QString, QString>, Insurers> groups;
  for (const auto& row : rows) {
    const QString caption = levels.front()(row).trimmed();
    if (!caption.isEmpty()) groups[{folded(caption), caption}].push_back(row);
  }
  Menu menu;
  for (const auto& [key, members] : groups) {
    Menu below = cascade(members, levels.mid(1), chosen);
    menu.push_back(below.empty() ? choiceOf(key.second, members.front(), chosen)
                                 : submenu(key.second, std::move(below)));
  }
  return menu;
}

}  // namespace

Menu utilitypop(const Session& session, const QString& artcode, const KassePop& chosen) {
  // The kinds of this code all begin alike, so one letter would not tell them apart.
  const int letters = sameText(artcode, u"AO") ? 4 : 1;
  return cascade(session.rows<Kadress>(Kadress::artcode.is(artcode)).all(),
                 {[letters](const Row<Kadress>& row) { return row[Kadress::kassenart].left(letters).toUpper(); },
                  [](const Row<Kadress>& row) { return row[Kadress::kassenart]; },
                  [](const Row<Kadress>& row) { return row[Kadress::kasse]; },
                  [](const Row<Kadress>& row) {
                    return joinFilled({row[Kadress::name], row[Kadress::kassnum]});
                  }},
                 chosen);
}
