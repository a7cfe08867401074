#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <dialogs/aboutUnit.h>
#include <platform/findform.h>
#include <platform/markuptext.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

using AboutWindow = test::ProgramTest;

// The picture fades in over ten seconds: once the fade has begun, it is no
// more opaque than the time since the window opened allows (a tick of the
// animation's clock aside), however slowly the machine got there.
TEST_F(AboutWindow, FadesInOverTenSecondsAndIsFoundAgain) {
  TaboutForm* about = findform<TaboutForm>(mainForm);
  QElapsedTimer sinceopened;
  sinceopened.start();
  about->execute();
  EXPECT_EQ(about->windowTitle(), "About");
  EXPECT_EQ(about->pictureopacity(), 0.0);
  ASSERT_TRUE(QTest::qWaitFor([about] { return about->pictureopacity() > 0.0; }, 60000));
  const double opacity = about->pictureopacity();
  const double seconds = static_cast<double>(sinceopened.elapsed()) / 1000.0;
  EXPECT_LE(opacity, (seconds + 0.1) / 10.0) << seconds << " s";
  EXPECT_EQ(findform<TaboutForm>(mainForm), about);
  EXPECT_TRUE(abouttext().startsWith(QLatin1String("<b>")));
  EXPECT_TRUE(abouttext().contains(QLatin1String("<i>Please reference as follows:</i>")));
}

// The picture stands beside the short lines at the top, over none of the
// text's lines (it covered the ends of the citation and the link).
TEST_F(AboutWindow, ThePictureCoversNoText) {
  TaboutForm* about = findform<TaboutForm>(mainForm);
  about->execute();
  QCoreApplication::processEvents();
  const TmarkupText* text = about->findChild<TmarkupText*>();
  const QLabel* picture = nullptr;
  for (const QLabel* label : about->findChildren<QLabel*>())
    if (!label->pixmap().isNull()) picture = label;
  ASSERT_TRUE(text && picture);
  const QTextDocument* document = text->document();
  const QPoint origin = text->viewport()->mapTo(about, QPoint());
  int lines = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QPointF at = document->documentLayout()->blockBoundingRect(block).topLeft() + origin;
    for (int i = 0; i < block.layout()->lineCount(); ++i, ++lines) {
      const QRectF line = block.layout()->lineAt(i).naturalTextRect().translated(at);
      EXPECT_FALSE(line.intersects(picture->geometry())) << i << " of " << block.text().toStdString();
    }
  }
  EXPECT_GE(lines, 10);
}

}  // namespace
}  // namespace vemra
