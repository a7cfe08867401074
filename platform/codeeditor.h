#pragma once
// The code editor: a plain-text editor in a monospaced font without line
// wrapping, with a glyph margin at its left that shows a mark (a red dot) on
// chosen lines, such as the line of the last error of a script.

#include <QPlainTextEdit>

#include <set>

namespace vemra {

class TcodeEditor : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TcodeEditor(QWidget* parent = nullptr);
  // Marks or unmarks a line (0-based); lines beyond the text are ignored.
  void setmark(int line, bool marked);
  bool marked(int line) const { return marks_.count(line) > 0; }
  // The text's lines, replaced at once as one undoable change.
  void setlines(const QString& text);
  static constexpr int glyphmarginwidth = 18;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class Tglyphmargin;
  void paintmargin(QPaintEvent* event);
  QWidget* margin_;
  std::set<int> marks_;
};

}  // namespace vemra
