/*
 * Builds trees of insurers to choose from out of the `Kadress` rows. `groupsOf` splits rows by a
 * key; `treeOf` repeats this level by level for `utilitypop`, while `insurersByKind` makes one
 * level of kinds with their regions below. A group's node carries the insurer of its first row, so
 * the order of the query decides which insurer it stands for.
 */
#include "customers/record/rules/insurer_tree.h"

#include <span>

#include "core/text.h"

namespace customers {
namespace {

using Key = std::function<QString(const Row<Kadress>&)>;

Key textOf(const FieldOf<QString>& field) {
  return [field](const Record& row) { return row[field].trimmed(); };
}

Insurer insurerOf(const Row<Kadress>& row) {
  const QString kasse = row[Kadress::kasse].trimmed();
  // An insurer with a blank `kasse` goes by its `bezintern`.
  return {kasse.isEmpty() ? row[Kadress::bezintern].trimmed() : kasse, row[Kadress::kassnum].trimmed()};
}

/// The rows of each key that is not blank, in the order in which the keys first occur.
std::vector<Rows<Kadress>> groupsOf(const Rows<Kadress>& rows, const Key& key) {
  std::vector<Rows<Kadress>> groups;
  std::map<QString, size_t> positions;
  for (const Row<Kadress>& row : rows) {
    const QString text = key(row);
    if (text.isEmpty()) continue;
    // `groups.size()` is the place the new group will take; for a known key `emplace` returns the
    // old place. Rows with the keys B, A, blank, B give the groups {1, 4} and {2}.
    const auto [position, isNew] = positions.emplace(text, groups.size());
    if (isNew) groups.emplace_back();
    groups[position->second].push_back(row);
  }
  return groups;
}

// Each call groups by the first level and hands the rest down. Lower levels are sorted by caption;
// the top one keeps the order of the rows.
InsurerTree treeOf(const Rows<Kadress>& rows, std::span<const Key> levels) {
  if (levels.empty()) return {};
  InsurerTree tree;
  for (const Rows<Kadress>& group : groupsOf(rows, levels.front())) {
    InsurerTree entries = treeOf(group, levels.subspan(1));
    std::ranges::stable_sort(entries, {}, [](const InsurerNode& node) { return folded(node.caption); });
    tree.push_back({levels.front()(group.front()), insurerOf(group.front()), std::move(entries)});
  }
  return tree;
}

InsurerTree regionsOf(const Session& session, const QString& kind) {
  InsurerTree regions;
  for (const auto& row : insurers(session, Kadress::kassenart.is(kind)).orderBy({Kadress::zeignummer}).all()) {
    const InsurerNode region{row[Kadress::land].trimmed(), insurerOf(row)};
    const auto isSame = [&](const InsurerNode& other) {
      return other.caption == region.caption && other.insurer == region.insurer;
    };
    if (std::ranges::none_of(regions, isSame)) regions.push_back(region);
  }
  // A single region offers no choice. Blank ones count here and go afterwards, so "Tirol" and a
  // blank leave "Tirol" alone.
  if (regions.size() < 2) return {};
  std::erase_if(regions, [](const InsurerNode& region) { return region.caption.isEmpty(); });
  return regions;
}

}  // namespace

InsurerTree insurersByKind(const Session& session, const FieldOf<QString>& groupedBy) {
  InsurerTree tree;
  const Rows<Kadress> rows = insurers(session).orderBy({Kadress::kr_nr, Kadress::zeignummer}).all();
  for (const Rows<Kadress>& group : groupsOf(rows, textOf(groupedBy))) {
    const QString kind = group.front()[Kadress::kassenart].trimmed();
    // The caption is the kind of the group's first row, whichever field formed the group.
    if (!kind.isEmpty()) tree.push_back({kind, insurerOf(group.front()), regionsOf(session, kind)});
  }
  // An insurer stored without a kind is offered under its own name: a shop that typed only its insurer has one.
  for (const Row<Kadress>& row : rows) {
    if (!row[Kadress::kassenart].trimmed().isEmpty()) continue;
    const Insurer insurer = insurerOf(row);
    const auto isSame = [&](const InsurerNode& node) { return node.insurer == insurer; };
    if (!insurer.kasse.isEmpty() && std::ranges::none_of(tree, isSame)) tree.push_back({insurer.kasse, insurer, {}});
  }
  return tree;
}

InsurerTree utilitypop(const Session& session, const FieldInfo& order) {
  const Key initials = [](const Row<Kadress>& row) {
    // With the code "AO" four characters count, otherwise one: "Abc Nord" gives "ABC" or "A". The
    // last trim removes a blank that the cut leaves at the end.
    return row[Kadress::kassenart].trimmed().left(row[Kadress::artcode].trimmed() == "AO" ? 4 : 1).toUpper().trimmed();
  };
  const Key office = [](const Row<Kadress>& row) { return joinFilled({row[Kadress::name], row[Kadress::kassnum]}); };
  const Key insurer = [](const Row<Kadress>& row) { return insurerOf(row).kasse; };
  const Key levels[] = {textOf(Kadress::artcode), initials, textOf(Kadress::kassenart), insurer, office};
  return treeOf(insurers(session).orderBy({order}).all(), levels);
}

}  // namespace customers
