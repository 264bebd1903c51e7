#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/contactlenses/prtkontrl.h"

class RatingBar;

namespace contactlenses {

/// The captions of the control window, or the longer ones of the protocol window.
enum class FindingCaptions { Control, Protocol };

/// The five findings of each eye with their texts, selection lists and grades, and the reasoning.
class FindingsPanel : public QWidget {
 public:
  FindingsPanel(Session& session, const Cursor<Prtkontrl>& control, RatingBar& ratings,
                FindingCaptions captions = FindingCaptions::Control);

 private:
  const Cursor<Prtkontrl> control_;
};

}  // namespace contactlenses
