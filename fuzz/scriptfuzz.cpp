// A libFuzzer target for the script compiler: any text compiles or gives one
// compile error with a position in the text, never a crash or a hang. The
// engine has a routine, a constant and a class registered, so that inputs
// reach the paths of registered names too.

#include <cstdint>
#include <cstdlib>

#include <scripting/scriptengine.h>

namespace {

vemra::script::Tscriptengine& engine() {
  using namespace vemra::script;
  static Tscriptengine e;
  static const bool registered = [] {
    e.registerroutine(QStringLiteral("array"), 2, Tresult::variant, [](const Tscriptargs&) { return Tvalue(); });
    e.registerconstant(QStringLiteral("pi"), Tvalue::real(3.141592653589793));
    Tscriptclass button;
    button.name = QStringLiteral("TButton");
    button.create = [](const Tvalue&) { return std::shared_ptr<void>(); };
    e.registerclass(button);
    return true;
  }();
  (void)registered;
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vemra::script;
  Tscriptengine& e = engine();
  int errors = 0;
  e.onerror = [&errors](const Tscripterror& error) {
    ++errors;
    if (error.line < 1 || error.column < 1) std::abort();
  };
  const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (e.compile(source) == (errors != 0)) std::abort();  // one answer: compiled, or one error
  return 0;
}
