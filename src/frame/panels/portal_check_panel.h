#pragma once

#include "frame/controls/grid.h"
#include "frame/ui.h"

/// Shown before a contact-lens portal order is sent: the lines that cannot be ordered over the portal beside those
/// that can. The host fills both lists and carries out each choice.
class PortalCheckPanel : public QWidget {
 public:
  struct Host {
    /// Sends the portal order of the lines that can be ordered.
    std::function<void()> orderfinish;
    /// Takes the lens lines back into the ordinary order.
    std::function<void()> setbackfororder;
    /// Fills both lists again and shows the panel.
    std::function<void()> showbeforeorder;
  };

  explicit PortalCheckPanel(Host host);

  /// The lines that can be ordered over the portal.
  Grid* complete() const { return complete_; }
  void hideme() { hide(); }

 private:
  Host host_;
  Grid* faulty_;
  Grid* complete_;
};
