#pragma once

/// The workstation's branch, for the keys and defaults of tables, whose headers do not include the settings.
int currentBranch();
