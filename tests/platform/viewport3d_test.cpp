/*
 * Renders a small 3D scene with one cube and checks the three ways it leaves the view: as a saved
 * file, as a clipboard image and as signals for input events. Saving asks for a file name, so the
 * tests queue the answers in a dialog scope first and read the error messages from the same scope
 * afterwards. The pictures are checked by size and by the colour of the middle pixel.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <platform/viewport3d.h>

#include "../support/filesizelimit.h"
#include "../support/scripteddialogs.h"

namespace vemra {
namespace {

// A red cube filling the middle of a 120 x 90 view.
struct Tview {
  Tviewport3d view;
  Tview() {
    // The view is never shown; the size set here is the size of the picture, so pixel (60, 45) is
    // its middle and lies on the cube.
    view.resize(120, 90);
    view.scene.camera.position = {0, 0, -3};
    view.scene.add(Tshape3d::cube, colormaterial(0xFFFF0000u));
  }
};

TEST(Viewport3d, SavesThePictureInTheFormatOfTheExtension) {
  Tview t;
  QTemporaryDir dir;
  test::TdialogScope scope;
  // The upper-case extension must work like the lower-case ones, and the dialog keeps its JPG
  // title for all three formats.
  for (const char* name : {"view.jpg", "view.png", "view.BMP"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    scope.dialogs.answerfile(path);
    EXPECT_TRUE(t.view.savejpgimage()) << name;
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(120, 90)) << name;
    const QColor middle = QColor::fromRgb(saved.pixel(60, 45));
    EXPECT_GT(middle.red(), 230) << name;  // JPG is lossy
    EXPECT_LT(middle.green(), 25) << name;
  }
  EXPECT_EQ(scope.dialogs.texts(QStringLiteral("save")), QStringList(3, QStringLiteral("Save JPG image")));
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());
}

TEST(Viewport3d, AFailedSaveShowsAnErrorAndACancelledOneNothing) {
  Tview t;
  QTemporaryDir dir;
  test::TdialogScope scope;
  const QString unknown = dir.filePath(QStringLiteral("view.xyz"));
  const QString nofolder = dir.filePath(QStringLiteral("missing/view.jpg"));
  // The answers are used in the order queued: an unknown format, a folder that does not exist,
  // then a cancelled dialog. All three calls return false, but two errors appear.
  scope.dialogs.answerfile(unknown);
  scope.dialogs.answerfile(nofolder);
  scope.dialogs.answerfile(QString());
  EXPECT_FALSE(t.view.savejpgimage());
  EXPECT_FALSE(t.view.savejpgimage());
  EXPECT_FALSE(t.view.savejpgimage());
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{QStringLiteral("Could not save the image to ") + unknown,
                                                 QStringLiteral("Could not save the image to ") + nofolder}));
  EXPECT_FALSE(QFile::exists(unknown));
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A save that the disk cuts short (here the file size limit, which cuts a
// write short as a full disk does) is an error, and the old file stays.
TEST(Viewport3d, ASaveCutShortKeepsTheOldFile) {
  Tview t;
  QTemporaryDir dir;
  test::TdialogScope scope;
  for (const char* name : {"view.jpg", "view.tif"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    {
      // The block closes the file, so that "old" is on the disk before the save starts.
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    scope.dialogs.answerfile(path);
    {
      // The limit of 100 bytes covers the save alone; the three old bytes fit under it, the new
      // picture does not.
      test::Tfilesizelimit limit(100);
      EXPECT_FALSE(t.view.savejpgimage()) << name;
    }
    EXPECT_EQ(scope.dialogs.errors(), QStringList{QStringLiteral("Could not save the image to ") + path}) << name;
    // Without this the second pass would also find the first pass's error and its comparison with
    // a single message would fail.
    scope.dialogs.clear();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old") << name;
  }
  // Hidden files are listed too, so a temporary file left by a failed save would show up here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"view.jpg", "view.tif"}));
}

TEST(Viewport3d, CopyPutsThePictureOnTheClipboard) {
  Tview t;
  t.view.copyimage();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), QSize(120, 90));
  // Setting the alpha bits makes the comparison independent of whether the clipboard image carries
  // alpha. Nothing is lossy here, so the red must be exact.
  EXPECT_EQ(copied.pixel(60, 45) | 0xFF000000u, 0xFFFF0000u);
  t.view.resize(60, 40);
  EXPECT_EQ(t.view.picture().size(), QSize(60, 40));
}

TEST(Viewport3d, HandsOnMouseAndWheelEvents) {
  Tview t;
  QSignalSpy pressed(&t.view, &Tviewport3d::mousepressed);
  QSignalSpy moved(&t.view, &Tviewport3d::mousemoved);
  QSignalSpy released(&t.view, &Tviewport3d::mousereleased);
  QSignalSpy wheel(&t.view, &Tviewport3d::wheelturned);
  QSignalSpy left(&t.view, &Tviewport3d::mouseleft);
  QTest::mousePress(&t.view, Qt::LeftButton, {}, QPoint(10, 20));
  // Built by hand so that it says both things a drag does: no button caused the event, but the
  // left one is held.
  QMouseEvent move(QEvent::MouseMove, QPointF(15, 22), QPointF(15, 22), Qt::NoButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&t.view, &move);
  QTest::mouseRelease(&t.view, Qt::LeftButton, {}, QPoint(15, 22));
  // The angle of -120 is one notch of a common wheel, turned towards the user; the signal passes
  // it on with its sign.
  QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&t.view, &turn);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&t.view, &leave);

  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed[0][0].toPointF(), QPointF(10, 20));
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved[0][0].toPointF(), QPointF(15, 22));
  EXPECT_EQ(released.size(), 1);
  ASSERT_EQ(wheel.size(), 1);
  EXPECT_EQ(wheel[0][0].toInt(), -120);
  EXPECT_EQ(left.size(), 1);
}

}  // namespace
}  // namespace vemra
