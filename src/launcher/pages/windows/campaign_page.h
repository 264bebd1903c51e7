#pragma once

#include "data/session.h"
#include "frame/contracts/marketing.h"
#include "frame/ui.h"

namespace launcher {

/// "CRM": the customer selections of some firms' campaigns, around a reference date.
class CampaignPage : public QWidget {
 public:
  explicit CampaignPage(const Session& session);

  void startToday();

 private:
  using Campaign = windows::CampaignArguments::Campaign;

  /// The month that a campaign looks at; by default it lies so many months before the reference date.
  struct MonthChoice {
    ComboBox* month;
    ComboBox* year;
    int monthsBack;
    int yearsOffered;
  };

  Button* campaign(const QString& name, const QString& caption, Campaign which, std::function<QDate()> month = {});
  std::vector<ui::Item> monthlyCampaign(int number, const QString& caption, Campaign which, int monthsBack,
                                        int yearsOffered);
  QDate reference() const { return date_->value().toDate(); }
  void followDate();
  void listReplacements();

  const Session& session_;
  TextBox* date_;
  std::vector<MonthChoice> choices_;
};

}  // namespace launcher
