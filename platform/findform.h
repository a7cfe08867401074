#pragma once
// Find-or-create for windows: each window class has at most one live
// instance, owned by the given owner. Of several windows of the class (or of
// classes derived from it) the last in the owner's list is taken. The window is brought
// to the front; a new one stays hidden until its execute shows it.
// Windows that free themselves on closing (Qt::WA_DeleteOnClose) disappear
// from the owner's children, so the next call creates a fresh one.

#include <QWidget>

namespace vemra {

// The window of the class that findform takes, or nullptr (never creates one).
template <class T>
T* lastform(QWidget* owner) {
  const QList<T*> forms = owner->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
  return forms.isEmpty() ? nullptr : forms.last();
}

template <class T>
T* findform(QWidget* owner) {
  T* form = lastform<T>(owner);
  if (!form) {
    form = new T(owner);
    form->setWindowFlag(Qt::Window, true);
  }
  form->raise();
  return form;
}

// The live instance of a window class, or nullptr (never creates one).
template <class T>
T* existingform(QWidget* owner) {
  return owner->findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace vemra
