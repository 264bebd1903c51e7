/*
 * Builds input controls for single settings and writes back what was changed in them. Each control
 * goes through add, which presets it and records an entry with the key, the control, the value
 * last stored and the way back to the key's text. The other methods work on these entries: a
 * change is a difference between the control's value and the entry's stored value. Controls are
 * held as plain pointers, so they must outlive the calls made on the draft.
 */
#include "launcher/settings/windows/settings_draft.h"

#include <QDir>

#include "core/numbers.h"
#include "core/paths.h"
#include "core/text.h"

namespace launcher {
namespace {

/// The key, read again: another workstation may have changed it.
const SettingKey& freshKey(SettingKey::Member setting) {
  // Each member passed in must be listed in settingKeys(), as the result of the search is
  // dereferenced at once. The callers read key.text() afterwards, so the refresh has to come
  // first.
  const SettingKey& key = *std::ranges::find(settingKeys(), setting, &SettingKey::member);
  key.assign(iniFile(key.file).value(key.section, key.name));
  return key;
}

}  // namespace

template <class Control>
Control* SettingsDraft::add(const SettingKey& key, Control* control, const Value& value,
                            std::function<QString(const Value&)> toText) {
  control->withValue(value);
  // The key is kept by address and must live as long as the draft. The preset value becomes the
  // base of later comparisons.
  entries_.push_back({&key, control, value, std::move(toText)});
  return control;
}

TextBox* SettingsDraft::text(Member setting, int chars) {
  const SettingKey& key = freshKey(setting);
  return add(key, ui::textInput("txt" + key.name)->chars(chars), key.text());
}

TextBox* SettingsDraft::folder(Member setting) {
  TextBox* box = text(setting)->wide();
  return box->withPicker("Ordner wählen", [box] {
    const QString chosen = chooseFolder("Ordner wählen", resolveFolder(box->text()));
    // A trailing slash is cleaned off before one is added: on Windows D:/shop/pics/ becomes
    // D:\shop\pics\. An empty answer leaves the box as it was.
    if (!chosen.isEmpty()) box->enter(QDir::toNativeSeparators(QDir::cleanPath(chosen) + '/'));
  });
}

TextBox* SettingsDraft::file(Member setting) {
  TextBox* box = text(setting)->wide();
  return box->withPicker("Datei wählen", [box] {
    const QString chosen = chooseFile("Datei wählen", {}, resolvePath(box->text()));
    if (!chosen.isEmpty()) box->enter(QDir::toNativeSeparators(chosen));
  });
}

TextBox* SettingsDraft::number(Member setting, int digits, int decimals) {
  const SettingKey& key = freshKey(setting);
  const std::optional<SettingKey::Bounds> bounds = key.bounds;
  // A key whose numbers begin above 0 may be empty, and its empty box stands for that, never for a 0.
  const bool emptyIsZero = bounds && !bounds->required && bounds->low > 0;
  TextBox* box = ui::numberInput("txt" + key.name, digits, decimals);
  box->validate([box, bounds, emptyIsZero](const Value& typed) {
    const Decimal number = typed.toDecimal();
    // Must come before the bounds, or an empty box would be measured against a lower bound above
    // 0. With optional bounds of 5 to 60, an empty box passes and a 3 is refused with the hint
    // that the field may stay empty.
    if (emptyIsZero && isBlank(box->text())) return typed;
    if (bounds && (number < bounds->low || number > bounds->high)) {
      const auto shown = [](Decimal bound) { return formatNumber(bound, bound == bound.truncated() ? 0 : 2); };
      throw Refusal(QString("Bitte eine Zahl von %1 bis %2 eingeben%3.")
                        .arg(shown(bounds->low), shown(bounds->high), emptyIsZero ? " oder das Feld leer lassen" : ""));
    }
    // Applies to keys without bounds too, and to a range that would itself begin below 0.
    if (number < 0) throw Refusal("Bitte keine negative Zahl eingeben.");
    return typed;
  });
  if (emptyIsZero) box->blankZero();
  const Decimal stored = leadingNumber(key.text());
  return add(key, box, decimals > 0 ? Value(stored) : Value(stored.toInt()), [emptyIsZero](const Value& value) {
    return emptyIsZero && value.toDecimal() == 0 ? QString() : value.toDecimal().toString();
  });
}

CheckBox* SettingsDraft::check(Member setting, const QString& caption, const QString& on, const QString& off) {
  const SettingKey& key = freshKey(setting);
  // Any text other than `on` shows as unticked. Ticking the box and unticking it again restores
  // the stored value, so nothing is written then and an unusual text survives.
  return add(key, ui::checkInput("chk" + key.name, caption), sameText(key.text(), on),
             [on, off](const Value& ticked) { return ticked.toBool() ? on : off; });
}

ComboBox* SettingsDraft::choice(Member setting, Choices choices) {
  const SettingKey& key = freshKey(setting);
  return add(key, ui::comboInput("combo" + key.name, std::move(choices)), key.text());
}

Value SettingsDraft::pending(Member setting) const {
  const auto entry = std::ranges::find(entries_, setting, &Entry::member);
  // Without a control the key is read from its file again on each call.
  return entry != entries_.end() ? entry->control->value() : Value(freshKey(setting).text());
}

void SettingsDraft::propose(Member setting, const Value& value) {
  const auto entry = std::ranges::find(entries_, setting, &Entry::member);
  // A setting without a control in this draft is passed over silently.
  if (entry != entries_.end()) entry->control->setValue(value);
}

bool SettingsDraft::isChanged() const {
  return std::ranges::any_of(entries_, [](const Entry& entry) { return entry.control->value() != entry.stored; });
}

void SettingsDraft::save() {
  saveWhere([](const Entry&) { return true; });
}

void SettingsDraft::save(std::initializer_list<Member> only) {
  // Changed entries outside the list stay pending: isChanged still reports them and a later save()
  // takes them.
  saveWhere([&](const Entry& entry) { return std::ranges::find(only, entry.member()) != only.end(); });
}

void SettingsDraft::saveWhere(const std::function<bool(const Entry&)>& wanted) {
  for (Entry& entry : entries_) {
    const Value value = entry.control->value();
    if (value == entry.stored || !wanted(entry)) continue;
    entry.key->store(entry.toText(value));
    // Set only once the key is stored. If store throws, this entry still counts as changed, while
    // those before it are already saved.
    entry.stored = value;
  }
}

}  // namespace launcher
