#pragma once

#include <QString>

/// Asks for one existing file of a kind, starting in a stored folder. Answers its path; empty when cancelled.
QString getmesurefile(const QString& folder, const QString& description, const QString& mask);
