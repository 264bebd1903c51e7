#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/customers/crmrequest.h"

namespace customers {

/// The list of a customer's vision profiles, from which they are made, opened, printed and deleted.
class VisionProfiles : public QWidget {
 public:
  VisionProfiles(Session& session, qint64 kd_nr, qint64 lf_nr);

 private:
  void open(qint64 requestnr);
  void remove();
  void print();

  Session& session_;
  qint64 kd_nr_;
  qint64 lf_nr_;
  Cursor<Crmrequest> profiles_;
};

}  // namespace customers
