#pragma once

#include <QDate>

#include "frame/window_name.h"

/// The windows of mailings and customer selections.
namespace windows {

struct CampaignArguments {
  enum class Campaign {
    YearlyService,
    SecondPairs,
    ContactLenses,
    Voucher,
    HearingAidsAfterWeeks,
    HearingAidsAfterThreeYears,
    HearingAidsAfterFiveYears,
    SpectaclePass,
    SecondPairOffer,
    SpectaclesAfterThirtyMonths
  };

  Campaign campaign = Campaign::YearlyService;
  QDate reference = {};
  /// For the campaigns that have a choice of their own: the first day of the chosen month, or of the two months.
  QDate month = {};
};
/// Selects the customers of a firm's campaign into the folder "yolauswertungen".
inline constexpr WindowName<CampaignArguments> kampagne{"kampagne"};

}  // namespace windows
