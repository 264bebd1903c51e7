#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/contactlenses/prtkontrl.h"

class RatingBar;

namespace contactlenses {

/// The five findings of each eye with their texts, selection lists and grades, and the reasoning.
class FindingsPanel : public QWidget {
 public:
  FindingsPanel(Session& session, const Cursor<Prtkontrl>& control, RatingBar& ratings);

 private:
  const Cursor<Prtkontrl> control_;
};

}  // namespace contactlenses
