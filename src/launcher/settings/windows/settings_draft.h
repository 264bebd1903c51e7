#pragma once

#include "core/setting_keys.h"
#include "frame/ui.h"

namespace launcher {

/// Makes the controls of a settings window, each named after its setting, and stores what the user has changed in
/// them. A key that was not touched keeps its text, also one that its control cannot show.
class SettingsDraft {
 public:
  using Member = SettingKey::Member;

  TextBox* text(Member setting, int chars = 28);
  TextBox* secret(Member setting, int chars = 28) { return text(setting, chars)->masked(); }
  /// These two offer a file dialog.
  TextBox* folder(Member setting);
  TextBox* file(Member setting);
  /// Not below 0, and within the key's bounds where it has them. A key that may be empty and whose numbers begin above
  /// 0 shows empty as an empty box and stores an emptied box as empty.
  TextBox* number(Member setting, int digits = 4, int decimals = 0);
  CheckBox* check(Member setting, const QString& caption, const QString& on = "1", const QString& off = "0");
  /// The values of the choices are the key's texts.
  ComboBox* choice(Member setting, Choices choices);

  /// What the setting's control holds now, saved or not; the stored text when no control shows it.
  Value pending(Member setting) const;
  /// Puts a value into the setting's control as if the user had entered it, to be stored with the rest.
  void propose(Member setting, const Value& value);

  bool isChanged() const;
  void save();
  /// Only these, as when they must be stored together with a check.
  void save(std::initializer_list<Member> only);

 private:
  struct Entry {
    const SettingKey* key;
    Input* control;
    Value stored;
    std::function<QString(const Value&)> toText;

    Member member() const { return key->member; }
  };

  void saveWhere(const std::function<bool(const Entry&)>& wanted);
  template <class Control>
  Control* add(const SettingKey& key, Control* control, const Value& value,
               std::function<QString(const Value&)> toText = &Value::toText);

  std::vector<Entry> entries_;
};

}  // namespace launcher
