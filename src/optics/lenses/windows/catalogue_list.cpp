#include "optics/lenses/windows/catalogue_list.h"

namespace optics {

ComboBox* catalogueList(const AnyCursor& line, const FieldInfo& field, std::function<Choices()> entries,
                        std::function<void(const Choice*)> taken) {
  ComboBox* list = ui::combo(line, field, {})->typable()->fetching(entries);
  const auto chosen = std::make_shared<std::optional<Choice>>();
  list->onFocus([list, entries] { list->setChoices(entries()); });
  // Once the value is stored the list stands on the first entry of that text, so the choice is noted before.
  list->validate([list, chosen](const Value& value) {
    const Choices& choices = list->choices();
    auto entry = choices.begin() + std::clamp<qsizetype>(list->currentIndex(), 0, std::ssize(choices));
    if (entry == choices.end() || entry->value != value) entry = std::ranges::find(choices, value, &Choice::value);
    *chosen = entry == choices.end() ? std::nullopt : std::optional(*entry);
    return value;
  });
  return list->onChange([chosen, taken] { taken(*chosen ? &**chosen : nullptr); });
}

QString sideName(const QString& prefix, Side side, const QString& rest) { return prefix + sideLetter(side) + rest; }

}  // namespace optics
