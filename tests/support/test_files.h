#pragma once
// Whole-file reads and writes for test set-ups. WriteFile fails the test (a fatal assertion in
// the calling helper) when the file cannot be written in full; ReadAll answers empty bytes for
// a file that cannot be read.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline QByteArray ReadAll(const QString &FileName)
{
  QFile f(FileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString &FileName, const QByteArray &Bytes)
{
  QFile f(FileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << FileName.toStdString();
  ASSERT_EQ(f.write(Bytes), Bytes.size()) << FileName.toStdString();
}
