#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

/// Makes a ZIP file in memory, its entries deflated, and answers its bytes. Names use "/" between folders and are
/// stored as UTF-8.
class ZipWriter {
 public:
  void add(const QString& name, const QByteArray& content);
  QByteArray bytes() const;

 private:
  struct Entry {
    QByteArray name;
    QByteArray packed;
    quint32 checkSum = 0;
    quint32 size = 0;
    quint32 offset = 0;
  };

  std::vector<Entry> entries_;
  QByteArray body_;
};
