// The declaration and function-head parser, seen through the tag file of a
// function-list run: source in, tag lines out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyser/anal_inputs.h"
#include "anal_support.h"
#include "shell/startup.h"

namespace {

// One function-list case: lang is 0 for the C and C++ files and 2 for the Java files here, file is
// the name the tag lines carry, and name labels a failing case.
struct parse_case {
    const char *name;
    int lang;
    const char *file;
    std::string source;
    std::string tags;  // the tag lines after the file header
};

// Runs a function-list pass on the source under the given file name and returns the tag lines. The
// CODE messages of that same run are read separately through anal_test::code_output.
std::string list_of(const parse_case &c) { return anal_test::function_list(c.lang, c.file, c.source); }

// In the expected tags, a plain name() is a definition at file scope, and each "'" after a name
// marks one enclosing level, as in get'() inside class A. "A:" opens a class level and a second
// colon a nested one. "□" marks a namespace, and ";" ends an enum row, which carries its
// declarators, as in "c1,c2;".
TEST(Parser, Declarations)
{
    // Only definitions give rows. Prototypes, extern declarations, function-pointer variables and
    // initialisers, even braced ones, add none. The "xxx(...)(){" case drops its first head
    // entirely and keeps g. A typedef'd or declared struct is named by its declarators, as POINT:
    // or x,y: show.
    const parse_case cases[] = {
        {"definitions against prototypes", 0, "a.c",
         "int f(int);\nextern int g(void);\nint f(int x)\n{\n  return x;\n}\nint (*fp)(int);\nint v = 1, w;\n", "a.c 3 f()\n"},
        {"initialisers with groups at file scope", 0, "a.c",
         "const int K[4] = {1, 2, 3, 4};\nint n = (1 + 2);\nint (*table[])(void) = { f, g };\n"
         "int f(void) { return K[0]; }\n",
         "a.c 4 f()\n"},
        {"old-style head", 0, "a.c", "int f(a, b)\nint a;\nchar *b;\n{\n  return a;\n}\n", "a.c 1 f()\n"},
        {"const member and initialiser list", 0, "a.cpp",
         "int A::get() const { return v; }\nA::A(int x) : v(x), w(0) {}\n", "a.cpp 1 get()\na.cpp 2 A()\n"},
        {"operator names", 0, "a.cpp",
         "bool A::operator==(const A &o) const { return true; }\nvoid *operator new(size_t n) { return 0; }\n"
         "int A::operator()(int x) { return x; }\n",
         "a.cpp 1 operator==()\na.cpp 2 operatornew()\na.cpp 3 operator()()\n"},
        {"xxx(...)(){", 0, "a.c", "int f(int a)(int b) { return 0; }\nint g() { return 1; }\n", "a.c 2 g()\n"},
        {"typedef struct named by its declarator", 0, "a.c",
         "typedef struct {\n  int a;\n} POINT;\nint f() { return 0; }\n", "a.c 1 POINT:()\na.c 4 f()\n"},
        {"struct with declarators", 0, "a.c", "struct tag {\n  int a;\n} x, y;\n", "a.c 1 x,y:()\n"},
        {"member declarator after a parenthesised group", 0, "a.c",
         "struct S {\n  char alignas (8) a[4];\n};\nint f(void) { return 0; }\n", "a.c 1 S:()\na.c 4 f()\n"},
        {"class with methods", 0, "a.cpp",
         "class A : public B {\npublic:\n  A();\n  int get() const { return v; }\nprivate:\n  int v;\n};\nint after() { return 1; }\n",
         "a.cpp 1 A:()\na.cpp 4 get'()\na.cpp 8 after()\n"},
        {"namespace and extern C", 0, "a.cpp",
         "namespace N {\nint f() { return 0; }\n}\nextern \"C\" {\nint g(void) { return 1; }\n}\n",
         "a.cpp 1 □N:()\na.cpp 2 f'()\na.cpp 5 g()\n"},
        {"enum declarators", 0, "a.c", "enum color { RED, GREEN } c1, c2;\nenum { A, B };\nenum e2 { X };\n",
         "a.c 1 c1,c2;()\na.c 2 ;()\na.c 3 e2;()\n"},
        {"list-0 and list-6 words", 0, "a.c",
         "LRESULT CALLBACK WndProc(HWND h, UINT m)\n{\n  return 0;\n}\nvoid WINAPI Run(void) { }\n",
         "a.c 1 WndProc()\na.c 5 Run()\n"},
        {"list-1 and list-2 words", 0, "a.cpp",
         "class A {\n  Q_OBJECT\n  DECLARE_MESSAGE_MAP()\npublic:\n  void f() {}\n};\n",
         "a.cpp 1 A:()\na.cpp 5 f'()\n"},
        {"list-3 word", 0, "a.c", "__declspec(dllexport) int f(void) { return 0; }\n", "a.c 1 f()\n"},
        {"list-4 and list-5 words", 0, "a.cpp",
         "int A::f() const noexcept { return 0; }\nvoid g() throw() { }\n", "a.cpp 1 f()\na.cpp 2 g()\n"},
        {"list-7 word", 0, "a.cpp", "STDMETHOD_(ULONG, AddRef)(void) { return 1; }\n", "a.cpp 1 AddRef()\n"},
        {"macro call without ;", 0, "a.c", "MY_MACRO(x)\nint f(void) { return 0; }\n", "a.c 2 f()\n"},
        {"run of macro calls without ;", 0, "a.c",
         "int f(void) { return 0; }\nM(a0, b)\nM(a1, b)\nM(a2, b)\nint g(void) { return 1; }\n", "a.c 1 f()\na.c 5 g()\n"},
        {"old-style head with pointer parameters", 0, "a.c",
         "int f(a, cb, t)\nint a;\nint (*cb)(int,\n  int);\nchar (*t)[4];\n{\n  return a;\n}\n", "a.c 1 f()\n"},
        {"comment between ) and {", 0, "a.c", "int f(void) /* note */\n{\n  return 0;\n}\n", "a.c 1 f()\n"},
        {"static function", 0, "a.c", "static void s(void) { }\n", "a.c 1 s()\n"},
        {"parenthesised declarator", 0, "a.cpp", "int (__cdecl f)(int) const { return 0; }\n", "a.cpp 1 (__cdecl f)()\n"},
        {"java class, static block, throws and anonymous class", 2, "A.java",
         "public class A {\n  static { init(); }\n  void run() throws IOException, E {\n  }\n"
         "  Runnable r = new Runnable() {\n    public void run() { }\n  };\n}\n",
         "A.java 1 A:()\nA.java 3 run'()\nA.java 5 Runnable{1}↓()\nA.java 6 run↑()\n"},
        {"java anonymous class inside a method", 2, "B.java",
         "class B {\n  void go() {\n    t = new Thread(r) {\n      public void run() { new X() { }; }\n    };\n  }\n"
         "  int after() { return 1; }\n}\n",
         "B.java 1 B:()\nB.java 2 go'()\nB.java 3 Thread{1}↓()\nB.java 4 run↑()\nB.java 7 after'()\n"},
    };
    // The case name follows a mismatch, so a failure shows which case it was.
    for (const auto &c : cases) EXPECT_EQ(list_of(c), c.tags) << c.name;
}

// A row starts on the line after the previous token's, whatever directive
// or inactive lines stand between: a region the preprocessor closed before
// a definition is part of its head.
TEST(Parser, RowsStartAfterThePreviousToken)
{
    const parse_case cases[] = {
        {"function after an include", 0, "a.c", "#include <stdio.h>\nint f(void) { return 0; }\n", "a.c 2 f()\n"},
        {"function after an inactive region", 0, "a.c",
         "int a;\n#ifdef FEATURE\nint feature_fn(void)\n{\n    return 1;\n}\n#endif\nint g(void)\n{\n    return 0;\n}\n",
         "a.c 2 g()\n"},
        {"function after an active #if and its #endif", 0, "a.c",
         "int a;\n#if 1\nint h(void) { return 1; }\n#endif\n\n#ifndef X\n#define Y 1\n#endif\nint k(void) { return 0; }\n",
         "a.c 2 h()\na.c 8 k()\n"},
        {"class and namespace after directives", 0, "a.cpp",
         "int a;\n#include \"b.h\"\n#ifdef NEVER\nint old();\n#endif\nnamespace n {\n#pragma once\nclass C {\n};\n}\n",
         "a.cpp 2 □n:()\na.cpp 7 C::()\n"},
        {"enum after a directive", 0, "a.c", "int a;\n#define E 1\nenum e { A, B };\n", "a.c 3 e;()\n"},
    };
    // Each mismatch is tagged with its case name, as in the cases above.
    for (const auto &c : cases) EXPECT_EQ(list_of(c), c.tags) << c.name;
}

// Heads that nearly every C project has, and what may stand between a
// parameter list and the body; each is followed by a definition, so a
// construct that swallows or misplaces what follows shows in the list.
// report: a report code the CODE output must show, or "" for none.
struct head_case {
    // The list case together with the report code expected from the same run.
    parse_case list;
    const char *report;
};

// Checks each case's whole list and its report code.
void expect_lists(const head_case *cases, size_t count)
{
    // The CODE output is read after each listing, so it describes that case's run; list_of must
    // come first.
    for (size_t i = 0; i < count; ++i) {
        const head_case &c = cases[i];
        EXPECT_EQ(list_of(c.list), c.list.tags) << c.list.name;
        const std::string code = anal_test::code_output();
        // An empty report means no "code(\"" text may appear anywhere in the output. Otherwise the
        // exact form code("E...") must appear, such as code("E9998") for a word after throw().
        if (c.report[0] == '\0') EXPECT_EQ(code.find("code(\""), std::string::npos) << c.list.name << "\n" << code;
        else EXPECT_NE(code.find(std::string("code(\"") + c.report + "\")"), std::string::npos) << c.list.name;
    }
}

TEST(Parser, CommonHeads)
{
    const head_case cases[] = {
        {{"typedef struct without a body before a prototype", 0, "a.c",
          "typedef struct tagX X;\nint proto(void);\nint f(void) { return 0; }\n", "a.c 3 f()\n"}, ""},
        {{"typedef union without a body", 0, "a.c", "typedef union U V;\nint f(void)\n{\n  return 0;\n}\n",
          "a.c 2 f()\n"}, ""},
        {{"extern C before a definition", 0, "a.c",
          "extern \"C\" int f(int a){ return a; }\nint g(void) { return 1; }\nint h(void) { return 2; }\n",
          "a.c 1 f()\na.c 2 g()\na.c 3 h()\n"}, ""},
        {{"old-style definition", 0, "a.c",
          "int old(a, b) int a; char *b; {\n  while (a) a--;\n  return 0;\n}\nint next(void) { return 1; }\n",
          "a.c 1 old()\na.c 5 next()\n"}, ""},
        {{"java enum after an access word", 2, "A.java",
          "class A {\n  public enum Color { RED, GREEN }\n  void m() { }\n}\nclass B { }\n",
          "A.java 1 A:()\nA.java 3 m'()\nA.java 5 B:()\n"}, ""},
        {{"reference-qualified member as a class's last", 0, "a.cpp",
          "class K {\n  int f() const& { return 1; }\n};\nint after(void) { return 0; }\n",
          "a.cpp 1 K:()\na.cpp 2 f'()\na.cpp 4 after()\n"}, ""},
        {{"&& qualifier and trailing return type", 0, "a.cpp",
          "int f() && { return 1; }\nauto g() -> int { return 2; }\nint h(void) { return 0; }\n",
          "a.cpp 1 f()\na.cpp 2 g()\na.cpp 3 h()\n"}, ""},
        {{"annotation macro and decltype before the body", 0, "a.cpp",
          "void f() LOCKED(mu) { a(); }\nauto g(int x) -> decltype(x) { return x; }\nint h(void) { return 0; }\n",
          "a.cpp 1 f()\na.cpp 2 g()\na.cpp 3 h()\n"}, ""},
        {{"level named by an array declarator", 0, "a.c",
          "struct K { struct { int i; } aCol[4]; };\nint h(void) { return 0; }\n",
          "a.c 1 K:()\na.c 1 aCol[4]::()\na.c 2 h()\n"}, ""},
        {{"enum named by an array declarator", 0, "a.c", "enum { A, B } tab[4];\nint h(void) { return 0; }\n",
          "a.c 1 tab[4];()\na.c 2 h()\n"}, ""},
        {{"noexcept without a group and a braced initializer list", 0, "a.cpp",
          "int f() noexcept { return 1; }\nA::A() noexcept : x{1}, y(2) { }\nint k(void) { return 0; }\n",
          "a.cpp 1 f()\na.cpp 2 A()\na.cpp 3 k()\n"}, ""},
        {{"macro group among a constructor's member initializers", 0, "a.cpp",
          "A::A(B *p)\n    : p_(p),\n      PUSH_(4355) r_(this),\n      POP_() q_(&r_),\n      c_(false) {\n"
          "  if (p) d();\n}\nint k(void) { return 0; }\n",
          "a.cpp 1 A()\na.cpp 8 k()\n"}, ""},
        {{"a word after a list-5 group", 0, "a.cpp", "int g() throw() bad { }\nint k(void) { return 0; }\n",
          "a.cpp 2 k()\n"}, "E9998"},
        {{"a list-5 word without its group", 0, "a.cpp", "int h() noexcept * x;\nint k(void) { return 0; }\n",
          "a.cpp 2 k()\n"}, "E2236"},
    };
    // The element count comes from the array itself, so adding a case needs no other change.
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}

// Class heads of C++11/17 and Java 5, and angle groups that close with
// ">>": each opens its level (or writes its enum row) and is followed by a
// member and by a function outside it, at their depths and lines.
TEST(Parser, ModernClassHeads)
{
    // "Z:()" and "z'()" on one line show a level that opens and closes on a single line. The ">>"
    // cases show that one ">>" ends two angle groups before the class body. Nested namespaces
    // "a::b" give one row for each name, so g carries two marks.
    const head_case cases[] = {
        {{"java generic class with generic bases", 2, "A.java",
          "public class Box<E> extends Base<E> implements Api<E> {\n  void put(E e) { }\n}\nclass Z { void z() { } }\n",
          "A.java 1 Box:()\nA.java 2 put'()\nA.java 4 Z:()\nA.java 4 z'()\n"}, ""},
        {{"java generic interface", 2, "A.java",
          "interface Table<K, V> {\n  default int size() { return 0; }\n}\nclass Z { void z() { } }\n",
          "A.java 1 Table:()\nA.java 2 size'()\nA.java 4 Z:()\nA.java 4 z'()\n"}, ""},
        {{"java nested generic class", 2, "A.java",
          "class O {\n  static class Node<T> {\n    Node() { }\n  }\n  @SuppressWarnings(\"unchecked\")\n  T[] items;\n"
          "  void outer() { }\n}\nclass Z { void z() { } }\n",
          "A.java 1 O:()\nA.java 2 Node::()\nA.java 3 Node''()\nA.java 7 outer'()\nA.java 9 Z:()\nA.java 9 z'()\n"}, ""},
        {{"full specialisation", 0, "a.cpp",
          "template<> class Printer<int*> {\n  void p() { }\n};\nint f(void) { return 0; }\n",
          "a.cpp 1 Printer:()\na.cpp 2 p'()\na.cpp 4 f()\n"}, ""},
        {{"partial specialisation", 0, "a.cpp",
          "template<class T> class Holder<T, false> {\n  void p() { }\n};\nint f(void) { return 0; }\n",
          "a.cpp 1 Holder:()\na.cpp 2 p'()\na.cpp 4 f()\n"}, ""},
        {{"final class", 0, "a.cpp", "class X final {\n  void p() { }\n};\nint f(void) { return 0; }\n",
          "a.cpp 1 X:()\na.cpp 2 p'()\na.cpp 4 f()\n"}, ""},
        {{"final class with a base", 0, "a.cpp", "class X final : public Y {\n  void p() { }\n};\nint f(void) { return 0; }\n",
          "a.cpp 1 X:()\na.cpp 2 p'()\na.cpp 4 f()\n"}, ""},
        {{"export macro", 0, "a.cpp", "class LIB_API Name {\n  void p() { }\n};\nint f(void) { return 0; }\n",
          "a.cpp 1 Name:()\na.cpp 2 p'()\na.cpp 4 f()\n"}, ""},
        {{"export macro with a base", 0, "a.cpp",
          "class LIB_API Name : public Base {\n  void p() { }\n};\nint f(void) { return 0; }\n",
          "a.cpp 1 Name:()\na.cpp 2 p'()\na.cpp 4 f()\n"}, ""},
        {{"nested namespace name", 0, "a.cpp", "namespace a::b {\nint g() { return 0; }\n}\nint f(void) { return 0; }\n",
          "a.cpp 1 □a:()\na.cpp 1 □b::()\na.cpp 2 g''()\na.cpp 4 f()\n"}, ""},
        {{"scoped enum", 0, "a.cpp",
          "class K {\n  enum class C { R, G };\n  int m() { return 0; }\n};\nint f() { return 0; }\n",
          "a.cpp 1 K:()\na.cpp 2 C;'()\na.cpp 3 m'()\na.cpp 5 f()\n"}, ""},
        {{"enum with an underlying type", 0, "a.cpp",
          "class K {\n  enum E : int { X };\n  int m() { return 0; }\n};\nint f() { return 0; }\n",
          "a.cpp 1 K:()\na.cpp 2 E;'()\na.cpp 3 m'()\na.cpp 5 f()\n"}, ""},
        {{">> closing a template parameter list", 0, "a.cpp",
          "template <class T, class U = Pair<T>> class X {\n  void p() { }\n};\nint f(void) { return 0; }\n",
          "a.cpp 1 X:()\na.cpp 2 p'()\na.cpp 4 f()\n"}, ""},
        {{">> closing a base's arguments", 0, "a.cpp",
          "class D : public B<std::vector<int>> {\n  int m() { return 0; }\n};\nint f() { return 0; }\n",
          "a.cpp 1 D:()\na.cpp 2 m'()\na.cpp 4 f()\n"}, ""},
    };
    // Every case here expects an empty report, so any code(...) in the output fails it.
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}


// A parenthesised group before the head's name: a macro call, an
// annotation, a function type among template arguments.  The word with a
// group between the parameter list and the body is stepped over only after
// the head's own list.
TEST(Parser, GroupsBeforeTheName)
{
    // In the template-argument cases, "P (C::*)() const" and the open comparison "N < 3" sit
    // between angle brackets. The expected rows still name the heads Property and f, so these
    // groups are read as part of the return type and not as parameter lists.
    const head_case cases[] = {
        {{"class macro before a constructor", 0, "a.cpp",
          "class A {\nDECLARE_X(A)\nA() { }\nint m() { return 1; }\n};\nint after(void) { return 0; }\n",
          "a.cpp 1 A:()\na.cpp 3 A'()\na.cpp 4 m'()\na.cpp 6 after()\n"}, ""},
        {{"macro call on the line before an operator", 0, "a.cpp",
          "class R {\n  POP_()\n  R& operator=(R other) {\n    swap(other);\n    return *this;\n  }\n"
          "  int m() { return 1; }\n};\nint k() { return 2; }\n",
          "a.cpp 1 R:()\na.cpp 3 operator='()\na.cpp 7 m'()\na.cpp 9 k()\n"}, ""},
        {{"macro call on the line before an implicit-int head", 0, "a.c",
          "MACRO(foo)\nbar(int a) { return a; }\nint k(void) { return 0; }\n", "a.c 2 bar()\na.c 3 k()\n"}, ""},
        {{"return-type macro with its group", 0, "a.c",
          "LIB_EXPORT(int) apply(int a) { return a; }\nint k(void) { return 0; }\n", "a.c 1 apply()\na.c 2 k()\n"}, ""},
        {{"java annotation with arguments before a constructor", 2, "T.java",
          "public class T {\n@Test(timeout = 10)\nT() { }\nvoid m() { }\n}\nclass Z { void z() { } }\n",
          "T.java 1 T:()\nT.java 3 T'()\nT.java 4 m'()\nT.java 6 Z:()\nT.java 6 z'()\n"}, ""},
        {{"function types among template arguments", 0, "a.cpp",
          "Poly<M<C, P, P (C::*)() const>> Property(P (C::*p)() const, const M& m) {\n  return 0;\n}\n"
          "int k() { return 2; }\n",
          "a.cpp 1 Property()\na.cpp 4 k()\n"}, ""},
        {{"a comparison left open among template arguments", 0, "a.cpp",
          "template <int N> typename std::enable_if<N < 3, int>::type f() { return 1; }\nint k() { return 2; }\n",
          "a.cpp 1 f()\na.cpp 2 k()\n"}, ""},
        {{"a comparison in parentheses among template parameters", 0, "a.cpp",
          "template <size_t k, typename = typename std::enable_if<(k < sizeof...(Args))>::type>\n"
          "auto get() const { return 1; }\nint k() { return 2; }\n",
          "a.cpp 1 get()\na.cpp 3 k()\n"}, ""},
        {{"annotation macros after a constructor's and a destructor's list", 0, "a.cpp",
          "class A {\n  A() LOCKED(mu) { }\n  ~A() override LOCKED(mu) { }\n};\nint k() { return 2; }\n",
          "a.cpp 1 A:()\na.cpp 2 A'()\na.cpp 3 ~A'()\na.cpp 5 k()\n"}, ""},
    };
    // As above, the list and the absence of any report are checked together for each case.
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}

// Heads that an enum type, a qualified class name, template arguments on
// the name, old-style declarations or an unknown word before the body
// made the list misread.
TEST(Parser, QualifiedAndOldStyleHeads)
{
    // The enum cases list g and h but give no row for the prototype p or the variable v. A
    // qualified class name Outer::Inner gives the row Inner, one level inside namespace N, so its
    // member m carries two marks. An unknown word before the body leaves the head listed whether
    // the body holds a call or an assignment.
    const head_case cases[] = {
        {{"function returning an enum", 0, "a.c", "enum E f(int x)\n{\n  return A;\n}\nint k(void) { return 2; }\n",
          "a.c 1 f()\na.c 5 k()\n"}, ""},
        {{"enum types of static, pointer and prototype heads and of a variable", 0, "a.c",
          "static enum E g(int x) { return A; }\nenum E *h(int x) { return 0; }\nenum E p(int);\nenum E v = A;\n"
          "int k(void) { return 2; }\n",
          "a.c 1 g()\na.c 2 h()\na.c 5 k()\n"}, ""},
        {{"nested class defined outside its enclosing class", 0, "a.cpp",
          "namespace N {\nclass Outer::Inner : public Base {\n  int m() { return 1; }\n};\n}\nint k() { return 2; }\n",
          "a.cpp 1 □N:()\na.cpp 2 Inner::()\na.cpp 3 m''()\na.cpp 6 k()\n"}, ""},
        {{"qualified class name without a base list and with final", 0, "a.cpp",
          "class O::I {\n  int m() { return 1; }\n};\nclass O::J final {\n  int n() { return 1; }\n};\nint k() { return 2; }\n",
          "a.cpp 1 I:()\na.cpp 2 m'()\na.cpp 4 J:()\na.cpp 5 n'()\na.cpp 7 k()\n"}, ""},
        {{"template arguments on a function's name", 0, "a.cpp",
          "template <>\nbool IsDigit<10>(char ch) {\n  return true;\n}\nint k() { return 2; }\n",
          "a.cpp 1 IsDigit()\na.cpp 5 k()\n"}, ""},
        {{"old-style declaration of a function pointer", 0, "a.c",
          "int apply(f, x)\nint (*f)();\nint x;\n{ return f(x); }\nint k(void) { return 2; }\n",
          "a.c 1 apply()\na.c 5 k()\n"}, ""},
        {{"unknown word between the list and a body with a call", 0, "a.cpp",
          "void f() M {\n  if (x) g();\n}\nint k() { return 2; }\n", "a.cpp 1 f()\na.cpp 4 k()\n"}, ""},
        {{"unknown word between the list and a body with an assignment", 0, "a.cpp",
          "void f() M {\n  x = 1;\n}\nint h() { return 2; }\n", "a.cpp 1 f()\na.cpp 4 h()\n"}, ""},
    };
    // Each of these cases expects an empty report.
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}

// Java enums with members open a level as a class does, their constants'
// bodies read as anonymous classes; sealed types and their clauses.
TEST(Parser, JavaEnumMembersAndSealedTypes)
{
    // A Java enum with members opens a level as a class does. Constants with bodies give rows
    // numbered by their order, PLUS{1}↓ and MINUS{2}↓, each followed by its method marked ↑. Enums
    // whose constants fill the whole body, with or without ";", give a plain enum row such as
    // Plain;.
    const head_case cases[] = {
        {{"enum with interfaces, fields, a constructor and methods", 2, "M.java",
          "public enum Month implements A, B {\n  JANUARY, FEBRUARY;\n  private int x = 1;\n  Month() { }\n"
          "  int days() { return 30; }\n}\nclass Z { void z() { } }\n",
          "M.java 1 Month:()\nM.java 4 Month'()\nM.java 5 days'()\nM.java 7 Z:()\nM.java 7 z'()\n"}, ""},
        {{"nested enum with a method", 2, "A.java",
          "class A {\n  enum Color { RED, GREEN; int code() { return 1; } }\n  void m() { }\n}\nclass Z { void z() { } }\n",
          "A.java 1 A:()\nA.java 2 Color::()\nA.java 2 code''()\nA.java 3 m'()\nA.java 5 Z:()\nA.java 5 z'()\n"}, ""},
        {{"constants with bodies and arguments", 2, "O.java",
          "enum Op {\n  PLUS { int apply(int a) { return a; } },\n  @Deprecated MINUS(2) { int apply(int a) { return -a; } };\n"
          "  Op() { }\n  abstract int apply(int a);\n}\nclass Z { void z() { } }\n",
          "O.java 1 Op:()\nO.java 2 PLUS{1}↓()\nO.java 2 apply↑()\nO.java 3 MINUS{2}↓()\nO.java 3 apply↑()\n"
          "O.java 4 Op'()\nO.java 7 Z:()\nO.java 7 z'()\n"}, ""},
        {{"enums without members", 2, "P.java",
          "enum Plain { X, Y }\nenum Semi { X, Y(2); }\nclass Z { void z() { } }\n",
          "P.java 1 Plain;()\nP.java 2 Semi;()\nP.java 3 Z:()\nP.java 3 z'()\n"}, ""},
        {{"non-sealed class", 2, "D.java", "non-sealed class D {\n  void f() { }\n}\nclass Z { void z() { } }\n",
          "D.java 1 D:()\nD.java 2 f'()\nD.java 4 Z:()\nD.java 4 z'()\n"}, ""},
        {{"sealed interface with permits", 2, "S.java",
          "sealed interface S permits A, B {\n  default int h() { return 1; }\n}\nclass Z { void z() { } }\n",
          "S.java 1 S:()\nS.java 2 h'()\nS.java 4 Z:()\nS.java 4 z'()\n"}, ""},
        {{"public sealed class extending and permitting", 2, "Q.java",
          "public sealed class Q extends X permits A {\n  void q() { }\n}\nclass Z { void z() { } }\n",
          "Q.java 1 Q:()\nQ.java 2 q'()\nQ.java 4 Z:()\nQ.java 4 z'()\n"}, ""},
    };
    // Each of these Java cases expects an empty report.
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}

// A construct the parser cannot read costs at most itself: the definitions
// after it are listed at their lines and depths.  A statement that runs to
// the end of the input is reported once (see recovery_test.cpp for what is
// read past).
TEST(Parser, OneConstructCostsItself)
{
    const head_case cases[] = {
        {{"comment inside an #if expression", 0, "a.c",
          "#if B /* c */ + 1\n#endif\nint f1(void) { return 0; }\nint g1(void) { return 1; }\n",
          "a.c 2 f1()\na.c 4 g1()\n"}, ""},
        {{"comment inside a #define of an inactive region", 0, "a.c",
          "#ifdef NEVER\n#define M 1 /* c */ + 1\n#endif\nint f2(void) { return 0; }\n", "a.c 2 f2()\n"}, ""},
        {{"function returning a function pointer", 0, "a.c",
          "int (*getf(int which))(int) {\nreturn 0;\n}\nint after3(void) { return 1; }\n", "a.c 4 after3()\n"}, ""},
        {{"enum body before a function's declarator", 0, "a.c",
          "enum E { A1, B1 } ef(void) { return A1; }\nint after4(void) { return 1; }\n",
          "a.c 1 ef()\na.c 2 after4()\n"}, ""},
        {{"unknown word alone on its line before a namespace", 0, "a.cpp",
          "#include \"util/coding.h\"\n\nW\nnamespace leveldb {\n\nstatic int Pack(int seq) {\nreturn seq;\n}\n\n"
          "int Other() { return 1; }\n}  // namespace leveldb\n",
          "a.cpp 4 □leveldb:()\na.cpp 5 Pack'()\na.cpp 9 Other'()\n"}, ""},
        {{"unknown word alone on its line before a class and a static function", 0, "a.cpp",
          "API_VERSION\nclass K {\n  int m() { return 1; }\n};\nEXPORTED\nstatic int s(void) { return 0; }\n",
          "a.cpp 2 K:()\na.cpp 3 m'()\na.cpp 6 s()\n"}, ""},
        {{"two unknown words alone on their lines before a namespace", 0, "a.cpp",
          "namespace absl {\nABSL_NAMESPACE_BEGIN\nW\nnamespace si {\nint f() { return 0; }\n}\n"
          "int g() { return 1; }\nABSL_NAMESPACE_END\nW\n}\nint h() { return 2; }\n",
          "a.cpp 1 □absl:()\na.cpp 4 □si::()\na.cpp 5 f''()\na.cpp 7 g'()\na.cpp 11 h()\n"}, ""},
        {{"functions returning a pointer to an array", 0, "a.c",
          "int (*lm_arr(void))[4] { return 0; }\nchar (*arr(int))[10][2] {\nreturn 0;\n}\n"
          "int (*pa)[10];\nint (*pf(void))[2];\nint after5(void) { return 1; }\n",
          "a.c 7 after5()\n"}, ""},
        {{"an attribute after a parameter list", 0, "a.cpp", "void f() [[deprecated]] { }\nint after6(void) { return 1; }\n",
          "a.cpp 1 f()\na.cpp 2 after6()\n"}, ""},
        {{"result type alone on its line", 0, "a.c", "static int\nhelper(int a)\n{\n  return a;\n}\nStatus\nrun(void) { return 0; }\n",
          "a.c 1 helper()\na.c 6 run()\n"}, ""},
        {{"unclosed group at file scope", 0, "a.c", "int x = (1;\nint f(void) { return 0; }\nint g(void) { return 1; }\n",
          "a.c 2 f()\na.c 3 g()\n"}, "E230"},
        {{"unclosed group in a class", 0, "a.cpp",
          "class K {\n  int a = (1;\n  int m() { return 1; }\n};\nint k() { return 2; }\n",
          "a.cpp 1 K:()\na.cpp 3 m'()\na.cpp 5 k()\n"}, "E230"},
        {{"unclosed group in a head", 0, "a.c", "int f(int a;\nint g(void) { return 1; }\n", "a.c 2 g()\n"}, ""},
        {{"list-2 word without its group", 0, "a.cpp", "DECLARE_MESSAGE_MAP\nint f() { return 0; }\n", "a.cpp 2 f()\n"},
         "E901"},
    };
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}

// Java 16 records; words that are keywords only in C or C++; annotation
// types.
TEST(Parser, JavaRecordsAndPlainNames)
{
    // A record opens a level as a class does, and a compact constructor "public P {" is listed as
    // P'. Words that are keywords only in C or C++, such as union, operator, template and delete,
    // are plain Java names, so only the methods among them get rows. A "}" inside an annotation
    // default string does not close the type.
    const head_case cases[] = {
        {{"record with methods", 2, "R.java",
          "public record R(int a, int b) {\n  public int sum() { return a + b; }\n  static R of(int x) { return new R(x, x); }\n}\n"
          "class Z { void z() { } }\n",
          "R.java 1 R:()\nR.java 2 sum'()\nR.java 3 of'()\nR.java 5 Z:()\nR.java 5 z'()\n"}, ""},
        {{"record with a compact constructor and interfaces", 2, "P.java",
          "record P<T>(int x) implements Q, S {\n  public P {\n    check(x);\n  }\n  int y() { return x; }\n}\n"
          "class Z { void z() { } }\n",
          "P.java 1 P:()\nP.java 2 P'()\nP.java 5 y'()\nP.java 7 Z:()\nP.java 7 z'()\n"}, ""},
        {{"record as a field's type and a method's name", 2, "F.java",
          "class F {\n  Object record = null;\n  int record() { return 1; }\n}\nclass Z { void z() { } }\n",
          "F.java 1 F:()\nF.java 3 record'()\nF.java 5 Z:()\nF.java 5 z'()\n"}, ""},
        {{"C and C++ keywords as names", 2, "U.java",
          "class U { int union(int a){return a;} Object operator; Object getOp(){ return operator; } int g(){return 1;} }\n",
          "U.java 1 U:()\nU.java 1 union'()\nU.java 1 getOp'()\nU.java 1 g'()\n"}, ""},
        {{"more C and C++ keywords as names", 2, "V.java",
          "class V {\n  int template(int a) { return a; }\n  int typedef;\n  int struct(int s) { return s; }\n"
          "  void namespace() { }\n  int extern, inline;\n  void delete() { }\n}\n",
          "V.java 1 V:()\nV.java 2 template'()\nV.java 4 struct'()\nV.java 5 namespace'()\nV.java 7 delete'()\n"}, ""},
        {{"annotation type", 2, "D.java",
          "@interface D { enum Api { A; void f(){} } int v() default 1; }\nclass After8 { int a8() { return 1; } }\n",
          "D.java 1 D:()\nD.java 1 Api::()\nD.java 1 f''()\nD.java 2 After8:()\nD.java 2 a8'()\n"}, ""},
        {{"annotation elements with array defaults", 2, "E.java",
          "@interface E {\n  String[] names() default {\"a\", \"}\"};\n  int[] sizes() default {};\n  int v() default 1;\n}\n"
          "interface I { default int m() { return 1; } }\nclass Z { void z() { } }\n",
          "E.java 1 E:()\nE.java 6 I:()\nE.java 6 m'()\nE.java 7 Z:()\nE.java 7 z'()\n"}, ""},
        {{"member types in an anonymous class body", 2, "M.java",
          "class M {\n  Object make() {\n    return new Object() {\n      class D { int d() { return 1; } }\n"
          "      record R(int x) { }\n      enum F { P { void p() { } }, Q }\n      @interface N { String[] v() default {\"}\"}; }\n"
          "      Runnable run = new Runnable() { public void run() { } };\n"
          "      public String getName() { return \"x\"; }\n      public int size() { return 0; }\n    };\n  }\n"
          "  int after() { return 0; }\n}\n",
          "M.java 1 M:()\nM.java 2 make'()\nM.java 3 Object{1}↓()\nM.java 4 d↑()\nM.java 6 p↑()\nM.java 8 run↑()\n"
          "M.java 9 getName↑()\nM.java 10 size↑()\nM.java 13 after'()\n"}, ""},
    };
    // Member types declared inside an anonymous class, such as D, R, F and N, get no rows; only
    // their methods do, marked ↑.
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}

// C++ heads: a function-try-block, attribute macros before an initializer
// list, and a macro word between a constructor's list and its body.
TEST(Parser, TryBlocksAndMacrosAfterTheList)
{
    // A function-try-block's catch handlers belong to the same definition, so only A or h gets a
    // row and the next function is listed at its own line. An attribute macro or a macro word
    // after the parameter list does not hide the head.
    const head_case cases[] = {
        {{"function-try-block", 0, "a.cpp",
          "A::A() try : a_(1) {\n  f();\n} catch (...) {\n  g();\n}\nint after9() { return 1; }\n",
          "a.cpp 1 A()\na.cpp 6 after9()\n"}, ""},
        {{"function-try-block without initializers, two handlers", 0, "a.cpp",
          "int h(int x) try {\n  return f(x);\n} catch (const E &e) {\n  return 0;\n} catch (...) {\n  throw;\n}\n"
          "int after() { return 1; }\n",
          "a.cpp 1 h()\na.cpp 8 after()\n"}, ""},
        {{"attribute macro before an initializer list", 0, "a.cpp",
          "class C {\n  C() LOCKED(mu) : a(1) { f(); }\n  int a;\n};\nint k() { return 2; }\n",
          "a.cpp 1 C:()\na.cpp 2 C'()\na.cpp 5 k()\n"}, ""},
        {{"attribute macro after an implicit-int head", 0, "a.cpp", "f() LOCKED(mu) {\n  g();\n}\nint k() { return 2; }\n",
          "a.cpp 1 f()\na.cpp 4 k()\n"}, ""},
        {{"macro word between a constructor's list and its body", 0, "a.cpp",
          "class A {\n  A(A&& o) NOEXC {\n    f();\n    count++;\n  }\n};\nint k() { return 2; }\n",
          "a.cpp 1 A:()\na.cpp 2 A'()\na.cpp 7 k()\n"}, ""},
    };
    // Each of these cases expects an empty report.
    expect_lists(cases, sizeof cases / sizeof cases[0]);
}

// The CODE output of whole files: the answer for a second group before
// "{", and no message for forms that end a file or are no construct of
// the language.
TEST(Parser, MessagesOfWholeFiles)
{
    const struct {
        parse_case list;
        const char *code;
    } cases[] = {
        {{"function returning a function pointer", 0, "a.c",
          "int (*getf(int which))(int) {\nreturn 0;\n}\nint after3(void) { return 1; }\n", "a.c 4 after3()\n"},
         "a.c(1):解析不可構文xxx(...)(){ 検出、関数を無視します\r\n"},
        {{"BEGIN_ and END_ words in Java", 2, "P.java",
          "enum P { A(1), END_X(2); P(int k) { } void f() { } }\nclass Z { void z() { } }\n",
          "P.java 1 P:()\nP.java 1 P'()\nP.java 1 f'()\nP.java 2 Z:()\nP.java 2 z'()\n"}, ""},
        {{"prototype with a trailing macro group at the end", 0, "a.c",
          "int k(void) { return 0; }\nvoid f(int a) ATTR(2,0);\nextern int v;\n", "a.c 1 k()\n"}, ""},
        {{"macro statement without ; on the last line", 0, "a.c",
          "int Init(void) { return 0; }\nNODE_API_MODULE(addon, Init)\n", "a.c 1 Init()\n"}, ""},
    };
    for (const auto &c : cases) {
        // The CODE output is read right after each list_of, while the run it describes is still
        // the latest one.
        EXPECT_EQ(list_of(c.list), c.list.tags) << c.list.name;
        EXPECT_EQ(anal_test::code_output(), c.code) << c.list.name;
    }
}

}  // namespace
