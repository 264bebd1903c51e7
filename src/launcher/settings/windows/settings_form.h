#pragma once

#include "frame/form.h"
#include "launcher/settings/windows/settings_draft.h"

namespace launcher {

/// A modal window whose settings are stored by "speichern" and dropped by "abbrechen".
class SettingsForm : public Form {
 protected:
  explicit SettingsForm(Setup setup) : Form((setup.modal = true, setup)) {
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"},
                {Cmd::Back, "abbrechen", "Änderungen verwerfen und zurück"}});
  }

  bool DataChanged() override { return Form::DataChanged() || settings_.isChanged(); }
  bool Save() override {
    Form::Save();
    settings_.save();
    return true;
  }

  SettingsDraft settings_;
};

}  // namespace launcher
