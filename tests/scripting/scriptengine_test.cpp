// The script engine: scripts as input, their output text or their error
// (message and line) as expected result.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <numerics/runtimerandom.h>
#include <scripting/scriptengine.h>

namespace vemra::script {
namespace {

// An engine with `textout` writing lines, and the errors it reports.
class Tscripthost {
 public:
  Tscripthost() {
    engine.registerroutine(QStringLiteral("textout"), 1, Tresult::text, [this](const Tscriptargs& a) {
      out << a.text(0);
      return Tvalue();
    });
    engine.onerror = [this](const Tscripterror& e) { errors.push_back(e); };
  }
  QString run(const QString& source) {
    out.clear();
    errors.clear();
    engine.execute(source);
    return out.join(QLatin1Char('|'));
  }
  QString error() const { return errors.empty() ? QString() : errors.front().message; }
  int errorline() const { return errors.empty() ? 0 : errors.front().line; }

  Tscriptengine engine;
  QStringList out;
  std::vector<Tscripterror> errors;
};

struct Toutputcase {
  const char* script;
  const char* output;
};

TEST(Scriptengine, language) {
  const Toutputcase cases[] = {
      // Precedence, and / always real.
      {"textout(2 + 3 * 4); textout((2 + 3) * 4); textout(7 / 2); textout(-2 * 3 + 1)", "14|20|3.5|-5"},
      // div truncates towards zero, mod takes the dividend's sign (python3: int(a/b), math.fmod(a, b)).
      {"textout(-7 div 2); textout(-7 mod 2); textout(7 div -2); textout(7 mod -2); textout(-7 div -2); textout(-7 mod -2)",
       "-3|-1|-3|1|3|-1"},
      // Round sends halves to even (python3: round(x)).
      {"textout(Round(0.5)); textout(Round(1.5)); textout(Round(2.5)); textout(Round(-0.5)); textout(Round(-1.5)); "
       "textout(Round(-2.5))",
       "0|2|2|0|-2|-2"},
      {"textout(Trunc(-2.7)); textout(Frac(2.5)); textout(Int(-2.5)); textout(Odd(3)); textout(Sqr(3)); textout(Abs(-2.5))",
       "-2|0.5|-2|True|9|2.5"},
      {"textout(2147483647 + 1); textout($FF); textout(1 shl 40); textout(-1 shr 60); textout(6 and 3); textout(6 xor 3)",
       "2147483648|255|1099511627776|15|2|5"},
      // General number format: shortest, 15 significant digits (python3: '%.15g' % (1/3)).
      {"textout(1/3); textout(0.1); textout(1e20); textout(1.5e-7); textout(FloatToStr(100)); textout(Sqrt(-1)); "
       "textout(Ln(0))",
       "0.333333333333333|0.1|1E20|1.5E-7|100|NAN|-INF"},
      // Texts: quotes, codes, joining, comparison by character codes.
      {"textout('it''s' + #65#$42 + 'c'); textout(Length('abc')); textout('x' + 1.5); textout(Ord('A')); textout(Chr(97))",
       "it'sABc|3|x1.5|65|a"},
      {"textout('abc' < 'abd'); textout('ab' < 'abc'); textout('B' < 'a'); textout('abc' = 'ABC'); textout('b' >= 'abc')",
       "True|True|True|False|True"},
      // Copy, Pos, Delete and Insert at their edges.
      {"textout(Copy('Hello', 2, 3)); textout(Copy('Hello', 0, 2)); textout(Copy('Hello', 4, 10)); "
       "textout(Copy('Hello', 6, 1)); textout(Copy('Hello', 2, -1)); textout(Pos('l', 'Hello')); "
       "textout(Pos('z', 'Hello')); textout(Pos('', 'Hello'))",
       "ell|He|lo|||3|0|0"},
      {"s := 'Hello'; Delete(s, 2, 2); textout(s); s := 'Hello'; Delete(s, 0, 2); textout(s); s := 'Hello'; "
       "Delete(s, 4, 10); textout(s); s := 'Hello'; Insert('XY', s, 1); textout(s); s := 'Hello'; Insert('XY', s, 10); "
       "textout(s); s := 'Hello'; Insert('XY', s, 0); textout(s)",
       "Hlo|Hello|Hel|XYHello|HelloXY|XYHello"},
      {"textout(UpperCase('aB')); textout(LowerCase('aB')); textout('[' + Trim('  a b ') + ']'); textout(StrToInt(' 42 ') + 1); "
       "textout(StrToFloat('2.5') * 2); textout(IntToStr(7) + '!')",
       "AB|ab|[a b]|43|5|7!"},
      // Comments of three kinds; case-insensitive names; program, uses; end.
      {"program Test; uses Math, System.Classes;\n{ one }\n(* two *)\nvar X: Integer;\nbegin // three\n  x := 4; TEXTOUT(X)\nend.\n"
       "this text after the end is not read",
       "4"},
      // Implicit declaration; typed variables start at 0, '' and False; conversions on assignment.
      {"var i: integer; d: double; s: string; b: boolean; v;\ntextout(i); textout(d); textout('[' + s + ']'); textout(b); "
       "textout(VarIsArray(v)); i := 2.5; textout(i); i := 3.5; textout(i); s := 12; textout(s + 'x'); fresh := 5; textout(fresh)",
       "0|0|[]|False|False|2|4|12x|5"},
      // Control flow.
      {"for i := 1 to 3 do textout(i); for i := 3 downto 1 do textout(i); for i := 2 to 1 do textout('never')", "1|2|3|3|2|1"},
      {"i := 0; while True do begin i := i + 1; if i = 2 then continue; if i > 3 then break; textout(i) end; "
       "repeat i := i - 1 until i = 0; textout(i)",
       "1|3|0"},
      {"for i := 1 to 9 do case i of 1: textout('one'); 2, 3: textout('two or three'); 5..7: textout('five to seven'); "
       "else textout('other') end",
       "one|two or three|two or three|other|five to seven|five to seven|five to seven|other|other"},
      {"s := 'pear'; case s of 'apple': textout(1); 'pear', 'plum': textout(2) end; case 'z' of 'a'..'m': textout(3); "
       "'n'..'z': textout(4) end",
       "2|4"},
      // Boolean operators skip the right side when the left decides.
      {"function loud: boolean; begin textout('evaluated'); Result := True end;\n"
       "textout(False and loud); textout(True or loud); textout(True and loud); textout(not (1 > 2))",
       "False|True|evaluated|True|True"},
      // Routines: recursion, Result or the name, var and const parameters, locals, exit.
      {"function fib(n: integer): integer; begin if n < 2 then fib := n else fib := fib(n - 1) + fib(n - 2) end;\n"
       "procedure swap(var a, b; const c: integer); var t; begin t := a; a := b; b := t + c end;\n"
       "function first(x): integer; begin Result := 1; exit; Result := 2 end;\n"
       "begin textout(fib(20)); x := 1; y := 2; swap(x, y, 10); textout(x); textout(y); textout(first(0)) end.",
       "6765|2|11|1"},
      {"procedure setit(var e: integer); begin e := 9 end;\nvar a: array[1..2] of integer;\nsetit(a[2]); textout(a[2])", "9"},
      // Arrays: bounds, two dimensions, a[i][j], value semantics, unboxed numbers.
      {"var a: array[1..3] of double; m: array[0..1, 5..6] of integer;\n"
       "a[2] := 1.5; m[1, 6] := 7; m[0][5] := 3; textout(a[2]); textout(m[1][6]); textout(m[0, 5]); textout(Low(a)); "
       "textout(High(a)); textout(Length(a)); b := a; b[2] := 0; textout(a[2]); textout(VarArrayDimCount(m))",
       "1.5|7|3|1|3|3|1.5|2"},
      {"v := VarArrayCreate([1, 2, -1, 1], varDouble); v[2, -1] := 4; textout(VarArrayLowBound(v, 2)); "
       "textout(VarArrayHighBound(v, 1)); textout(v[2][-1] + 0.5); textout(VarIsArray(v)); "
       "w := VarArrayCreate([0, 1], varString); textout('[' + w[0] + ']')",
       "-1|2|4.5|True|[]"},
      {"var d: array of integer; SetLength(d, 3); d[2] := 5; SetLength(d, 4); textout(d[2]); textout(High(d)); "
       "s := 'ab'; textout(s[2]); s[1] := 'x'; textout(s); Inc(d[2]); Inc(d[2], 10); Dec(d[3]); textout(d[2]); textout(d[3])",
       "5|3|b|xb|16|-1"},
      // A chain of 10^6 nested arrays is built and released without exhausting the stack.
      {"a := VarArrayCreate([0, 0], varVariant); for i := 1 to 1000000 do begin b := VarArrayCreate([0, 0], varVariant); "
       "b[0] := a; a := b end; textout(VarIsArray(a[0][0]))",
       "True"},
      // Exceptions: except catches and goes on; finally always runs.
      {"try x := 1 div 0; textout('not here') except textout('caught') end; "
       "try try textout('body') finally textout('finally') end except textout('no error') end; textout('end')",
       "caught|body|finally|end"},
  };
  for (const auto& c : cases) {
    Tscripthost host;
    EXPECT_EQ(host.run(QString::fromUtf8(c.script)), QString::fromUtf8(c.output)) << c.script << "\n" << host.error().toStdString();
    EXPECT_TRUE(host.errors.empty()) << c.script << "\n" << host.error().toStdString() << " line " << host.errorline();
  }
}

struct Terrorcase {
  const char* script;
  const char* message;  // prefix
  int line;
  const char* output;  // what ran before the error
};

TEST(Scriptengine, errors) {
  const std::string deep = "x := " + std::string(1001, '(') + "1" + std::string(1001, ')');
  // Constant terms would be folded into one number; a variable's are not.
  std::string chain = "y := 1; x := y";
  for (int k = 0; k < 1001; ++k) chain += " + y";
  const Terrorcase cases[] = {
      // Compile errors stop before any statement runs.
      {"textout(1);\ntextout(x)", "Unknown identifier: x", 2, ""},
      {"textout(1);\ny := ;", "Expression expected", 2, ""},
      {"textout('abc)", "Unterminated string", 1, ""},
      {"{ never closed", "Unterminated comment", 1, ""},
      {"function f(x: integer): integer;\n  external 'libc.so.6' name 'abs';\ntextout(f(1))",
       "External routines are not supported", 2, ""},
      {"procedure p(var a); begin end;\np(1 + 2)", "Variable required", 2, ""},
      {"textout(Copy('a'))", "Wrong number of arguments for copy", 1, ""},
      {"var a: array[1..2] of integer;\nfor i := 1 to 2 do\n  if i = 2 then break2", "Unknown identifier: break2", 3, ""},
      {"raise", "'raise' outside an except block", 1, ""},
      {deep.c_str(), "Expression too deeply nested", 1, ""},
      {chain.c_str(), "Expression too deeply nested", 1, ""},
      // Run-time errors stop at the failing statement.
      {"textout(1);\nx := 0;\ntextout(1 / x);\ntextout(2)", "Division by zero", 3, "1"},
      {"x := 0;\ntextout(5 div x)", "Division by zero", 2, ""},
      {"var a: array[1..3] of integer;\na[4] := 1", "Index out of bounds", 2, ""},
      {"v := VarArrayCreate([1, 2], varDouble);\ntextout(v[1, 1])", "Wrong number of indices", 2, ""},
      {"var i: integer;\ni := 'abc'", "Type mismatch", 2, ""},
      {"var d: double;\nd := 'abc'", "Type mismatch", 2, ""},
      {"x := 'a' - 1", "Type mismatch", 1, ""},
      {"x := 9223372036854775807;\nx := x + 1", "Integer overflow", 2, ""},
      {"x := Trunc(Sqrt(-1))", "Invalid floating point operation", 1, ""},
      {"x := Round(1e300)", "Invalid floating point operation", 1, ""},
      {"x := StrToInt('12a')", "'12a' is not a valid integer value", 1, ""},
      {"function f(n: integer): integer;\nbegin\n  Result := f(n + 1)\nend;\nx := f(0)", "Stack overflow", 3, ""},
      {"a := VarArrayCreate([1, 20000, 1, 20000], varDouble)", "Array too large", 1, ""},
      {"var a: array[1..300000000] of double;\ntextout(1)", "Array too large", 1, ""},
      // raise passes the error on with its own line.
      {"try\n  x := 1 div 0\nexcept\n  textout('seen');\n  raise\nend", "Division by zero", 2, "seen"},
      {"o := nil;\no.Caption := 'x'", "Object is nil", 2, ""},
  };
  for (const auto& c : cases) {
    Tscripthost host;
    const QString out = host.run(QString::fromUtf8(c.script));
    ASSERT_EQ(host.errors.size(), 1u) << c.script;
    EXPECT_TRUE(host.error().startsWith(QString::fromUtf8(c.message))) << c.script << "\n" << host.error().toStdString();
    EXPECT_EQ(host.errorline(), c.line) << c.script;
    EXPECT_EQ(out, QString::fromUtf8(c.output)) << c.script;
  }
  // The column is that of the offending name; compile and run-time errors are told apart.
  Tscripthost host;
  host.run(QStringLiteral("x := 1;\n  y := x + z"));
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors.front().column, 12);
  EXPECT_FALSE(host.errors.front().runtime);
  host.run(QStringLiteral("x := 1 div 0"));
  EXPECT_TRUE(host.errors.front().runtime);
}

TEST(Scriptengine, registeredroutinesconvertargumentsandwinoverkeywords) {
  Tscripthost host;
  host.engine.registerroutine(QStringLiteral("array"), 2, Tresult::variant, [](const Tscriptargs& a) {
    const std::int64_t lo[2] = {1, 1}, hi[2] = {a.integer(0), a.integer(1)};
    return Tvalue::array(Tarray::make(2, lo, hi, Tkind::real));
  });
  host.engine.registerroutine(QStringLiteral("half"), 1, Tresult::real,
                              [](const Tscriptargs& a) { return Tvalue::real(a.real(0) / 2); });
  host.engine.registerroutine(QStringLiteral("nothing"), 0, Tresult::text, [](const Tscriptargs&) { return Tvalue(); });
  host.engine.registerconstant(QStringLiteral("answer"), Tvalue::integer(42));
  EXPECT_EQ(host.run(QStringLiteral("a := array(3, 4); a[3, 4] := half(answer); textout(a[3][4]); textout(VarArrayHighBound(a, 2)); "
                                    "x := nothing; textout(VarIsArray(x)); textout(half(3))")),
            QStringLiteral("21|4|False|1.5"));
  EXPECT_TRUE(host.errors.empty()) << host.error().toStdString();
  // A text where a number is needed: "Type mismatch", on the line of the call.
  host.run(QStringLiteral("x := 1;\ny := half('a')"));
  EXPECT_EQ(host.error(), QStringLiteral("Type mismatch"));
  EXPECT_EQ(host.errorline(), 2);
  host.run(QStringLiteral("answer := 1"));
  EXPECT_EQ(host.error(), QStringLiteral("Cannot assign to answer"));
}

TEST(Scriptengine, classesshowmessageandinputbox) {
  struct Tbutton {
    QString caption;
    int* alive;
    explicit Tbutton(int* a) : alive(a) { ++*alive; }
    ~Tbutton() { --*alive; }
  };
  int alive = 0;
  Tscripthost host;
  Tscriptclass button;
  button.name = QStringLiteral("TButton");
  button.create = [&alive](const Tvalue&) { return std::make_shared<Tbutton>(&alive); };
  button.properties.insert(QStringLiteral("Caption"),
                           {[](void* b) { return Tvalue::text(static_cast<Tbutton*>(b)->caption); },
                            [](void* b, const Tvalue& v) { static_cast<Tbutton*>(b)->caption = totext(v); }});
  button.methods.insert(QStringLiteral("Shout"), {1, Tresult::text, [](void* b, const Tscriptargs& a) {
                                                    return Tvalue::text(static_cast<Tbutton*>(b)->caption.toUpper() + a.text(0));
                                                  }});
  host.engine.registerclass(button);
  QStringList shown;
  host.engine.onshowmessage = [&shown](const QString& s) { shown << s; };
  host.engine.oninputbox = [](const QString& caption, const QString& prompt, const QString& value) {
    return caption + prompt + value;
  };
  const int seen = 0;
  EXPECT_EQ(host.run(QStringLiteral("var b: TButton;\nb := TButton.Create(nil); b.caption := 'ok'; textout(b.Caption); "
                                    "textout(b.shout('!')); c := TButton.Create(b); b.Free; ShowMessage('hi'); "
                                    "textout(InputBox('a', 'b', 'c'))")),
            QStringLiteral("ok|OK!|abc"));
  EXPECT_TRUE(host.errors.empty()) << host.error().toStdString();
  EXPECT_EQ(shown, QStringList{QStringLiteral("hi")});
  EXPECT_EQ(alive, seen);  // c was released with the run
  host.run(QStringLiteral("b := TButton.Create(nil);\nb.Free;\ntextout(b.Caption)"));
  EXPECT_EQ(host.error(), QStringLiteral("Object already freed"));
  EXPECT_EQ(host.errorline(), 3);
  host.run(QStringLiteral("b := TButton.Create(nil);\nb.Width := 3"));
  EXPECT_EQ(host.error(), QStringLiteral("Unknown member: width"));
}

TEST(Scriptengine, stopendsarunawayscriptthatexceptcannotcatch) {
  Tscripthost host;
  int yields = 0;
  host.engine.onyield = [&] {
    if (++yields == 3) host.engine.requeststop();
  };
  host.run(QStringLiteral("textout('start');\ntry\n  while True do x := 1\nexcept\n  textout('caught')\nend"));
  EXPECT_EQ(host.out, QStringList{QStringLiteral("start")});
  EXPECT_EQ(host.error(), QStringLiteral("Script stopped"));
  EXPECT_EQ(host.errorline(), 3);
  EXPECT_FALSE(host.engine.running());
  // A loop of calls is stopped too, and the next run starts afresh.
  yields = 0;
  host.run(QStringLiteral("procedure p; begin x := 1 end;\nrepeat p until False"));
  EXPECT_EQ(host.error(), QStringLiteral("Script stopped"));
  EXPECT_EQ(host.run(QStringLiteral("textout(1)")), QStringLiteral("1"));
}

// A routine that took long is followed by a check however few steps there
// are: a loop of 100 calls of 20 ms each is stopped at the first hook, long
// before the 4,096 steps after which the count alone would check.
TEST(Scriptengine, alongstepisfollowedbyacheck) {
  Tscripthost host;
  int calls = 0;
  host.engine.registerroutine(QStringLiteral("slow"), 0, Tresult::none, [&calls](const Tscriptargs&) {
    ++calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Tvalue();
  });
  host.engine.onyield = [&host] { host.engine.requeststop(); };
  host.run(QStringLiteral("for i := 1 to 100 do\n  slow;\ntextout('done')"));
  EXPECT_EQ(host.error(), QStringLiteral("Script stopped"));
  EXPECT_LT(calls, 100);
  EXPECT_TRUE(host.out.isEmpty());
}

// The memory limit counts texts and arrays together and refuses what would
// pass it before it is allocated; the run ends with a message naming the
// limit, which `except` cannot catch.
TEST(Scriptengine, memorylimitstopsthescriptwithamessage) {
  struct Tcase {
    const char* script;
    int line;
    const char* output;  // what ran before the limit was reached
  };
  const Tcase cases[] = {
      // 31 doublings of a text would ask for 4 GB at the end.
      {"s := 'x';\nfor i := 1 to 31 do\n  s := s + s;\ntextout('end')", 3, ""},
      {"s := 'x';\nfor i := 1 to 31 do\n  Insert(s, s, 1)", 3, ""},
      // Many arrays, each well under the limit.
      {"list := VarArrayCreate([1, 100], varVariant);\nfor i := 1 to 100 do\n  list[i] := VarArrayCreate([1, 10000], "
       "varDouble)",
       3, ""},
      // An array of 2.4 MB and a text of 2 MB: each fits, both do not.
      {"a := VarArrayCreate([1, 300000], varDouble);\ns := '';\ntextout(1);\nSetLength(s, 1000000)", 4, "1"},
      {"s := '';\nSetLength(s, 1000000);\na := VarArrayCreate([1, 300000], varDouble)", 3, ""},
      {"s := '';\ntry\n  SetLength(s, 3000000)\nexcept\n  textout('caught')\nend", 3, ""},
  };
  for (const auto& c : cases) {
    Tscripthost host;
    host.engine.memorylimit = 4 << 20;
    const QString out = host.run(QString::fromUtf8(c.script));
    ASSERT_EQ(host.errors.size(), 1u) << c.script;
    EXPECT_EQ(host.error(), QStringLiteral("The script needs more than 4 MB for its texts and arrays")) << c.script;
    EXPECT_EQ(host.errorline(), c.line) << c.script;
    EXPECT_EQ(out, QString::fromUtf8(c.output)) << c.script;
    EXPECT_TRUE(host.errors.front().runtime);
  }
}

// Each text or array goes back to the budget when it is released: a run
// that makes and drops hundreds of megabytes one piece at a time stays
// within 4 MB, and every run, stopped or not, leaves the count as it found
// it.
TEST(Scriptengine, releasedmemorygoesbacktothebudget) {
  const char* const scripts[] = {
      "for i := 1 to 200 do\n  a := VarArrayCreate([1, 200000], varDouble);\n"
      "for i := 1 to 200 do\nbegin\n  s := '';\n  SetLength(s, 1000000)\nend;\ntextout('done')",
      "s := 'x';\nfor i := 1 to 31 do\n  s := s + s",
  };
  for (const char* script : scripts) {
    Tscripthost host;
    host.engine.memorylimit = 4 << 20;
    ASSERT_TRUE(host.engine.compile(QString::fromUtf8(script)));
    const std::int64_t before = memoryheld();
    host.engine.run();
    EXPECT_EQ(memoryheld(), before) << script;
  }
  Tscripthost host;
  host.engine.memorylimit = 4 << 20;
  EXPECT_EQ(host.run(QString::fromUtf8(scripts[0])), QStringLiteral("done"));
  EXPECT_TRUE(host.errors.empty());
}

TEST(Scriptengine, randomfollowstheruntimegenerator) {
  Tscripthost host;
  setruntimeseed(7);
  const std::int32_t a = runtimerandom(100);
  const double b = runtimerandom();
  setruntimeseed(7);
  EXPECT_EQ(host.run(QStringLiteral("textout(Random(100)); textout(Random)")),
            QString::number(a) + QLatin1Char('|') + QString::number(b, 'g', 15));
}

TEST(Scriptengine, anyprefixcompilesorisrefused) {
  // Fragments cut from a valid script: each compiles or gives one compile error.
  const QString script = QStringLiteral(
      "program p; const n = 3; var a: array[1..n, 1..2] of double;\n"
      "function f(var x; const y: integer): double; var t; begin t := x; x := y; Result := t * 2 end;\n"
      "begin for i := 1 to n do begin a[i][1] := f(a[i, 2], i); case i of 1..2: x := 'a''b'#13; else raise end end;\n"
      "try x := (1 + 2) * -3 div 4 mod 5 except x := not True end end.");
  for (int cut = 0; cut < script.size(); cut += 3) {
    Tscriptengine engine;
    int errors = 0;
    engine.onerror = [&errors](const Tscripterror& e) {
      ++errors;
      EXPECT_GE(e.line, 1);
    };
    const bool ok = engine.compile(script.left(cut));
    EXPECT_EQ(ok, errors == 0);
  }
}

}  // namespace
}  // namespace vemra::script
