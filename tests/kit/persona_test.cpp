#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <kit/persona.h>

#include "../support/programfixture.h"

namespace vemra {
namespace {

class Persona : public test::ProgramTest {};

// A window at the screen's right and bottom edges: the note lies wholly on the
// screen, and goes when the window moves or hides.
TEST_F(Persona, TheNoteStaysOnTheScreenAndFollowsItsWindow) {
  QWidget window(mainForm, Qt::Window);
  auto* persona = new Tpersona;
  (new QVBoxLayout(&window))->addWidget(persona);
  persona->setnote(QStringLiteral("<i>Oltra says:</i> a note"));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  window.resize(60, 60);
  window.move(area.right() - 60, area.bottom() - 60);
  window.show();
  persona->click();
  const QRect note = persona->oltraPopup->geometry();
  EXPECT_TRUE(persona->oltraPopup->isVisible());
  EXPECT_TRUE(area.contains(note)) << note.x() << ", " << note.y();

  window.move(area.topLeft() + QPoint(10, 10));
  QCoreApplication::processEvents();
  EXPECT_FALSE(persona->oltraPopup->isVisible());

  persona->click();
  EXPECT_EQ(persona->oltraPopup->geometry().topLeft(), persona->mapToGlobal(QPoint(0, persona->height())));
  window.hide();
  EXPECT_FALSE(persona->oltraPopup->isVisible());
}

}  // namespace
}  // namespace vemra
