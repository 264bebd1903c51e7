#pragma once

#include <QString>
#include <map>

#include "core/folder.h"

// Layouts are the HTML files below the folder `reports` of the program folder.

/// The file of a layout by its stored name: a Windows path in any letter case and with any extension or none, such as
/// "reports\arbblatt\SEHPROFIL.FRX" or just "sehprofil". When no file lies at that very place, it is the layout of that
/// name whose folders agree best below the templates' folder. A layout of the shop's own, such as a mail-merge letter,
/// is named by its full path. None when there is none.
std::optional<Folder::Entry> findLayout(const QString& name);
/// The same, but a Refusal when there is none.
Folder::Entry requireLayout(const QString& name);
inline bool layoutExists(const QString& name) { return findLayout(name).has_value(); }

QString readLayout(const Folder::Entry& file);

/// Texts for `{{>name}}` tags that come from the program rather than from `reports/shared`.
using Partials = std::map<QString, QString>;
/// The text without its comments and with every `{{>name}}` replaced; a missing partial is an Error.
QString withPartials(const QString& text, const Partials& own = {});
