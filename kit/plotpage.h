#pragma once
// The plot page of every plotting window and of the analysis windows' plot
// tabs: a paint box beside a column of option controls.
//
//   QVBoxLayout* options;
//   box = plotpaintbox(this, QSize(428, 428));
//   QWidget* page = plotpage(box, options);
//   QCheckBox* logCheck = addcheck(options, "Log Y");

#include <QSize>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QString;
class QVBoxLayout;
class QWidget;

namespace vemra {

class TpaintBox;
class Tresultarea;
class Tstandardbuttons;
struct grcontext;

// A paint box whose bitmap is made at the given size, white, and which asks
// the layout for that size first.
TpaintBox* plotpaintbox(QWidget* parent, QSize bitmap);
// A page with the paint box on the left, taking the space left, and a column
// for its controls on the right (returned in controls).
QWidget* plotpage(TpaintBox* box, QVBoxLayout*& controls);
// The same laid out in a page of the caller's (a widget without a layout).
void plotpage(QWidget* page, TpaintBox* box, QVBoxLayout*& controls);

// A check box, a radio button, or a caption with a combo box under it (its
// items, the one at `current` chosen), appended to a column.
QCheckBox* addcheck(QVBoxLayout* column, const QString& caption, bool checked = false);
QRadioButton* addradio(QVBoxLayout* column, const QString& caption, bool checked = false);
QComboBox* addcombo(QVBoxLayout* column, const QString& caption, const QStringList& items = {}, int current = 0);
// A caption with the caller's control under it, appended to a column; the
// caption, for a window that disables it with its control.
QLabel* addlabelled(QVBoxLayout* column, const QString& caption, QWidget* control);
// A caption with a one-line text box under it holding `text`.
QLineEdit* addedit(QVBoxLayout* column, const QString& caption, const QString& text = {});
// A group box with a caption, appended to a column; the column inside it.
QVBoxLayout* addgroup(QVBoxLayout* column, const QString& caption);
// A spin box with its range and value, for the caller to place.
QSpinBox* spinbox(int minimum, int maximum, int value);
// A caption with a spin box under it (range, step, shown decimals, value).
QSpinBox* addspin(QVBoxLayout* column, const QString& caption, int minimum, int maximum, int value);
QDoubleSpinBox* adddoublespin(QVBoxLayout* column, const QString& caption, double minimum, double maximum,
                              double step, int decimals, double value);

// A row of the form beside a plot: the caption and an empty value label
// wide enough for a number such as "1.234E-05"; the label.
QLabel* addvaluelabel(QFormLayout* form, const QString& caption);
// A caption with a value label beside it, appended to a column; the label.
QLabel* addvaluerow(QVBoxLayout* column, const QString& caption);
// A caption with the caller's control beside it, appended to a column; the
// control takes the row's room left with a stretch of 1, shares it with the
// caption with 0. The caption.
QLabel* addcaptionrow(QVBoxLayout* column, const QString& caption, QWidget* control, int stretch);
// A row of a grid of captions (first column) and their controls (second);
// the caption. A row of an empty value label; the label.
QLabel* addgridrow(QGridLayout* grid, const QString& caption, QWidget* control);
QLabel* addgridvalue(QGridLayout* grid, const QString& caption);

// "Graph settings" of a window with several plot tabs: it opens the
// preferences of the plot in front (currentgraph gives it, or nullptr) and
// is enabled only while a tab with a plot is in front. The button follows
// the tabs by itself; the function returned sets it again, for the window to
// call whenever it makes a plot (a new plot does not change the tab).
std::function<void()> followplotinfront(Tstandardbuttons* buttons, Tresultarea* results,
                                        std::function<grcontext*()> currentgraph);
// The graph, of the given paint boxes and their graphs, whose paint box lies
// on the page in front of the results; nullptr when none does.
grcontext* graphinfront(const Tresultarea* results,
                        std::initializer_list<std::pair<const QWidget*, grcontext*>> graphs);

}  // namespace vemra
