#pragma once

#include <QDate>

#include "data/tables/messaging/campaign.h"
#include "frame/window_name.h"

/// The windows of mailings and customer selections.
namespace windows {

struct CampaignArguments {
  using Campaign = ::Campaign;

  Campaign campaign = Campaign::YearlyService;
  QDate reference = {};
  /// For the campaigns that have a choice of their own: the first day of the chosen month, or of the two months.
  QDate month = {};
};
/// Selects the customers of a firm's campaign into the folder "yolauswertungen".
inline constexpr WindowName<CampaignArguments> kampagne{"kampagne"};

}  // namespace windows
