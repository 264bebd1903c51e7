#pragma once

#include <QStringList>

#include "core/folder.h"

/// The dBase files of a folder that have this field, named like "LENS_LIST_DBF". Unreadable files are passed over.
QStringList findFieldInTables(const QString& field, const Folder& tables);
/// The shop's own tables that have it.
QStringList declaredTablesWith(const QString& field);
