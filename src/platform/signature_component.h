#pragma once

#include <QStringList>

/// The card readers that the signature-card component sees. The component is the program "yolrksv"; it gets the
/// setting CardPin through its environment. A Refusal tells when it is not installed or fails.
QStringList GetCardReaders();
