#pragma once

#include "reports/report_data.h"

/// What every layout can print: `branch` (the own row of `filialen`), `settings` (without the secrets), `today`,
/// `time`, `logo` (the picture reports/logo.png of the program folder, if any), and an empty `title` and `subtitle`.
ReportData standardData();
