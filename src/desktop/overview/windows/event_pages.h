#pragma once

#include "desktop/overview/rules/events.h"
#include "desktop/shell/windows/desktop.h"
#include "optics/refraction/rules/refraction_records.h"

namespace desktop {

/// The pages below ZORKIN's overview, one for each kind of event. That of a refraction shows the entry and takes
/// changes, which are stored when the entry is left.
class EventPages : public QWidget {
 public:
  explicit EventPages(Desktop& desk);

  /// Nothing stands for the placeholder of an empty list.
  void follow(const std::optional<HistoryEvent>& event);

 private:
  void store();

  optics::RefractionRecords records_;
  Pages* pages_;
};

}  // namespace desktop
