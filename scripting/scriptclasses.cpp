/*
 * Defines script classes for a dialog form, a button, an edit field, a label and a check box on
 * top of Qt widgets, and registers them with the engine. A class's create function wraps a new
 * widget in a Tcontrolobject, and the getters, setters and methods get that object back as a bare
 * pointer. Those that touch the widget go through widgetof, which fails once the widget is gone. A
 * control stays hidden until its Parent is a form, which then also owns the widget in Qt.
 */
#include "scriptclasses.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <platform/dialogs.h>

#include "scriptengine.h"

namespace vemra {

using script::Tresult;
using script::Tscriptargs;
using script::Tscriptclass;
using script::Tvalue;

namespace {

// The dialog form of a script: its modal result is set by a button with a
// modal result, by ModalResult or by Close, and ends a modal showing.
class Tscriptdialog : public QDialog {
 public:
  explicit Tscriptdialog(QWidget* parent) : QDialog(parent) { resize(320, 240); }
  int modalresult = 0;
  // 0 only clears the stored result. On a form that is hidden or not modal the value is kept and
  // nothing closes.
  void setmodalresult(int result) {
    modalresult = result;
    if (result != 0 && isVisible() && isModal()) done(result);
  }
};

// What a script object holds: its widget (gone when a form it was placed on
// was freed first), its Parent and its own Visible setting.
struct Tcontrolobject {
  QPointer<QWidget> widget;
  Tvalue parent;
  // Kept apart from the widget, since Qt's isVisible is false while the form itself is hidden.
  bool visible = true;
  int modalresult = 0;  // buttons
  // Deleting a control's widget takes it off its form. Deleting a form deletes the controls on it,
  // whose pointers then turn null, so their own delete does nothing.
  ~Tcontrolobject() { delete widget.data(); }
};

Tcontrolobject* holder(void* self) { return static_cast<Tcontrolobject*>(self); }

// The cast is unchecked: W must be the class that create made, or a base of it.
template <class W>
W* widgetof(void* self) {
  QWidget* w = holder(self)->widget;
  if (!w) script::fail(QStringLiteral("Object already freed"));
  return static_cast<W*>(w);
}

// Takes over the widget. The shared_ptr remembers that it was made for a Tcontrolobject, so the
// right destructor runs although its type is void.
template <class W>
std::shared_ptr<void> makeobject(W* widget) {
  auto o = std::make_shared<Tcontrolobject>();
  o->widget = widget;
  return o;
}

using Tgetter = std::function<Tvalue(void*)>;
using Tsetter = std::function<void(void*, const Tvalue&)>;

void addproperty(Tscriptclass& cls, const char* name, Tgetter get, Tsetter set) {
  cls.properties.insert(QString::fromLatin1(name), {std::move(get), std::move(set)});
}

// A whole-number property of the widget's geometry.
void addgeometry(Tscriptclass& cls, const char* name, int (*get)(const QWidget&), void (*set)(QWidget&, int)) {
  // The value is clamped before it is narrowed to int: 5000000000 becomes 1000000, where the bare
  // cast would wrap to 705032704.
  addproperty(
      cls, name, [get](void* self) { return Tvalue::integer(get(*widgetof<QWidget>(self))); },
      [set](void* self, const Tvalue& v) {
        set(*widgetof<QWidget>(self), static_cast<int>(std::clamp<std::int64_t>(script::toordinal(v), -1000000, 1000000)));
      });
}

// Left, Top, Width and Height; a form counts its frame in Width and Height.
void addplacement(Tscriptclass& cls) {
  addgeometry(cls, "Left", [](const QWidget& w) { return w.pos().x(); }, [](QWidget& w, int v) { w.move(v, w.pos().y()); });
  addgeometry(cls, "Top", [](const QWidget& w) { return w.pos().y(); }, [](QWidget& w, int v) { w.move(w.pos().x(), v); });
  // resize sets the inside, so the frame's share is taken off first: with 320 inside and 336
  // outside, Width 400 resizes to 384, and Width 10 to 0 rather than -6. A control on a form has
  // no frame, so its value is used as it is.
  addgeometry(
      cls, "Width", [](const QWidget& w) { return w.frameGeometry().width(); },
      [](QWidget& w, int v) { w.resize(std::max(0, v - (w.frameGeometry().width() - w.width())), w.height()); });
  addgeometry(
      cls, "Height", [](const QWidget& w) { return w.frameGeometry().height(); },
      [](QWidget& w, int v) { w.resize(w.width(), std::max(0, v - (w.frameGeometry().height() - w.height()))); });
}

// Parent and Visible of a control: a control shows on its parent form unless
// Visible is False, and nowhere without a parent.
void addcontrolmembers(Tscriptclass& cls) {
  addplacement(cls);
  addproperty(
      cls, "Parent", [](void* self) { return holder(self)->parent; },
      [](void* self, const Tvalue& v) {
        Tcontrolobject* o = holder(self);
        QWidget* w = widgetof<QWidget>(self);
        QWidget* parent = nullptr;
        if (v.kind() != script::Tkind::object) script::typemismatch();
        if (script::Tobject* p = v.asobject()) {
          if (!p->data) script::fail(QStringLiteral("Object already freed"));
          if (p->cls->name != QLatin1String("TscriptForm")) script::fail(QStringLiteral("A control's parent must be a form"));
          parent = widgetof<QWidget>(p->data.get());
        }
        // setParent moves the widget to 0,0 and hides it, so the position is put back and the
        // control shown again. With a nil parent it stays hidden, as showing it would open a
        // window of its own. o->parent changes last, so a refused value leaves the old one.
        const QPoint at = w->pos();
        w->setParent(parent);
        w->move(at);
        if (parent) w->setVisible(o->visible);
        o->parent = v;
      });
  addproperty(
      cls, "Visible", [](void* self) { return Tvalue::boolean(holder(self)->visible); },
      [](void* self, const Tvalue& v) {
        Tcontrolobject* o = holder(self);
        QWidget* w = widgetof<QWidget>(self);
        o->visible = script::tobool(v);
        // Without a parent the setting is just remembered, and the Parent setter applies it later.
        if (w->parentWidget()) w->setVisible(o->visible);
      });
}

template <class W>
void addtextproperty(Tscriptclass& cls, const char* name, QString (W::*get)() const, void (W::*set)(const QString&)) {
  addproperty(
      cls, name, [get](void* self) { return Tvalue::text((widgetof<W>(self)->*get)()); },
      [set](void* self, const Tvalue& v) { (widgetof<W>(self)->*set)(script::totext(v)); });
}

Tscriptclass formclass(QWidget* dialogparent) {
  Tscriptclass cls;
  // The Parent setter compares with this very name, so change both together.
  cls.name = QStringLiteral("TscriptForm");
  // dialogparent is captured as a bare pointer and must be alive whenever a script creates a form.
  // The owner passed to create is ignored, here and in the other classes; Parent alone places a
  // control.
  cls.create = [dialogparent](const Tvalue&) { return makeobject(new Tscriptdialog(dialogparent)); };
  addtextproperty<QWidget>(cls, "Caption", &QWidget::windowTitle, &QWidget::setWindowTitle);
  addplacement(cls);
  addgeometry(cls, "ClientWidth", [](const QWidget& w) { return w.width(); }, [](QWidget& w, int v) { w.resize(std::max(0, v), w.height()); });
  addgeometry(cls, "ClientHeight", [](const QWidget& w) { return w.height(); }, [](QWidget& w, int v) { w.resize(w.width(), std::max(0, v)); });
  addproperty(
      cls, "ModalResult", [](void* self) { return Tvalue::integer(widgetof<Tscriptdialog>(self)->modalresult); },
      [](void* self, const Tvalue& v) { widgetof<Tscriptdialog>(self)->setmodalresult(static_cast<int>(script::toordinal(v))); });
  cls.methods.insert(QStringLiteral("ShowModal"), {0, Tresult::integer, [](void* self, const Tscriptargs&) {
                       auto* d = widgetof<Tscriptdialog>(self);
                       // Clears the result of an earlier showing. A button with ModalResult 6
                       // leaves 6 here, and that is returned; if the dialog ended without a
                       // result, the value is still 0 and accepted decides.
                       d->modalresult = 0;
                       const bool accepted = dialogs().execdialog(*d);
                       if (d->modalresult == 0) d->modalresult = accepted ? mrOk : mrCancel;
                       return Tvalue::integer(d->modalresult);
                     }});
  cls.methods.insert(QStringLiteral("Show"), {0, Tresult::none, [](void* self, const Tscriptargs&) {
                       widgetof<QWidget>(self)->show();
                       return Tvalue();
                     }});
  cls.methods.insert(QStringLiteral("Close"), {0, Tresult::none, [](void* self, const Tscriptargs&) {
                       auto* d = widgetof<Tscriptdialog>(self);
                       // A form not shown modally is just hidden, keeps its ModalResult and can be
                       // shown again.
                       if (d->isVisible() && d->isModal())
                         d->setmodalresult(mrCancel);
                       else
                         d->hide();
                       return Tvalue();
                     }});
  return cls;
}

// A control class of widget W with its text property and the members of
// every control.
template <class W, class T>
Tscriptclass controlclass(const char* name, const char* textname, QString (T::*get)() const,
                          void (T::*set)(const QString&)) {
  Tscriptclass cls;
  cls.name = QString::fromLatin1(name);
  cls.create = [](const Tvalue&) { return makeobject(new W); };
  addtextproperty<T>(cls, textname, get, set);
  addcontrolmembers(cls);
  return cls;
}

Tscriptclass buttonclass() {
  Tscriptclass cls =
      controlclass<QPushButton>("TButton", "Caption", &QAbstractButton::text, &QAbstractButton::setText);
  cls.create = [](const Tvalue&) {
    auto* b = new QPushButton;
    auto o = makeobject(b);
    // A bare pointer, because a shared_ptr held by the button's own connection would keep the
    // object alive for good. It stays valid: the object's destructor deletes the button, and the
    // connection with it.
    auto* h = static_cast<Tcontrolobject*>(o.get());
    // A button with a modal result ends its form's modal showing with it.
    QObject::connect(b, &QPushButton::clicked, b, [b, h] {
      // The window is looked up at the click, so it is the form the button is on at that time.
      // Without a form the cast gives null and the click ends nothing.
      if (auto* d = dynamic_cast<Tscriptdialog*>(b->window()); d && h->modalresult != 0) d->setmodalresult(h->modalresult);
    });
    return o;
  };
  addproperty(
      cls, "ModalResult", [](void* self) { return Tvalue::integer(holder(self)->modalresult); },
      [](void* self, const Tvalue& v) {
        widgetof<QWidget>(self);  // a freed button takes no value
        holder(self)->modalresult = static_cast<int>(script::toordinal(v));
      });
  addproperty(
      cls, "Enabled", [](void* self) { return Tvalue::boolean(widgetof<QWidget>(self)->isEnabled()); },
      [](void* self, const Tvalue& v) { widgetof<QWidget>(self)->setEnabled(script::tobool(v)); });
  return cls;
}

Tscriptclass checkboxclass() {
  Tscriptclass cls =
      controlclass<QCheckBox>("TCheckBox", "Caption", &QAbstractButton::text, &QAbstractButton::setText);
  addproperty(
      cls, "Checked", [](void* self) { return Tvalue::boolean(widgetof<QCheckBox>(self)->isChecked()); },
      [](void* self, const Tvalue& v) { widgetof<QCheckBox>(self)->setChecked(script::tobool(v)); });
  return cls;
}

}  // namespace

// dialogparent also becomes the Qt parent of each form. Its end deletes the forms that still
// exist, and scripts then get an error from widgetof.
void registerscriptclasses(script::Tscriptengine& engine, QWidget* dialogparent) {
  engine.registerclass(formclass(dialogparent));
  engine.registerclass(buttonclass());
  engine.registerclass(controlclass<QLineEdit>("TEdit", "Text", &QLineEdit::text, &QLineEdit::setText));
  engine.registerclass(controlclass<QLabel>("TLabel", "Caption", &QLabel::text, &QLabel::setText));
  engine.registerclass(checkboxclass());
}

}  // namespace vemra
