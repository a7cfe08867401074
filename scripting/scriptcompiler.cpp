/*
 * Compiles a script in one pass by recursive descent. The constructor tokenizes the whole source;
 * run() then moves a single cursor through the header, the declarations and the statements,
 * building nodes as it goes. Names enter a global and a local table as they are met, so a name
 * must be known before the place that reads it, and `current` decides which table and slot list a
 * new name goes to. A fault leaves by exception with the parser's state half changed, so a
 * Tcompiler serves one source and is then dropped.
 */
#include "scriptcompiler.h"

#include <QHash>
#include <QSet>

namespace vemra::script {

namespace {

enum class Twhat : std::uint8_t { variable, constant, routine };

// What a name stands for. `what` tells which of the other fields count: a variable uses where,
// slot and type, a constant uses value, and a routine uses routine.
struct Tsymbol {
  Twhat what = Twhat::variable;
  Twhere where = Twhere::global;
  int slot = 0;
  Ttype type;
  Tvalue value;
  // Not owned: it points at a Troutine held by the program's routine list.
  const Troutine* routine = nullptr;
};

// Words that name() refuses. The words break, continue, exit, result and the names of the simple
// types are not in the set, so a script may declare them as names of its own.
const QSet<QString>& reservedwords() {
  static const QSet<QString> words = {
      QStringLiteral("and"), QStringLiteral("array"), QStringLiteral("begin"), QStringLiteral("case"),
      QStringLiteral("const"), QStringLiteral("div"), QStringLiteral("do"), QStringLiteral("downto"),
      QStringLiteral("else"), QStringLiteral("end"), QStringLiteral("except"), QStringLiteral("finally"),
      QStringLiteral("for"), QStringLiteral("function"), QStringLiteral("if"), QStringLiteral("mod"),
      QStringLiteral("not"), QStringLiteral("of"), QStringLiteral("or"), QStringLiteral("procedure"),
      QStringLiteral("program"), QStringLiteral("raise"), QStringLiteral("repeat"), QStringLiteral("shl"),
      QStringLiteral("shr"), QStringLiteral("then"), QStringLiteral("to"), QStringLiteral("try"),
      QStringLiteral("until"), QStringLiteral("uses"), QStringLiteral("var"), QStringLiteral("while"),
      QStringLiteral("xor")};
  return words;
}

class Tcompiler {
 public:
  Tcompiler(const Tscriptengine& e, const QString& source) : engine(e), toks(tokenize(source)) {}

  // The program and uses headers are checked for form and their names dropped. Declarations come
  // once, ahead of the statements of the main part, so routine bodies are compiled before any main
  // statement.
  std::unique_ptr<Tprogram> run() {
    prog = std::make_unique<Tprogram>();
    // Measured here because the limit belongs to the stack of the thread that does the compiling.
    // Tnest compares its own frame address with it.
    stacklimit = stacklowmark();
    if (isword("program")) {
      next();
      name();
      expect(";");
    }
    if (isword("uses")) {
      do {
        next();
        name();
        while (issym(".")) {
          next();
          name();
        }
      } while (issym(","));
      expect(";");
    }
    declarations();
    std::vector<Tstmtp> body;
    // The main part need not be wrapped in begin and end: a plain list of statements works too,
    // and an empty source gives an empty block. Text after a closing "end." is never parsed,
    // though it has already been tokenized.
    while (!atend()) {
      const bool compound = isword("begin");
      body.push_back(statement());
      if (compound && issym(".")) break;  // "end." ends the script
      // The last statement may go without a semicolon.
      if (atend()) break;
      expect(";");
    }
    prog->main = makeblock(std::move(body));
    return std::move(prog);
  }

 private:
  const Tscriptengine& engine;
  std::vector<Ttoken> toks;
  // Index of the current token. The code relies on the list closing with an end token: next()
  // stops on it, so tok() stays in range.
  std::size_t p = 0;
  std::unique_ptr<Tprogram> prog;
  QHash<QString, Tsymbol> globals;
  // Names of the routine being compiled. It is emptied before and after each routine, so nothing
  // leaks from one to the next.
  QHash<QString, Tsymbol> locals;
  Troutine* current = nullptr;  // the routine being compiled; null in the main part
  int nesting = 0;
  // Enclosing loops around the current statement, as `handlers` counts enclosing except blocks.
  // Routines are declared outside statements, so both are zero where a routine body starts.
  int loops = 0;
  int handlers = 0;
  const char* stacklimit = nullptr;

  // ---- tokens
  const Ttoken& tok() const { return toks[p]; }
  // At the last token this gives that same token again, so looking ahead needs no check for the
  // end.
  const Ttoken& peek() const { return toks[std::min(p + 1, toks.size() - 1)]; }
  void next() {
    if (p + 1 < toks.size()) ++p;
  }
  bool atend() const { return tok().kind == Ttok::end; }
  bool isword(const char* w) const { return tok().kind == Ttok::word && tok().text == QLatin1String(w); }
  bool issym(const char* s) const { return tok().kind == Ttok::symbol && tok().text == QLatin1String(s); }
  // Reports at the current token. Code that has already moved past the faulty place throws
  // Tcompileerror itself with a line and column saved earlier.
  [[noreturn]] void error(const QString& message) const { throw Tcompileerror{message, tok().line, tok().column}; }
  [[noreturn]] void expected(const QString& what) const {
    if (atend()) error(QStringLiteral("Unexpected end of script, %1 expected").arg(what));
    error(QStringLiteral("%1 expected but '%2' found").arg(what, shown()));
  }
  // Number tokens are shown from their value, so the message may spell a number differently from
  // the script.
  QString shown() const {
    if (tok().kind == Ttok::integer) return QString::number(tok().integer);
    if (tok().kind == Ttok::real) return formatreal(tok().real);
    return tok().text;
  }
  void expect(const char* s) {
    if (!issym(s)) expected(QStringLiteral("'%1'").arg(QLatin1String(s)));
    next();
  }
  void expectword(const char* w) {
    if (!isword(w)) expected(QStringLiteral("'%1'").arg(QLatin1String(w)));
    next();
  }
  bool registered(const QString& n) const {
    return engine.routines().contains(n) || engine.constants().contains(n) || engine.classes().contains(n);
  }
  // An identifier: a word that is not reserved, or a registered name.
  bool isname() const {
    return tok().kind == Ttok::word && (!reservedwords().contains(tok().text) || registered(tok().text));
  }
  // Stricter than isname(): a reserved word is refused here even if it is registered, so such a
  // name can be used in expressions but not declared.
  QString name() {
    if (tok().kind != Ttok::word || reservedwords().contains(tok().text)) expected(QStringLiteral("Identifier"));
    QString n = tok().text;
    next();
    return n;
  }

  // Counts nesting of statements and expressions, and keeps the compiler's
  // own recursion off the end of the stack.
  struct Tnest {
    Tcompiler& c;
    explicit Tnest(Tcompiler& x) : c(x) {
      // The stack grows downwards, so an address below the limit means too little room is left. If
      // the limit is null the comparison never holds and the count alone decides. One pair of
      // parentheses costs two levels, expression() and factor(): `x := ((1))` in the main part
      // reaches 1 + 2 * 3 = 7.
      if (++c.nesting > maxnesting || static_cast<const char*>(__builtin_frame_address(0)) < c.stacklimit) {
        // The destructor does not run for an object whose constructor throws, so the count is
        // taken back by hand.
        --c.nesting;
        c.error(QStringLiteral("Expression too deeply nested"));
      }
    }
    ~Tnest() { --c.nesting; }
  };
  // Limits the height of the finished tree, which Tnest does not see: a long `a + b + c + ...` is
  // read in a loop at constant nesting, yet each operator puts one more node on top.
  Texprp checked(Texprp e) const {
    if (e->depth > maxnesting) error(QStringLiteral("Expression too deeply nested"));
    return e;
  }

  // ---- declarations
  void declarations() {
    // Sections may come in any order and repeat. The first token that opens none of them ends the
    // declarations and is left for the caller.
    for (;;) {
      if (isword("const")) {
        next();
        // Looking one token ahead finds the end of the section: a name followed by neither "=" nor
        // ":" is left to the caller.
        while (isname() && peek().kind == Ttok::symbol && (peek().text == QLatin1String("=") || peek().text == QLatin1String(":")))
          constant();
      } else if (isword("var")) {
        next();
        while (isname() && isdeclaration()) variables();
      } else if (isword("procedure") || isword("function")) {
        routine();
      } else {
        return;
      }
    }
  }

  // In a var section, "x;" declares x unless x names a routine (then it is
  // the first statement).
  bool isdeclaration() const {
    // Any other token after the name, such as the ":=" of `x := 1`, ends the section, so the
    // statements may follow a var section without a begin.
    if (peek().kind != Ttok::symbol) return false;
    if (peek().text == QLatin1String(",") || peek().text == QLatin1String(":")) return true;
    if (peek().text != QLatin1String(";")) return false;
    const Tsymbol* s = lookup(tok().text);
    return !(s && s->what == Twhat::routine) && !engine.routines().contains(tok().text) && !findbuiltin(tok().text);
  }

  void constant() {
    const int line = tok().line, column = tok().column;
    const QString n = name();
    Ttype type;
    if (issym(":")) {
      next();
      type = parsetype();
    }
    expect("=");
    Texprp e = expression();
    // The expression must have come back as a literal node. The value is kept in the symbol, and
    // identifier() puts it straight into the tree wherever the constant is named.
    if (!e->literal()) throw Tcompileerror{QStringLiteral("Constant expression expected"), line, column};
    Tsymbol s;
    s.what = Twhat::constant;
    try {
      // The declared type is applied now, at compile time. An array or object type is passed on as
      // a variant instead.
      s.value = convertto(type.kind == Tkind::array || type.kind == Tkind::object ? Tkind::unassigned : type.kind, *e->literal());
    } catch (const Truntimeerror& fault) {
      // A failed conversion is a runtime error by type; it is turned into a compile error placed
      // at the constant's name.
      throw Tcompileerror{fault.message, line, column};
    }
    // The name is entered after its expression has been parsed, so a constant cannot refer to
    // itself.
    declare(n, s, line, column);
    expect(";");
  }

  // "a, b: type" or "a, b" (variants): the names with their positions, and the type.
  struct Tnamegroup {
    struct Tname {
      QString name;
      int line, column;
    };
    std::vector<Tname> names;
    Ttype type;
  };
  Tnamegroup namegroup() {
    Tnamegroup g;
    for (;;) {
      const int line = tok().line, column = tok().column;
      g.names.push_back({name(), line, column});
      if (!issym(",")) break;
      next();
    }
    if (issym(":")) {
      next();
      g.type = parsetype();
    }
    return g;
  }

  void variables() {
    const Tnamegroup g = namegroup();
    expect(";");
    for (const auto& n : g.names) newvariable(n.name, g.type, n.line, n.column);
  }

  // Refuses a duplicate within one scope only. A local may hide a global, and either may hide a
  // registered or built-in name, because lookup() is asked first.
  void declare(const QString& n, const Tsymbol& s, int line, int column) {
    QHash<QString, Tsymbol>& scope = current ? locals : globals;
    if (scope.contains(n)) throw Tcompileerror{QStringLiteral("Identifier redeclared: %1").arg(n), line, column};
    scope.insert(n, s);
  }

  // A slot is the index of the variable's type in the slot list, so the order of the calls fixes
  // the layout. For `function f(a, b: integer): integer; var c;` the slots are a 0, b 1, result 2
  // and c 3. The returned reference points into the hash and holds until the table next changes.
  Tsymbol& newvariable(const QString& n, const Ttype& type, int line, int column) {
    Tsymbol s;
    s.type = type;
    if (current) {
      s.where = Twhere::local;
      s.slot = static_cast<int>(current->slottypes.size());
      current->slottypes.push_back(type);
    } else {
      s.where = Twhere::global;
      s.slot = static_cast<int>(prog->globals.size());
      prog->globals.push_back(type);
    }
    declare(n, s, line, column);
    return current ? locals[n] : globals[n];
  }

  // The names of the simple types are tried before the registered classes, so a class registered
  // under one of them cannot be reached here.
  Ttype parsetype() {
    if (tok().kind != Ttok::word) expected(QStringLiteral("Type"));
    const QString w = tok().text;
    next();
    Ttype t;
    if (w == QLatin1String("integer")) {
      t.kind = Tkind::integer;
    } else if (w == QLatin1String("double") || w == QLatin1String("real") || w == QLatin1String("extended")) {
      t.kind = Tkind::real;
    } else if (w == QLatin1String("string") || w == QLatin1String("char")) {
      t.kind = Tkind::text;
    } else if (w == QLatin1String("boolean")) {
      t.kind = Tkind::boolean;
    } else if (w == QLatin1String("variant")) {
      t.kind = Tkind::unassigned;
    } else if (w == QLatin1String("array")) {
      t.kind = Tkind::array;
      if (issym("[")) {
        next();
        t.fixed = true;
        t.dims = 0;
        for (;;) {
          // Checked before the bounds are stored, so the index into lo and hi stays 0 or 1. For
          // `array[1..3, 0..4]` the result is lo 1 and 0, hi 3 and 4, dims 2.
          if (t.dims == 2) error(QStringLiteral("Arrays have at most two dimensions"));
          t.lo[t.dims] = constantint();
          expect("..");
          t.hi[t.dims] = constantint();
          ++t.dims;
          if (!issym(",")) break;
          next();
        }
        expect("]");
      }
      expectword("of");
      const Ttype elem = parsetype();
      // An element type is stored as a bare kind, which has no room for the bounds or class of a
      // nested type, so elements that are arrays or objects become variants.
      t.elem = elem.kind == Tkind::array || elem.kind == Tkind::object ? Tkind::unassigned : elem.kind;
    } else if (auto c = engine.classes().constFind(w); c != engine.classes().cend()) {
      t.kind = Tkind::object;
      // A plain pointer: the class is owned by the engine's table and has to stay there as long as
      // the program uses it.
      t.cls = c->get();
    } else {
      // Steps back so that the error points at the type name. The cursor did move, since a word is
      // never the closing end token.
      --p;
      error(QStringLiteral("Unknown type: %1").arg(w));
    }
    return t;
  }

  std::int64_t constantint() {
    Texprp e = expression();
    if (!e->literal() || e->literal()->kind() != Tkind::integer) error(QStringLiteral("Constant integer expected"));
    return e->literal()->asint();
  }

  // Compiles one routine in the order parameters, result, own declarations, body. While `current`
  // is set, new names become locals, which is also how a routine inside a routine is noticed.
  void routine() {
    const bool isfunction = isword("function");
    next();
    const int line = tok().line, column = tok().column;
    const QString n = name();
    if (current) throw Tcompileerror{QStringLiteral("Nested routines are not supported"), line, column};
    auto owned = std::make_unique<Troutine>();
    Troutine* f = owned.get();
    f->name = n;
    // The list holds owning pointers, so `f` stays valid in symbols and call nodes when the list
    // grows.
    prog->routines.push_back(std::move(owned));
    current = f;
    locals.clear();
    if (issym("(")) {
      next();
      while (!issym(")")) {
        parameters(f);
        if (!issym(";")) break;
        next();
      }
      expect(")");
    }
    if (isfunction) {
      if (issym(":")) {
        next();
        f->resulttype = parsetype();
      }
      // The result takes the slot just after the parameters and is reached through the local name
      // "result". Without a type after the colon it is a variant.
      f->resultslot = static_cast<int>(f->slottypes.size());
      f->slottypes.push_back(f->resulttype);
      Tsymbol s;
      s.where = Twhere::local;
      s.slot = f->resultslot;
      s.type = f->resulttype;
      locals.insert(QStringLiteral("result"), s);
    }
    expect(";");
    if (isword("external"))
      throw Tcompileerror{QStringLiteral("External routines are not supported"), tok().line, tok().column};
    Tsymbol s;
    s.what = Twhat::routine;
    s.routine = f;
    // Cleared for a moment so that declare() puts the routine's name among the globals. This
    // happens before the body is parsed, which lets the routine call itself.
    current = nullptr;
    declare(n, s, line, column);
    current = f;
    declarations();
    if (!isword("begin")) expected(QStringLiteral("'begin'"));
    f->body = statement();
    // Has to come after the body, because an assignment there to an unknown name can still add
    // slots.
    f->prepare();
    expect(";");
    current = nullptr;
    locals.clear();
  }

  void parameters(Troutine* f) {
    bool byref = false;
    if (isword("var")) {
      byref = true;
      next();
    } else if (isword("const")) {
      next();
    }
    // The var or const in front covers the whole group, so `var a, b: integer; c: integer` passes
    // a and b by reference and c by value. A const parameter is treated as a plain one.
    const Tnamegroup g = namegroup();
    for (const auto& n : g.names) {
      Tsymbol& s = newvariable(n.name, g.type, n.line, n.column);
      // Changes the entry in the table itself, so variablenode() later builds a by-reference
      // access for this name.
      if (byref) s.where = Twhere::byref;
      f->params.push_back(Tparam{n.name, g.type, byref});
    }
  }

  // ---- names
  const Tsymbol* lookup(const QString& n) const {
    // Locals first, so they hide globals of the same name.
    if (current) {
      if (auto it = locals.constFind(n); it != locals.cend()) return &*it;
    }
    if (auto it = globals.constFind(n); it != globals.cend()) return &*it;
    return nullptr;
  }

  Texprp variablenode(const Tsymbol& s) { return makevariable(s.where, s.slot, s.type); }

  // The variable a simple assignment writes: a declared one, the function's
  // result under the function's name, or a new variant (implicit declaration).
  Texprp target(const QString& n, int line, int column) {
    // Inside function f, `f := 1` writes the result, while f in an expression goes through
    // identifier() and is a call.
    if (current && current->resultslot >= 0 && n == current->name.toLower()) return variablenode(locals[QStringLiteral("result")]);
    if (const Tsymbol* s = lookup(n)) {
      if (s->what != Twhat::variable) throw Tcompileerror{QStringLiteral("Cannot assign to %1").arg(n), line, column};
      return variablenode(*s);
    }
    if (registered(n) || findbuiltin(n)) throw Tcompileerror{QStringLiteral("Cannot assign to %1").arg(n), line, column};
    bool found = false;
    builtinconstant(n, found);
    if (found) throw Tcompileerror{QStringLiteral("Cannot assign to %1").arg(n), line, column};
    // The new variable belongs to the routine being compiled, or to the globals in the main part,
    // and is known from here on in source order.
    return variablenode(newvariable(n, Ttype(), line, column));
  }

  // A missing list and an empty pair of parentheses both give no arguments, so `foo` and `foo()`
  // are the same call.
  Texprs arguments() {
    Texprs args;
    if (!issym("(")) return args;
    next();
    if (!issym(")")) {
      for (;;) {
        args.push_back(expression());
        if (!issym(",")) break;
        next();
      }
    }
    expect(")");
    return args;
  }

  void checkcount(const QString& n, std::size_t count, int lo, int hi, int line, int column) const {
    if (static_cast<int>(count) < lo || static_cast<int>(count) > hi)
      throw Tcompileerror{QStringLiteral("Wrong number of arguments for %1").arg(n), line, column};
  }

  // A name in an expression: variable, constant, call or object creation.
  Texprp identifier() {
    const int line = tok().line, column = tok().column;
    const QString n = tok().text;
    next();
    // The order of the searches is the order of precedence: the script's own names, registered
    // constants, routines and classes, then built-in constants and built-in routines.
    if (const Tsymbol* s = lookup(n)) {
      if (s->what == Twhat::variable) return variablenode(*s);
      if (s->what == Twhat::constant) return makeliteral(s->value);
      return usercall(s->routine, n, line, column);
    }
    if (auto it = engine.constants().constFind(n); it != engine.constants().cend()) return makeliteral(*it);
    if (auto it = engine.routines().constFind(n); it != engine.routines().cend()) {
      Texprs args = arguments();
      checkcount(n, args.size(), it->argcount, it->argcount, line, column);
      return positioned(makehostcall(&*it, std::move(args)), line, column);
    }
    if (auto it = engine.classes().constFind(n); it != engine.classes().cend()) {
      expect(".");
      // A class name in an expression serves for creation alone. The single optional argument is
      // handed on as it is, and null stands for its absence.
      if (!isword("create")) expected(QStringLiteral("'Create'"));
      next();
      Texprs args = arguments();
      checkcount(QStringLiteral("Create"), args.size(), 0, 1, line, column);
      return positioned(makecreate(it->get(), args.empty() ? nullptr : std::move(args[0])), line, column);
    }
    bool found = false;
    const Tvalue v = builtinconstant(n, found);
    if (found) return makeliteral(v);
    if (const Tbuiltininfo* b = findbuiltin(n)) {
      Texprs args = arguments();
      checkcount(n, args.size(), b->minargs, b->maxargs, line, column);
      Tkind elem = Tkind::unassigned;
      // `writes` is the index of the argument the built-in stores into, negative if there is none.
      // Indexing relies on the count check above, so an entry's minargs has to exceed that index.
      // The declared element kind of that argument, if known, goes along.
      if (b->writes >= 0) {
        if (!args[b->writes]->assignable())
          throw Tcompileerror{QStringLiteral("Variable required"), args[b->writes]->line, args[b->writes]->column};
        if (const Ttype* t = declaredtype(*args[b->writes])) elem = t->elem;
      }
      return positioned(makebuiltin(*b, std::move(args), elem), line, column);
    }
    throw Tcompileerror{QStringLiteral("Unknown identifier: %1").arg(n), line, column};
  }

  Texprp usercall(const Troutine* f, const QString& n, int line, int column) {
    Texprs args = arguments();
    checkcount(n, args.size(), static_cast<int>(f->params.size()), static_cast<int>(f->params.size()), line, column);
    // A by-reference parameter needs something that can be written to: for `procedure p(var a)`
    // the call p(x) passes and p(1) is refused at the argument.
    for (std::size_t k = 0; k < args.size(); ++k)
      if (f->params[k].byref && !args[k]->assignable())
        throw Tcompileerror{QStringLiteral("Variable required"), args[k]->line, args[k]->column};
    return positioned(makeusercall(f, std::move(args)), line, column);
  }

  static Texprp positioned(Texprp e, int line, int column) {
    e->line = line;
    e->column = column;
    return e;
  }

  // ---- expressions
  // One precedence level: operands joined by the level's operators, left to right.
  using Toperand = Texprp (Tcompiler::*)();
  using Tmatch = bool (Tcompiler::*)(Top&) const;
  // The operand is the next tighter level, which is what gives the precedence, and the loop wraps
  // what it has so far: 8 - 3 - 2 becomes (8 - 3) - 2 = 3. The result is placed at its first
  // token.
  Texprp level(Toperand operand, Tmatch match) {
    const int line = tok().line, column = tok().column;
    Texprp e = (this->*operand)();
    Top op;
    while ((this->*match)(op)) {
      next();
      e = checked(makebinary(op, std::move(e), (this->*operand)()));
    }
    return positioned(std::move(e), line, column);
  }

  bool comparison(Top& op) const {
    static const QHash<QString, Top> comparisons = {
        {QStringLiteral("="), Top::eq}, {QStringLiteral("<>"), Top::ne}, {QStringLiteral("<"), Top::lt},
        {QStringLiteral(">"), Top::gt}, {QStringLiteral("<="), Top::le}, {QStringLiteral(">="), Top::ge}};
    if (tok().kind != Ttok::symbol) return false;
    auto it = comparisons.constFind(tok().text);
    if (it == comparisons.cend()) return false;
    op = *it;
    return true;
  }

  bool additive(Top& op) const {
    if (issym("+")) op = Top::add;
    else if (issym("-")) op = Top::sub;
    else if (isword("or")) op = Top::orop;
    else if (isword("xor")) op = Top::xorop;
    else return false;
    return true;
  }

  bool multiplicative(Top& op) const {
    if (issym("*")) op = Top::mul;
    else if (issym("/")) op = Top::divide;
    else if (isword("div")) op = Top::intdiv;
    else if (isword("mod")) op = Top::mod;
    else if (isword("and")) op = Top::andop;
    else if (isword("shl")) op = Top::shl;
    else if (isword("shr")) op = Top::shr;
    else return false;
    return true;
  }

  // Comparison binds loosest, as in Pascal: `a = 1 and b = 2` groups as (a = (1 and b)) = 2, so
  // conditions joined by and need parentheses.
  Texprp expression() {
    Tnest nest(*this);
    return level(&Tcompiler::simple, &Tcompiler::comparison);
  }
  Texprp simple() { return level(&Tcompiler::term, &Tcompiler::additive); }
  Texprp term() { return level(&Tcompiler::factor, &Tcompiler::multiplicative); }

  // Signs and not bind tighter than the binary operators but looser than indexing and member
  // access: `not a = b` is (not a) = b, and `-x[1]` negates the element. A leading plus leaves no
  // node.
  Texprp factor() {
    Tnest nest(*this);
    const int line = tok().line, column = tok().column;
    if (isword("not")) {
      next();
      return positioned(checked(makenot(factor())), line, column);
    }
    if (issym("-")) {
      next();
      return positioned(checked(makenegate(factor())), line, column);
    }
    if (issym("+")) {
      next();
      return factor();
    }
    return positioned(postfix(primary()), line, column);
  }

  Texprp primary() {
    const int line = tok().line, column = tok().column;
    const Ttoken t = tok();
    switch (t.kind) {
      case Ttok::integer: next(); return makeliteral(Tvalue::integer(t.integer));
      case Ttok::real: next(); return makeliteral(Tvalue::real(t.real));
      case Ttok::text: next(); return makeliteral(Tvalue::text(t.text));
      case Ttok::end: expected(QStringLiteral("Expression"));
      default: break;
    }
    if (issym("(")) {
      next();
      Texprp e = expression();
      expect(")");
      return e;
    }
    if (issym("[")) {
      next();
      Texprs items;
      if (!issym("]")) {
        for (;;) {
          items.push_back(expression());
          if (!issym(",")) break;
          next();
        }
      }
      expect("]");
      return positioned(makearrayliteral(std::move(items)), line, column);
    }
    if (!isname()) expected(QStringLiteral("Expression"));
    return identifier();
  }

  Texprp postfix(Texprp e) {
    for (;;) {
      const int line = tok().line, column = tok().column;
      if (issym("[")) {
        next();
        Texprp i = expression();
        Texprp j;
        if (issym(",")) {
          next();
          j = expression();
        }
        expect("]");
        // Two bracket pairs in a row join into one two-dimensional access, the same as a[i, j]. A
        // third pair starts a new index on that result, so a[1][2][3] reads (a[1, 2])[3].
        if (!j && issym("[")) {  // a[i][j]
          next();
          j = expression();
          expect("]");
        }
        e = positioned(checked(makeindex(std::move(e), std::move(i), std::move(j))), line, column);
      } else if (issym(".")) {
        next();
        // Any word will do after the dot, reserved or not, because it cannot start anything else
        // there.
        if (tok().kind != Ttok::word) expected(QStringLiteral("Identifier"));
        const QString member = tok().text;
        next();
        // Taken before arguments() moves on: afterwards `x.f` and `x.f()` would look alike, since
        // both lists are empty.
        const bool parens = issym("(");
        Texprs args = arguments();
        e = positioned(checked(makemember(std::move(e), member, std::move(args), parens)), line, column);
      } else {
        return e;
      }
    }
  }

  // ---- statements
  Tstmtp statement() {
    Tnest nest(*this);
    const int line = tok().line, column = tok().column;
    Tstmtp s = bare();
    s->line = line;
    s->column = column;
    return s;
  }

  // The tokens that may follow a statement. They make the empty statement legal, as in `begin end`
  // or before a stray semicolon.
  bool atstatementend() const {
    return atend() || issym(";") || isword("end") || isword("until") || isword("else") || isword("except") ||
           isword("finally");
  }

  Tstmtp bare() {
    if (atstatementend()) return makeblock({});
    // A registered or declared name wins over the statement words. If the script has a variable
    // called exit, `exit := 1` is an assignment and not a jump.
    if (tok().kind == Ttok::word && !registered(tok().text) && !lookup(tok().text)) {
      if (isword("begin")) return compound();
      if (isword("if")) return ifstatement();
      if (isword("while")) return whilestatement();
      if (isword("repeat")) return repeatstatement();
      if (isword("for")) return forstatement();
      if (isword("case")) return casestatement();
      if (isword("try")) return trystatement();
      if (isword("raise")) {
        // raise takes no operand here, so it makes sense just where an except block is being
        // handled.
        if (handlers == 0) error(QStringLiteral("'raise' outside an except block"));
        next();
        return makeraise();
      }
      if (isword("break") || isword("continue")) {
        if (loops == 0) error(QStringLiteral("'%1' outside a loop").arg(tok().text));
        const Tflow f = isword("break") ? Tflow::breakloop : Tflow::continueloop;
        next();
        return makeflow(f);
      }
      if (isword("exit")) {
        next();
        return makeflow(Tflow::exitroutine);
      }
    }
    if (!isname()) expected(QStringLiteral("Statement"));
    const int line = tok().line, column = tok().column;
    if (peek().kind == Ttok::symbol && peek().text == QLatin1String(":=")) {
      const QString n = tok().text;
      next();
      next();
      // The value is parsed before target() can create the variable, so `x := x + 1` with x
      // unknown fails with an unknown identifier instead of reading a new, empty variable.
      Texprp value = expression();
      return makeassign(target(n, line, column), std::move(value));
    }
    // Parses a factor and not a whole expression, so that the ":=" after a target such as
    // `f.Caption` or `a[1]` is still to come.
    Texprp e = factor();
    if (issym(":=")) {
      if (!e->assignable()) error(QStringLiteral("Cannot assign to this expression"));
      next();
      return makeassign(std::move(e), expression());
    }
    // An expression may stand alone as a statement if it is a call; a lone variable name is
    // refused.
    if (!e->call) throw Tcompileerror{QStringLiteral("Statement expected"), line, column};
    return makecallstatement(std::move(e));
  }

  // Semicolons separate statements, so one before the end adds an empty statement: `a; b; end`
  // gives three items, the last an empty block.
  std::vector<Tstmtp> sequence() {
    std::vector<Tstmtp> items;
    for (;;) {
      items.push_back(statement());
      if (!issym(";")) return items;
      next();
    }
  }

  Tstmtp compound() {
    next();
    std::vector<Tstmtp> items = sequence();
    expectword("end");
    return makeblock(std::move(items));
  }

  Texprp condition() { return expression(); }

  Tstmtp ifstatement() {
    next();
    Texprp cond = condition();
    expectword("then");
    Tstmtp then = statement();
    Tstmtp otherwise;
    // An inner if reaches this test first, so an else belongs to the nearest if that has none yet.
    if (isword("else")) {
      next();
      otherwise = statement();
    }
    return makeif(std::move(cond), std::move(then), std::move(otherwise));
  }

  Tstmtp loopbody() {
    ++loops;
    Tstmtp s = statement();
    --loops;
    return s;
  }

  Tstmtp whilestatement() {
    next();
    Texprp cond = condition();
    expectword("do");
    return makewhile(std::move(cond), loopbody());
  }

  Tstmtp repeatstatement() {
    next();
    ++loops;
    std::vector<Tstmtp> items = sequence();
    --loops;
    expectword("until");
    // Built before the call below, because C++ does not fix the order in which arguments are
    // evaluated and the body must be parsed ahead of the until condition.
    Tstmtp body = makeblock(std::move(items));
    return makerepeat(std::move(body), condition());
  }

  Tstmtp forstatement() {
    next();
    const int line = tok().line, column = tok().column;
    const QString n = name();
    Texprp variable = target(n, line, column);
    const Ttype* t = declaredtype(*variable);
    // An undeclared loop variable was just created by target() as a variant, which is why that
    // kind is accepted beside integer.
    if (t->kind != Tkind::integer && t->kind != Tkind::unassigned)
      throw Tcompileerror{QStringLiteral("Ordinal variable expected"), line, column};
    expect(":=");
    Texprp from = expression();
    bool down = false;
    if (isword("downto")) down = true;
    else if (!isword("to")) expected(QStringLiteral("'to'"));
    next();
    Texprp to = expression();
    expectword("do");
    return makefor(std::move(variable), std::move(from), std::move(to), down, loopbody());
  }

  Tvalue caselabel() {
    const int line = tok().line, column = tok().column;
    Texprp e = expression();
    const Tvalue* v = e->literal();
    if (!v || (v->kind() != Tkind::integer && v->kind() != Tkind::text && v->kind() != Tkind::boolean))
      throw Tcompileerror{QStringLiteral("Constant expression expected"), line, column};
    return *v;
  }

  Tstmtp casestatement() {
    next();
    Texprp selector = expression();
    expectword("of");
    std::vector<Tcasebranch> branches;
    Tstmtp otherwise;
    while (!isword("end") && !isword("else")) {
      Tcasebranch b;
      for (;;) {
        Tcaselabel label;
        label.lo = caselabel();
        // A single label is a range of one value: `3, 5..7` becomes 3 to 3 and 5 to 7.
        label.hi = label.lo;
        if (issym("..")) {
          next();
          label.hi = caselabel();
        }
        b.labels.push_back(std::move(label));
        if (!issym(",")) break;
        next();
      }
      expect(":");
      b.body = statement();
      branches.push_back(std::move(b));
      // The last branch may omit its semicolon. A semicolon also decides who owns an else: after
      // `1: if a then b; else` it belongs to the case, without the semicolon to the if.
      if (!issym(";")) break;
      next();
    }
    if (isword("else")) {
      next();
      otherwise = makeblock(sequence());
    }
    expectword("end");
    return makecase(std::move(selector), std::move(branches), std::move(otherwise));
  }

  Tstmtp trystatement() {
    next();
    Tstmtp body = makeblock(sequence());
    if (isword("except")) {
      next();
      // Counted around the handler alone, so raise is refused in the try part unless an outer
      // except block encloses it.
      ++handlers;
      Tstmtp handler = makeblock(sequence());
      --handlers;
      expectword("end");
      return maketryexcept(std::move(body), std::move(handler));
    }
    // A try has either an except or a finally part. To have both, a script nests one try in
    // another.
    expectword("finally");
    Tstmtp final = makeblock(sequence());
    expectword("end");
    return maketryfinally(std::move(body), std::move(final));
  }
};

}  // namespace

std::unique_ptr<Tprogram> compileprogram(const Tscriptengine& engine, const QString& source) {
  return Tcompiler(engine, source).run();
}

}  // namespace vemra::script
