#pragma once

#include "devices/interfaces/rules/device_kinds.h"
#include "frame/ui.h"

namespace devices {

/// Edits the connection of one kind of device and stores it with its own "Speichern". The combined unit's panel
/// also holds the login of its consultation link.
class InterfacePanel : public QWidget {
 public:
  InterfacePanel(Session& session, const DeviceKind& kind);

  bool isChanged() const;
  /// The kind's keys, and the login where the panel has it.
  void save();

 private:
  struct Login {
    TextBox* user;
    TextBox* password;
  };

  DeviceConnection shown() const;
  void show(const DeviceConnection& connection);

  const DeviceKind& kind_;
  DeviceConnection stored_;
  ComboBox* system_;
  TextBox* program_;
  TextBox* controlPath_;
  TextBox* dataPath_;
  TextBox* direction_;
  TextBox* start_;
  CheckBox* customer_;
  CheckBox* measurement_;
  CheckBox* fitting_;
  std::optional<Login> login_;
};

}  // namespace devices
