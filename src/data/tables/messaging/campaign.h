#pragma once

/// The firms' marketing campaigns, as the CRM page asks for them and the mailing rules select them: one list, so that
/// a campaign added here is known to both.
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
