#pragma once

#include <QByteArray>
#include <QtEndian>

#include "core/error.h"

// Numbers within the bytes of binary files, low byte first.

/// The number at an offset. Bytes that end before it are an Error.
template <class T>
T numberAt(QByteArrayView bytes, qint64 offset) {
  if (offset < 0 || offset + qint64(sizeof(T)) > bytes.size()) throw Error("Die Datei ist unvollständig.");
  return qFromLittleEndian<T>(bytes.data() + offset);
}

/// The bytes of several numbers, each written as a T.
template <class T, class... Number>
QByteArray packed(Number... numbers) {
  QByteArray bytes(sizeof(T) * sizeof...(numbers), '\0');
  char* next = bytes.data();
  ((qToLittleEndian<T>(T(numbers), next), next += sizeof(T)), ...);
  return bytes;
}

template <class T>
void putNumber(QByteArray& bytes, qint64 offset, std::type_identity_t<T> number) {
  bytes.replace(offset, sizeof(T), packed<T>(number));
}

/// How many blocks it takes to hold `size` bytes.
constexpr qint64 blocksFor(qint64 size, qint64 blockSize) { return (size + blockSize - 1) / blockSize; }

inline QByteArray filledToBlocks(const QByteArray& bytes, qint64 blockSize, char filler = '\0') {
  return bytes.leftJustified(blocksFor(bytes.size(), blockSize) * blockSize, filler);
}
