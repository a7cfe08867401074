#pragma once
// The window classes that scripts can build dialogs with: `TscriptForm` (to a
// script an empty dialog form, never the script window itself) and the
// controls `TButton`, `TEdit`, `TLabel` and `TCheckBox`. A script makes them
// with `Create`, places controls on a form through `Parent`, and shows the
// form with `ShowModal`, which goes through the dialog service and gives the
// modal result (`mrOk`, `mrCancel` or a button's `ModalResult`). Every object
// a run made is released when the run ends.
//
//   f := TscriptForm.Create(nil); f.Caption := 'Options';
//   b := TButton.Create(f); b.Parent := f; b.Caption := 'OK'; b.ModalResult := mrOk;
//   if f.ShowModal = mrOk then ...

class QWidget;

namespace vemra {

namespace script {
class Tscriptengine;
}

inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// Registers the five classes; the forms scripts make are dialogs over
// `dialogparent`.
void registerscriptclasses(script::Tscriptengine& engine, QWidget* dialogparent);

}  // namespace vemra
