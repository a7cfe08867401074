/*
 * Sends a print job to a PDF file and checks that the painting callback ran and a PDF was written.
 */
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <platform/print.h>

namespace vemra {
namespace {

TEST(PrintService, TestsPrintToAPdfFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  setprinttopdf(path);
  bool painted = false;
  EXPECT_TRUE(printjob([&](QPainter& painter, QPrinter&) {
    painter.drawText(100, 100, QStringLiteral("VEMRA"));
    painted = true;
  }));
  EXPECT_TRUE(painted);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF"));
  // The temporary folder is deleted with dir, so later jobs get a path outside it.
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));
}

}  // namespace
}  // namespace vemra
