#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

#include <platform/grid.h>
#include <platform/griddelegate.h>
#include <platform/gridview.h>

namespace vemra {
namespace {

// The style option as the delegate prepares it for painting.
class TexposedDelegate : public TgridDelegate {
 public:
  using TgridDelegate::TgridDelegate;
  using TgridDelegate::initStyleOption;
};

// A number too long for its cell keeps its leading digits and ends in "…".
TEST(GridDelegate, ALongNumberShowsItsLeadingDigits) {
  Tgrid grid;
  grid.setcolcount(3);
  grid.setrowcount(3);
  grid.setcell(1, 1, QStringLiteral("0.301029995663981"));
  grid.setcell(2, 1, QStringLiteral("0.5"));
  TgridView view(&grid);
  TexposedDelegate delegate(&view);
  for (const auto& [col, shown] : {std::pair{1, QStringLiteral("0.30")}, std::pair{2, QStringLiteral("0.5")}}) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, view.fontMetrics().horizontalAdvance(QStringLiteral("0.3010299")), 20);
    delegate.initStyleOption(&option, view.viewindex(col, 1));
    EXPECT_TRUE(option.text.startsWith(shown)) << option.text.toStdString();
    if (col == 1) {
      EXPECT_TRUE(option.text.endsWith(QChar(0x2026)));
    }
  }
}

// The view goes while a cell editor is open: the editor goes with it, and
// nothing of the half-destroyed view is touched as it does (the sanitizer
// build reports any such access).
TEST(GridDelegate, AViewDestroyedWithAnOpenEditor) {
  Tgrid grid;
  grid.setcolcount(3);
  grid.setrowcount(3);
  auto* view = new TgridView(&grid);
  view->show();
  view->edit(view->viewindex(2, 2));
  QPointer<QLineEdit> editor = view->viewport()->findChild<QLineEdit*>();
  ASSERT_TRUE(editor);
  delete view;
  EXPECT_TRUE(editor.isNull());
}

}  // namespace
}  // namespace vemra
