#pragma once

#include <QString>

/// The bytes of a compound file, the container of older office documents, that holds one named stream.
QByteArray compoundFile(const QString& streamName, const QByteArray& content);
