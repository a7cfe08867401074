#pragma once
// Files for the tests of the data files and file commands: a temporary folder
// per test, and whole files as bytes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vemra::test {

inline QByteArray readbytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

inline void writebytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// A temporary folder that lives as long as the object.
class Tfolder {
 public:
  QString dir() const { return dir_.path(); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  // Writes a file into the folder and returns its path.
  QString file(const QString& name, const QByteArray& bytes) const {
    writebytes(path(name), bytes);
    return path(name);
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace vemra::test
