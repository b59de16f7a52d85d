// The call tables of a function-tree build: what a build records, the
// call-line list, the tree listing lines, the walk's roots and node kinds,
// the overflow messages and the call-line marks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "analyser/body_scan.h"
#include "analyser/call_scope.h"
#include "analyser/calls.h"
#include "analyser/source_load.h"
#include "analyser/tree_marks.h"
#include "analyser/tree_walk.h"
#include "tree_support.h"
#include "analyser/search_keys.h"

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using tree_test::boxes;
using tree_test::build;
using tree_test::count_of;
using tree_test::lines_of;
using strings = std::vector<std::string>;

#ifdef _WIN32
// Wraps the C runtime's folder calls. Both pairs return 0 on success, which
// UnopenableCallLineListStillBuilds asserts.
int make_dir(const char *name) { return _mkdir(name); }
int remove_dir(const char *name) { return _rmdir(name); }
#else
// Mode 0755 gives the owner read, write and search, and everyone else read and search.
int make_dir(const char *name) { return mkdir(name, 0755); }
int remove_dir(const char *name) { return rmdir(name); }
#endif

// Each test starts from tree_test::setup. TearDown puts tree_mode, tree_external and param_num
// back to 0, releases the call tables and calls ftree_s_close, so a test that stops on a failed
// assertion hands no tables or modes to the next one.
class Calls : public ::testing::Test {
protected:
    void SetUp() override { tree_test::setup(); }
    void TearDown() override
    {
        tree_mode = 0;
        tree_external = 0;
        param_num = 0;
        call_tables_release();
        ftree_s_close();
    }
};

// A static function called three times (twice on one line set), an external
// call and two call keywords.
const char *const basic_c =
    "static int helper(int a)\n"
    "{\n"
    "    return a + 1;\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    helper(1);\n"
    "    helper(2);\n"
    "    printf(\"x\");\n"
    "    if (helper(3)) return sizeof(int);\n"
    "}\n";

// Returns the first record among FUNCTBL's first func_num with that scope and name, or -1. Unlike
// definition_of, it also finds a record made only for a call, such as printf's, whose line is
// below 0. Scope -1 holds names every file can reach; a static C function sits in its file's
// scope, 0 for the first file.
int func_of(const char *name, int scope)
{
    for (int i = 0; i < func_num; ++i) {
        if (FUNCTBL[i].scope == scope && name_at(FUNCTBL[i].name) == std::string(name)) return i;
    }
    return -1;
}

// The record of a definition of the name in the scope, -1 none (the
// records that stand for calls no definition answers left out).
int definition_of(const char *name, int scope)
{
    for (int i = 0; i < func_num; ++i) {
        const func_rec &f = FUNCTBL[i];
        // A line of 0 or more marks a definition; a record with a line below 0 stands for a callee
        // that no source defines.
        if (f.scope == scope && f.line >= 0 && name_at(f.name) == std::string(name)) return i;
    }
    return -1;
}

// Builds basic_c alone and checks the tree boxes, the function records, the listing in
// ftree_s.txt, the CODE report and the call-line list written on release.
TEST_F(Calls, OneFileTablesListsAndTree)
{
    anal_test::write_file("a.c", basic_c);
    build({"a.c"});
    // Each box reads "level name kind": main is a root at level 0, helper is its callee at level
    // 1, and the file a.c closes the tree as a root of its own. helper is shown once although main
    // calls it on three lines.
    EXPECT_EQ(boxes(), (strings{"0 main 0", "1 helper 0", "0 a.c 0"}));
    const tree_box_call &helper = tree_box_calls[1];
    EXPECT_EQ(helper.source, 0);
    EXPECT_EQ(helper.line, 1);
    EXPECT_EQ(helper.call_source, 0);
    EXPECT_EQ(helper.call_line, 7);
    EXPECT_EQ(helper.caller_line, 5);
    EXPECT_EQ(helper.mark, -2);

    const int h = func_of("helper", 0);  // private to a.c
    ASSERT_GE(h, 0);
    EXPECT_EQ(FUNCTBL[h].kind, -2);
    // The static keeps helper out of scope -1: no global definition of the name exists.
    EXPECT_EQ(definition_of("helper", -1), -1);
    // if and sizeof are followed by "(" in main, but they are read as words of the language, so no
    // record is made for either.
    EXPECT_EQ(func_of("if", -1), -1);
    EXPECT_EQ(func_of("sizeof", -1), -1);
    EXPECT_EQ(call_num, 5);  // heads of helper, main and a.c; main's calls of helper and printf

    // lines_of keeps the lines that begin with one of the given letters. S lists the source and N
    // the names with their numbers. Each G line is a record with a place (file, line, name,
    // scope); the A line is printf's record, with neither file nor line. The last G line is the
    // file's own head.
    const std::string listing = anal_test::read_file("ftree_s.txt");
    EXPECT_EQ(lines_of(listing, "SNAG"),
              (strings{"S00000 a.c", "N00000 helper", "N00001 ", "N00002 main", "N00003 printf", "N00004 a.c",
                       "G00000 a.c 1 helper 0", "G00001 a.c 5 main -1", "A00003 ? -1 printf -1",
                       "G00004 a.c 1 a.c -1"}));
    // Exactly one line of the listing begins with P.
    EXPECT_EQ(lines_of(listing, "P").size(), 1u);
    const std::string code = anal_test::code_output();
    // The build writes its table limits to the CODE output and then its counts; cnum(5) is the
    // same count as call_num above.
    EXPECT_NE(code.find("■■■ E2626 MAX_SRC(2048) MAX_FUNC(16384) MAX_CALL(57344) MAX_NAME(12288) MAX_TRIG(8192)\r\n"),
              std::string::npos);
    EXPECT_NE(code.find("■■■ E2626 snum(1) fnum(5) cnum(5) aft(3) nnum(5) tnum(7)\r\n"), std::string::npos);

    // Releasing the tables writes ftree_t.txt: one line per file and callee, followed by every
    // line that calls it. helper's three calls give "7 8 10" and printf's one gives "9".
    call_tables_release();
    EXPECT_EQ(anal_test::read_file("ftree_t.txt"), "a.c helper 7 8 10\na.c printf 9\n");
    EXPECT_STREQ(ftree_f_name(0), "a.c");
    EXPECT_STREQ(ftree_f_name(1), "??");
}

// A static and a global function of one name in two files must stay two functions, each called
// from its own file.
TEST_F(Calls, StaticAndGlobalOfOneNameInTwoFiles)
{
    anal_test::write_file("a.c", "static int helper(void) { return 1; }\nint main(void) { return helper(); }\n");
    anal_test::write_file("b.c", "int helper(void) { return 2; }\nint other(void) { return helper(); }\n");
    build({"a.c", "b.c"});
    // The static helper sits in scope 0, a.c's, and the global one comes from b.c.
    const int local = definition_of("helper", 0);
    const int global = definition_of("helper", -1);
    ASSERT_GE(local, 0);
    ASSERT_GE(global, 0);
    EXPECT_EQ(FUNCTBL[local].src, 0);
    EXPECT_EQ(FUNCTBL[global].src, 1);
    // Each definition is alone in its scope, so neither is marked duplicate.
    EXPECT_EQ(FUNCTBL[local].dup + FUNCTBL[global].dup, 0);
    // Each file's caller shows its own file's helper: box 1 comes from source 0 (a.c), box 4 from
    // source 1 (b.c).
    EXPECT_EQ(boxes(), (strings{"0 main 0", "1 helper 0", "0 a.c 0", "0 other 0", "1 helper 0", "0 b.c 0"}));
    EXPECT_EQ(tree_box_calls[1].source, 0);
    EXPECT_EQ(tree_box_calls[4].source, 1);
}

// The tree's nodes as "level name kind source", the source of each node's
// definition (-1 none).
strings boxes_with_sources()
{
    // Assumes boxes() and tree_box_calls list the same nodes in the same order, and appends
    // tree_box_calls[i].source to box i.
    strings v = boxes();
    for (size_t i = 0; i < v.size(); ++i) v[i] += " " + std::to_string(tree_box_calls[i].source);
    return v;
}

// The calls that name a function, "file caller callee state place" (place
// "file:line" of the definition, "?" none, "*" several definitions).
strings call_records()
{
    // Walks CALLTBL in table order and skips entries with no callee or with link_none, giving one
    // line per recorded call. The duplicate test comes first, so a duplicate keeps its place:
    // "duplicate C.java:2" when the record has a line, "duplicate *" when it has several owners.
    strings v;
    for (int i = 0; i < call_num; ++i) {
        const call_rec &c = CALLTBL[i];
        if (c.callee < 0 || c.link == link_none) continue;
        const func_rec &f = FUNCTBL[c.callee];
        // The place is "?" when the callee has no line, "*" when its owner is owner_several, and
        // otherwise "file:line" such as "b.c:1".
        std::string place = f.line < 0 ? "?" : f.owner == owner_several ? "*"
                                                : std::string(src_name(f.src)) + ":" + std::to_string(f.line);
        const char *state = f.dup ? "duplicate" : f.line >= 0 ? "resolved" : "unresolved";
        v.push_back(std::string(src_name(c.source)) + " " + name_at(FUNCTBL[c.caller].name) + " " + name_at(f.name) +
                    " " + state + " " + place);
    }
    return v;
}

// One source of a case: its file name and text, written into the working folder before the build.
struct file_text {
    const char *name, *text;
};

struct link_case {
    // Printed with a failed comparison, so the failing row can be found.
    const char *label;
    // lang_mode for the build: lang_c serves C and C++ files alike, lang_java Java files.
    int lang;
    // Built in this order, so the first file is source 0 and its name heads the records.
    std::vector<file_text> files;
    strings records;  // call_records()
};

// For each case: runs tree_test::setup, writes the files, builds them under the case's language,
// compares call_records() with the expected list and releases the tables. lang_mode returns to
// lang_c after each build, whatever it was before the call.
void expect_links(const link_case *cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const link_case &c = cases[i];
        tree_test::setup();
        std::vector<std::string> names;
        for (const file_text &f : c.files) {
            anal_test::write_file(f.name, f.text);
            names.push_back(f.name);
        }
        lang_mode = c.lang;
        build(names);
        lang_mode = lang_c;
        EXPECT_EQ(call_records(), c.records) << c.label;
        call_tables_release();
    }
}

// A call reaches what the language's name look-up reaches: a qualified
// call its class's function only, an unqualified one its own class, its
// bases, its file and then the project's globals, a call on an object the
// methods of that name that another file may call.  A C file never reaches
// a C++ member, a library's class or namespace never a project function.
TEST_F(Calls, CallsLinkAsTheLanguageLooksNamesUp)
{
    // Each row names its files and the records the build must give, in CALLTBL order. In the
    // namespaces row, using namespace b sends c.cpp's plain f() to b.cpp:2. using a::f sends
    // d.cpp's f() and ::f() to a.cpp:2. e.cpp's ::f() finds no global f, since both f live in
    // namespaces, and stays unresolved. In the last C row, c.c reaches b.c's helper because a.c's
    // is static.
    const link_case cases[] = {
        {"Java: a call qualified by another class reaches that class's static", lang_java,
         {{"A.java", "class A {\n static int of(int x) { return x; }\n int g() { return B.of(1) + of(2); }\n}\n"},
          {"B.java", "class B {\n static int of(int x) { return x + 1; }\n}\n"}},
         {"A.java g of resolved B.java:2", "A.java g of resolved A.java:2"}},
        {"Java with package lines and public", lang_java,
         {{"A.java", "package p;\nclass A {\n static int of(int x) { return x; }\n int g() { return B.of(1); }\n}\n"},
          {"B.java", "package p;\npublic class B {\n public static int of(int x) { return x + 1; }\n}\n"}},
         {"A.java g of resolved B.java:3"}},
        {"Java: one static overload makes no other overload static", lang_java,
         {{"T.java", "class T {\n static int any(String s) { return 0; }\n int any(int x) { return x; }\n}\n"},
          {"U.java", "class U {\n int f(T t) { return t.any(1); }\n}\n"}},
         {"U.java f any resolved T.java:3"}},
        {"Java: a call on an object of an undeclared class reaches no static and no other file's private method", lang_java,
         {{"S.java", "class S {\n static int size(int x) { return x; }\n private int put(int x) { return x; }\n}\n"},
          {"V.java", "class V {\n int f() { return other().size(1) + other().put(2); }\n}\n"}},
         {"V.java f other unresolved ?", "V.java f size unresolved ?", "V.java f put unresolved ?"}},
        {"Java: a static called through an object of a declared class is its class's", lang_java,
         {{"S.java", "class S {\n static int size(int x) { return x; }\n}\n"},
          {"V.java", "class V {\n int f(S s) { return s.size(1); }\n}\n"}},
         {"V.java f size resolved S.java:2"}},
        {"Java: a static called by its class's name from another file", lang_java,
         {{"Caller.java", "class Caller { int go() { return Conv.half(8); } }\n"},
          {"Conv.java", "class Conv { static int half(int x) { return x / 2; } }\n"}},
         {"Caller.java go half resolved Conv.java:1"}},
        {"Java: an imported static", lang_java,
         {{"A.java", "package q;\nimport static p.B.of;\nclass A {\n int g() { return of(1); }\n}\n"},
          {"B.java", "package p;\npublic class B {\n public static int of(int x) { return x; }\n}\n"},
          {"C.java", "package r;\nclass C {\n static int of(int x) { return -x; }\n}\n"}},
         {"A.java g of resolved B.java:3"}},
        {"Java: a nested class's static by Outer.Inner", lang_java,
         {{"O.java", "class Outer {\n static class Inner {\n  static int m() { return 1; }\n }\n"
                     " static int m() { return 2; }\n}\n"},
          {"U.java", "class U {\n int f() { return Outer.Inner.m() + Outer.m(); }\n}\n"}},
         {"U.java f m resolved O.java:3", "U.java f m resolved O.java:5"}},
        {"Java: an inherited method, an outer class's, and this of the outer class", lang_java,
         {{"B.java", "class Base {\n int size() { return 0; }\n}\n"},
          {"D.java", "class D extends Base {\n int clear() { return size(); }\n class In {\n"
                     "  int clear() { return D.this.clear(); }\n }\n}\n"}},
         {"D.java clear size resolved B.java:2", "D.java clear clear resolved D.java:2"}},
        {"Java: nested classes of one name in two files are two classes", lang_java,
         {{"H.java", "class H {\n static class U {\n  static void put(int x) { }\n }\n void r() { H.U.put(1); }\n}\n"},
          {"T.java", "class T {\n static class U {\n  static void put(int x) { }\n }\n void r() { T.U.put(1); }\n}\n"}},
         {"H.java r put resolved H.java:3", "T.java r put resolved T.java:3"}},
        {"Java: a call of another argument count reaches its abstract overload", lang_java,
         {{"M.java", "abstract class M {\n abstract int at(int i, int j);\n int at(int i) { return at(i, 0); }\n}\n"},
          {"N.java", "class N {\n int at(int i, String... s) { return i > 0 ? at(i - 1, \"a\", \"b\") : 0; }\n}\n"}},
         {"M.java at at resolved M.java:2", "N.java at at resolved N.java:2"}},
        {"Java: new X() reaches X's constructor, not another class's of that name", lang_java,
         {{"E.java", "class E extends RuntimeException {\n E() { }\n}\n"},
          {"F.java", "class F {\n class E {\n  E(int x) { }\n }\n}\n"},
          {"G.java", "class G {\n void f() { throw new E(); }\n}\n"}},
         {"G.java f E resolved E.java:2"}},
        {"Java: a call on a constant (no small letter, a Japanese name too) reaches the methods of an object", lang_java,
         {{"K.java", "class K {\n int get() { return 0; }\n}\n"},
          {"L.java", "class L {\n int f() { return EMPTY.get() + ハ.get(); }\n}\n"}},
         {"L.java f get resolved K.java:2", "L.java f get resolved K.java:2"}},
        {"Java: a library class or a variable of the name reaches nothing of the project", lang_java,
         {{"W.java", "class W {\n static int max(int a, int b) { return a; }\n"
                     " int f() { return Math.max(1, 2); }\n}\n"}},
         {"W.java f max unresolved ?"}},
        {"C and C++: the library calls of a C file and of objects miss a class's statics", lang_c,
         {{"log.cpp", "struct Log {\n static int open(const char *p) { return 0; }\n"
                      " static void write(const char *t) { }\n"
                      " static void close() { }\n};\n"},
          {"posix.c", "int rd(const char *p, char *buf, int n, int fd)\n{\n open(p, 0);\n write(1, buf, n);\n"
                      " close(fd);\n"
                      " return 0;\n}\n"},
          {"save.cpp", "void save(const char *b)\n{\n std::ofstream f;\n f.open(\"x\");\n f.write(b, 3);\n"
                       " f.close();\n}\n"}},
         {"posix.c rd open unresolved ?", "posix.c rd write unresolved ?", "posix.c rd close unresolved ?",
          "save.cpp save open unresolved ?", "save.cpp save write unresolved ?", "save.cpp save close unresolved ?"}},
        {"C++: std:: never reaches a project class's static", lang_c,
         {{"util.cpp", "struct MathUtil {\n static void sort(int *a, int *b) { }\n"
                       " static int max(int a, int b) { return a; }\n};\n"},
          {"use.cpp", "int f(int *v)\n{\n std::sort(v, v + 2);\n return std::max(1, 2);\n}\n"}},
         {"use.cpp f sort unresolved ?", "use.cpp f max unresolved ?"}},
        {"C++: a qualified call reaches its own class, written in any file", lang_c,
         {{"a.cpp", "struct A {\n static int make(int x) { return x; }\n};\nint g() { return B::make(3); }\n"},
          {"b.cpp", "struct B {\n static int make(int x) { return -x; }\n};\n"},
          {"c.cpp", "int h() { return A::make(1) + B::make(2); }\n"}},
         {"a.cpp g make resolved b.cpp:2", "c.cpp h make resolved a.cpp:2", "c.cpp h make resolved b.cpp:2"}},
        {"C++: a member defined outside its class and a template class's static", lang_c,
         {{"box.h", "template <class T> struct Box {\n static int make() { return 1; }\n};\nstruct Other {\n"
                    " static int make() { return 2; }\n int run();\n};\n"},
          {"box.cpp", "int Other::run() { return make() + Box<int>::make(); }\n"}},
         {"box.cpp run make resolved box.h:5", "box.cpp run make resolved box.h:2"}},
        {"C++: an inherited member of a base list the parser reads twice", lang_c,
         {{"n.h", "class Base {\n public:\n  void inc() { }\n};\nclass D : public Base {\n void g() { inc(); }\n};\n"}},
         {"n.h g inc resolved n.h:3"}},
        {"C++: an inherited member through a partial specialization's base list", lang_c,
         {{"base.h", "class Base {\n public:\n  void inc() { }\n};\n"},
          {"t.h", "template <class F> class T;\ntemplate <class R> class T<R()> : public Base {\n"
                  "  void g() { inc(); }\n};\n"}},
         {"t.h g inc resolved base.h:3"}},
        {"C++: a constructor and a destructor defined outside their class, and X(...) making an X", lang_c,
         {{"log.h", "class Log {\n public:\n  Log(int n);\n  ~Log();\n  int stream() { return 0; }\n};\n"},
          {"log.cpp", "Log::Log(int n) { stream(); }\nLog::~Log() { stream(); }\n"
                      "int use() { return Log(2).stream(); }\n"}},
         {"log.cpp Log stream resolved log.h:5", "log.cpp ~Log stream resolved log.h:5",
          "log.cpp use Log resolved log.cpp:1", "log.cpp use stream resolved log.h:5"}},
        {"C++: namespaces and using", lang_c,
         {{"a.cpp", "namespace a {\nint f() { return 1; }\n}\n"},
          {"b.cpp", "namespace b {\nint f() { return 2; }\n}\n"},
          {"c.cpp", "using namespace b;\nint g() { return a::f() + b::f(); }\nint h() { return f(); }\n"},
          {"d.cpp", "using a::f;\nint k() { return f(); }\nint m() { return ::f(); }\n"},
          {"e.cpp", "int n() { return ::f(); }\n"}},
         {"c.cpp g f resolved a.cpp:2", "c.cpp g f resolved b.cpp:2", "c.cpp h f resolved b.cpp:2",
          "d.cpp k f resolved a.cpp:2", "d.cpp m f resolved a.cpp:2", "e.cpp n f unresolved ?"}},
        {"C: a static function belongs to its file, a global answers the others", lang_c,
         {{"a.c", "static int helper(void) { return 1; }\nint main(void) { return helper(); }\n"},
          {"b.c", "int helper(void) { return 2; }\nint other(void) { return helper(); }\n"},
          {"c.c", "int third(void) { return helper(); }\n"}},
         {"a.c main helper resolved a.c:1", "b.c other helper resolved b.c:1", "c.c third helper resolved b.c:1"}},
        {"C: a member call through a struct reaches a C function of the name, never a C++ member", lang_c,
         {{"ops.c", "int step(int x) { return x; }\nint run(struct ops *o) { return o->step(1) + o->load(2); }\n"},
          {"m.cpp", "struct M {\n int load(int x) { return x; }\n};\n"}},
         {"ops.c run step resolved ops.c:1", "ops.c run load unresolved ?"}},
    };
    // The row count comes from the array's size. Each row is built on its own, so a failing row
    // reports its label and the rest still run.
    expect_links(cases, sizeof cases / sizeof cases[0]);
}

// Calls that a look-up by name alone, or a reader of calls that took
// every "->" and every "name(" for a call, got wrong: each row one fault,
// in each language it concerns.
TEST_F(Calls, EveryKindOfCallReachesWhatTheCompilerCalls)
{
    // Calls of one caller and one name that reach different functions keep separate records:
    // put(1, 2) reaches ov.cpp:3 and put(1) reaches ov.cpp:2. Where several project classes could
    // own the object, as with R.java's w.any(7) where w is declared nowhere, the record is
    // "duplicate *". Where the object is a library's, the record is "unresolved ?", even when a
    // project method has the name.
    const link_case cases[] = {
        {"Java: a call after a lambda's or a switch rule's -> is no member call", lang_java,
         {{"Lam.java", "class Lam {\n private static int sq(int x) { return x * x; }\n"
                       " static int cube(int x) { return x * x * x; }\n"
                       " java.util.function.IntUnaryOperator op() { return x -> sq(x); }\n"
                       " int pick(int k) { return switch (k) { case 1 -> cube(2); default -> 0; }; }\n}\n"}},
         {"Lam.java op sq resolved Lam.java:2", "Lam.java pick cube resolved Lam.java:3"}},
        {"Java: a lambda's parameters are its locals while it lasts (they hide a field of the name); one no type "
         "declares is of a class not known: its calls link to no method",
         lang_java,
         {{"Lp.java", "class Lp {\n private Lp s;\n int indexOf(int c) { return c; }\n int size() { return 0; }\n"
                      " Object f(java.util.List<String> xs) { return xs.stream().map(s -> s.indexOf(1)).map(x -> s.size()); }\n"
                      " Object g() { return (java.util.function.BiFunction<String, String, Integer>) (a, b) -> a.indexOf(2)"
                      " + b.size(); }\n"
                      " Object h() { Object o = (String s) -> s.size(); return s.indexOf(3); }\n"
                      " int k(int n) { return switch (n) { case 1, 2 -> s.size(); default -> s.indexOf(4); }; }\n"
                      " int m(java.util.List<String> bs) { bs.forEach(t -> { Lp q = t.q(); }); return s.indexOf(5); }\n}\n"}},
         {"Lp.java f stream unresolved ?", "Lp.java f map unresolved ?", "Lp.java f indexOf unresolved ?",
          "Lp.java f map unresolved ?", "Lp.java f size resolved Lp.java:4", "Lp.java g indexOf unresolved ?",
          "Lp.java g size unresolved ?", "Lp.java h size unresolved ?", "Lp.java h indexOf resolved Lp.java:3",
          "Lp.java k size resolved Lp.java:4", "Lp.java k indexOf resolved Lp.java:3", "Lp.java m forEach unresolved ?",
          "Lp.java m q unresolved ?", "Lp.java m indexOf resolved Lp.java:3"}},
        {"Java: what a call on a lambda's parameter of a class not known returns, and its fields, are of classes not "
         "known too",
         lang_java,
         {{"Ch.java", "class Ch {\n Ch next;\n Ch members() { return this; }\n boolean isEmpty() { return true; }\n"
                      " Object f(java.util.List<String> xs) {\n"
                      "  return xs.stream().filter(s -> s.members().isEmpty() && s.next.isEmpty());\n }\n"
                      " boolean g() { return members().isEmpty(); }\n}\n"}},
         {"Ch.java f stream unresolved ?", "Ch.java f filter unresolved ?", "Ch.java f members unresolved ?",
          "Ch.java f isEmpty unresolved ?", "Ch.java g members resolved Ch.java:3", "Ch.java g isEmpty resolved Ch.java:4"}},
        {"Java: the lambda of a java.util collection's forEach or removeIf takes its declared element type (a map's "
         "key and value); a stream's is not known",
         lang_java,
         {{"Fe.java", "import java.util.List;\nimport java.util.Map;\nclass Fe {\n int size() { return 0; }\n"
                      " int length() { return 0; }\n"
                      " void f(List<Item> items, Map<String, Item> byName, java.util.Set<? extends Item> some) {\n"
                      "  items.forEach(i -> i.size());\n  byName.forEach((k, v) -> k.length() + v.size());\n"
                      "  some.removeIf(s -> s.size() > 0);\n  items.stream().forEach(i -> i.size());\n }\n}\n"
                      "class Item { int size() { return 1; } }\n"}},
         {"Fe.java f forEach unresolved ?", "Fe.java f size resolved Fe.java:13", "Fe.java f forEach unresolved ?",
          "Fe.java f length unresolved ?", "Fe.java f removeIf unresolved ?", "Fe.java f stream unresolved ?",
          "Fe.java f forEach unresolved ?", "Fe.java f size unresolved ?"}},
        {"C++: a call after -> is a member call", lang_c,
         {{"p.cpp", "struct P {\n int step() { return 1; }\n};\nint run(P *p) { return p->step(); }\n"}},
         {"p.cpp run step resolved p.cpp:2"}},
        {"Java: a private method called on another object of its class (next() is declared to return one)", lang_java,
         {{"Tree.java", "class Tree {\n private void unlink(Tree t) { }\n void drop(Tree other) { other.unlink(this); }\n"
                        " Tree next() { return null; }\n void cut() { next().unlink(null); }\n}\n"}},
         {"Tree.java drop unlink resolved Tree.java:2", "Tree.java cut next resolved Tree.java:4",
          "Tree.java cut unlink resolved Tree.java:2"}},
        {"C++: a private member called on another object of its class", lang_c,
         {{"tree.cpp", "class Tree {\n void unlink(Tree *t) { }\n public:\n void drop(Tree &o) { o.unlink(this); }\n};\n"}},
         {"tree.cpp drop unlink resolved tree.cpp:2"}},
        {"Java: a public overload written after a private one of the same count", lang_java,
         {{"Gen.java", "class Gen {\n private int put(String s) { return 0; }\n public int put(int x) { return x; }\n}\n"},
          {"Use.java", "class Use {\n int f(Gen code) { return code.put(1); }\n}\n"}},
         {"Use.java f put resolved Gen.java:3"}},
        {"Java: an inner class calls what its outer class inherits from another file", lang_java,
         {{"Base.java", "class Base {\n int removeNode(int k) { return k; }\n}\n"},
          {"Derived.java", "class Derived extends Base {\n class Keys {\n"
                           "  boolean remove(int k) { return removeNode(k) != 0; }\n }\n}\n"}},
         {"Derived.java remove removeNode resolved Base.java:2"}},
        {"Java: a method of an anonymous subclass calls: super is its base's, an unqualified call its own class's,"
         " its base's or its outer class's; no call from elsewhere reaches it",
         lang_java,
         {{"Reader.java", "class Reader {\n boolean accepts(int k) { return k > 0; }\n}\n"},
          {"Anon.java", "class Anon {\n boolean accepts(int k) { return false; }\n Reader make() {\n"
                        "  return new Reader() {\n   boolean accepts(int k) { return super.accepts(k) && k < 9; }\n"
                        "   int left() { return size() + tell(); }\n   int tell() { return 0; }\n"
                        "  };\n }\n int size() { return tell(); }\n}\n"}},
         {"Anon.java accepts accepts resolved Reader.java:2", "Anon.java left size resolved Anon.java:10",
          "Anon.java left tell resolved Anon.java:7", "Anon.java size tell unresolved ?"}},
        {"Java: new Outer.Inner(n) calls Inner's constructor", lang_java,
         {{"Outer.java", "class Outer {\n static class Inner {\n  Inner(int n) { }\n }\n"
                         " Object f() { return new Outer.Inner(2); }\n}\n"}},
         {"Outer.java f Inner resolved Outer.java:3"}},
        {"C++: new N::O(n) and N::O(n) call O's constructor", lang_c,
         {{"o.cpp", "namespace N {\nclass O {\n public:\n  O(int x) { }\n};\n}\n"
                    "void *f() { return new N::O(1); }\nint g() { N::O(2); return 0; }\n"}},
         {"o.cpp f O resolved o.cpp:4", "o.cpp g O resolved o.cpp:4"}},
        {"C++: classes of one name nested in two classes of a file (or in two files) are two classes: a call in "
         "one's members or its outer class's reaches its constructors and members, never the other's; a copy no "
         "constructor declares is the implicit one", lang_c,
         {{"p.h", "class R {\n public:\n  struct State { int Next() { return 1; } };\n  class Iterator {\n   public:\n"
                  "    Iterator(int a, int b) { }\n    Iterator *Clone() const { return new Iterator(*this); }\n"
                  "    int Base() const { return 1; }\n    bool Equals() const { return Base() == 1; }\n   private:\n"
                  "    Iterator(const Iterator &other) { }\n  };\n  Iterator *Begin() const { return new Iterator(1, 2); }\n"
                  "};\nclass V {\n public:\n  Iterator *Begin() const { return new Iterator(this, 0); }\n"
                  "  int Step() { return state_->Next(); }\n private:\n  struct State { int Next() { return 2; } };\n"
                  "  class Iterator {\n   public:\n    Iterator(const V *g, int i) { }\n"
                  "    Iterator *Clone() const { return new Iterator(*this); }\n    int Base() const { return 2; }\n"
                  "    bool Equals() const { return Base() == 2; }\n  };\n  State *state_;\n};\n"},
          {"a.h", "class A {\n  class Impl { public: Impl(int x) { } };\n  void *Make() { return new Impl(1); }\n};\n"},
          {"m.h", "class M {\n  class Impl { public: Impl(int x) { } };\n  void *Make() { return new Impl(2); }\n};\n"}},
         {"p.h Clone Iterator resolved p.h:11", "p.h Equals Base resolved p.h:8", "p.h Begin Iterator resolved p.h:6",
          "p.h Begin Iterator resolved p.h:23", "p.h Step Next resolved p.h:20", "p.h Clone Iterator unresolved ?",
          "p.h Equals Base resolved p.h:25", "a.h Make Impl resolved a.h:2", "m.h Make Impl resolved m.h:2"}},
        {"C++: an operator defined outside its class is its class's", lang_c,
         {{"op.cpp", "namespace N {\nclass V2 {\n public:\n  int V() const { return 1; }\n  operator int() const;\n"
                     "  int operator[](int i) const;\n};\n}\nN::V2::operator int() const { return V(); }\n"
                     "int N::V2::operator[](int i) const { return V() + i; }\n"}},
         {"op.cpp operatorint V resolved op.cpp:4", "op.cpp operator[] V resolved op.cpp:4"}},
        {"C++: the bases after a template base", lang_c,
         {{"tb.cpp", "template <class T> class TA {\n public:\n  void a() { }\n};\nclass B {\n public:\n  void b() { }\n};\n"
                     "class C : public TA<int>, public B {\n  void g() { a(); b(); }\n};\n"}},
         {"tb.cpp g a resolved tb.cpp:3", "tb.cpp g b resolved tb.cpp:7"}},
        {"C++: the bases after a template base without access words", lang_c,
         {{"tb.cpp", "template <class T> class TA {\n public:\n  void a() { }\n};\nclass B {\n public:\n  void b() { }\n};\n"
                     "struct C : TA<int>, B {\n  void g() { a(); b(); }\n};\n"}},
         {"tb.cpp g a resolved tb.cpp:3", "tb.cpp g b resolved tb.cpp:7"}},
        {"C++: a call on an object never reaches a constructor", lang_c,
         {{"tbl.cpp", "namespace toml {\nclass table {\n public:\n  table() { }\n};\nclass parse_result;\n"
                      "int f(parse_result &r) { return r.table().y; }\n}\n"}},
         {"tbl.cpp f table unresolved ?"}},
        {"Java and C++: a call on an object reaches the overload of its count", lang_java,
         {{"T.java", "class T {\n int any(int a, int b) { return a; }\n int any(int a) { return a; }\n}\n"},
          {"U.java", "class U {\n int g(T t) { return t.any(1) + t.any(1, 2); }\n}\n"}},
         {"U.java g any resolved T.java:3", "U.java g any resolved T.java:2"}},
        {"C++: a call on an object reaches the overload of its count, default arguments too", lang_c,
         {{"t.cpp", "struct T {\n int any(int a, int b) { return a; }\n int any(int a) { return a; }\n"
                    " int one(int a, int b = 0, int c = 1) { return a; }\n};\n"
                    "int g(T &t) { return t.any(1) + t.any(1, 2) + t.one(1) + t.one(1, 2, 3); }\n"}},
         {"t.cpp g any resolved t.cpp:3", "t.cpp g any resolved t.cpp:2", "t.cpp g one resolved t.cpp:4"}},
        {"Java: the method head of an anonymous class written with <> is no call", lang_java,
         {{"P.java", "class P {\n Object f() {\n  return AccessController.doPrivileged(new PrivilegedAction<>() {\n"
                     "   public Object run() { return g(); }\n  });\n }\n static Object g() { return null; }\n}\n"}},
         {"P.java f doPrivileged unresolved ?", "P.java f g resolved P.java:7"}},
        {"C++: a variable's initializer and a local class's method head are no calls, a macro after typedef is", lang_c,
         {{"d.cpp", "void f(const char *p)\n{\n    const std::string name(p ? p : \"\");\n"
                    "    struct Local : public Base {\n        Test* CreateTest() override { return make(); }\n"
                    "    };\n    typedef REMOVE_REF(T) RawT;\n}\n"}},
         {"d.cpp f make unresolved ?", "d.cpp f REMOVE_REF unresolved ?"}},
        {"Java: the class's own abstract method (no body: no row, but listed for the calls), not an anonymous"
         " class's of the file",
         lang_java,
         {{"RB.java", "abstract class RB {\n abstract Object handle(String k);\n"
                      " static final RB NONE = new RB() {\n  Object handle(String k) { return null; }\n };\n"
                      " Object get(String k) { return handle(k); }\n}\n"}},
         {"RB.java get handle resolved RB.java:2"}},
        {"Java: overloads chosen by their count, varargs and type arguments' commas", lang_java,
         {{"O.java", "class O {\n int pick(int a) { return a; }\n int pick(int a, int b) { return b; }\n"
                     " int all(String f, Object... a) { return 0; }\n int put(java.util.Map<String, Integer> m) { return 0; }\n"
                     " int put(int a, int b) { return 0; }\n"
                     " int g() { return pick(1) + pick(1, 2) + all(\"\") + all(\"\", 1, 2) + put(new java.util.HashMap<String, Integer>()); }\n}\n"}},
         {"O.java g pick resolved O.java:2", "O.java g pick resolved O.java:3", "O.java g all resolved O.java:4",
          "O.java g put resolved O.java:5"}},
        {"Java: overloads of one count of one class are a duplicate at the first of them, each class's its own", lang_java,
         {{"C.java", "class C {\n public static void swap(java.util.List<?> l, int i, int j) { }\n"
                     " private static void swap(Object[] a, int i, int j) { }\n void f() { swap(null, 1, 2); }\n}\n"},
          {"D.java", "class D {\n static void swap(String s, int i, int j) { }\n static void swap(int[] a, int i, int j) { }\n"
                     " void g() { swap(null, 1, 2); }\n}\n"}},
         {"C.java f swap duplicate C.java:2", "D.java g swap duplicate D.java:2"}},
        {"Java: a call that only a bodiless overload takes links to it, not to its caller; an interface's method,"
         " one with throws and an annotation element too",
         lang_java,
         {{"M.java", "abstract class M {\n abstract int at(int i, int j);\n int at(int i) { return at(i, 0); }\n}\n"},
          {"I.java", "interface I {\n int size();\n void close() throws java.io.IOException;\n}\n"},
          {"A.java", "@interface A {\n String value() default \"\";\n}\n"},
          {"U.java", "class U {\n @A(\"x\") int n;\n int f(I i, A a) throws Exception { i.close(); a.value(); return i.size(); }\n}\n"}},
         {"M.java at at resolved M.java:2", "U.java f close resolved I.java:3", "U.java f value resolved A.java:2",
          "U.java f size resolved I.java:2"}},
        {"Java: overloads of one count chosen by the types of literals, declared locals and new X (the one of the very"
         " types when all are known; several where more may take them, none where none can)",
         lang_java,
         {{"O.java", "class O {\n int f(int a) { return a; }\n int f(String s) { return 0; }\n int f(long a) { return 1; }\n"
                     " int g(Object o) { return 0; }\n int g(O o) { return 1; }\n int h(char c) { return 0; }\n"
                     " int h(double d) { return 0; }\n int k(int[] a) { return 0; }\n int k(long a) { return 0; }\n"
                     " void use(String s, int n, int[] arr) {\n  f(1); f(\"x\"); f(2L); f(n); f(s); f(-3);\n"
                     "  g(new O()); g(null); g(s);\n  h('c'); h(1.5); h(2);\n  k(arr); k(1);\n }\n}\n"}},
         {"O.java use f resolved O.java:2", "O.java use f resolved O.java:3", "O.java use f resolved O.java:4",
          "O.java use f duplicate O.java:2", "O.java use g resolved O.java:6", "O.java use O unresolved ?",
          "O.java use g duplicate O.java:5", "O.java use g resolved O.java:5", "O.java use h resolved O.java:7",
          "O.java use h resolved O.java:8", "O.java use k duplicate O.java:9", "O.java use k resolved O.java:10"}},
        {"Java: super and an inherited call reach the superclass's method with a body, not the declaration of the"
         " interface it implements",
         lang_java,
         {{"L.java", "interface L {\n L subList(int a, int b);\n}\n"},
          {"AL.java", "abstract class AL implements L {\n public L subList(int a, int b) { return this; }\n}\n"},
          {"V.java", "class V extends AL implements L {\n public L subList(int a, int b) { return super.subList(a, b); }\n"
                     " L all() { return subList(0, 1); }\n}\n"},
          {"W.java", "class W extends AL implements L {\n L all() { return subList(0, 1); }\n}\n"}},
         {"V.java subList subList resolved AL.java:2", "V.java all subList resolved V.java:2",
          "W.java all subList resolved AL.java:2"}},
        {"Java: a call whose argument types only the abstract overload takes links to it", lang_java,
         {{"Cal.java", "abstract class Cal {\n abstract void roll(int f, boolean up);\n"
                       " void roll(int f, int n) { roll(f, true); }\n}\n"}},
         {"Cal.java roll roll resolved Cal.java:2"}},
        {"C++: overloads of one count chosen by the types of literals and of new X", lang_c,
         {{"ov.cpp", "struct R { };\nstruct S {\n  void put(int a) { }\n  void put(const char *s) { }\n"
                     "  void put(double d) { }\n  void go() { put(1); put(\"x\"); put(2.5); put(0); put(nullptr); put('c'); }\n"
                     "  void at(R *r) { }\n  void at(int n) { }\n  void use() { at(new R()); at(2); }\n};\n"}},
         {"ov.cpp go put resolved ov.cpp:3", "ov.cpp go put resolved ov.cpp:4", "ov.cpp go put resolved ov.cpp:5",
          "ov.cpp go put duplicate ov.cpp:3", "ov.cpp use at resolved ov.cpp:7", "ov.cpp use R unresolved ?",
          "ov.cpp use at resolved ov.cpp:8"}},
        {"C++: overloads chosen by their count", lang_c,
         {{"ov.cpp", "struct P {\n  void put(int a) { }\n  void put(int a, int b) { }\n  void go() { put(1, 2); put(1); }\n};\n"}},
         {"ov.cpp go put resolved ov.cpp:3", "ov.cpp go put resolved ov.cpp:2"}},
        {"Java: two qualified calls of one name, each its own callee", lang_java,
         {{"A.java", "class A {\n static int make(int x) { return x; }\n}\n"},
          {"B.java", "class B {\n static int make(int x) { return x; }\n}\n"},
          {"C.java", "class C {\n int h() { return A.make(1) + B.make(2); }\n}\n"}},
         {"C.java h make resolved A.java:2", "C.java h make resolved B.java:2"}},
        {"Java: a call on an object of a declared class reaches that class's method or its bases' only", lang_java,
         {{"T.java", "class T extends Base {\n int any(int a) { return a; }\n}\n"},
          {"Base.java", "class Base {\n int up() { return 0; }\n}\n"},
          {"R.java", "class R {\n int any(int s) { return 0; }\n int up() { return 1; }\n"
                     " int g(T t, java.util.List<String> l, Class<?> c) {\n  T u = new T();\n  R r = this;\n"
                     "  return t.any(1) + u.up() + r.any(3) + new T().any(4) + l.any(5) + c.any(6) + w.any(7);\n }\n}\n"}},
         {"R.java g T unresolved ?", "R.java g any resolved T.java:2", "R.java g up resolved Base.java:2",
          "R.java g any resolved R.java:2", "R.java g any unresolved ?", "R.java g any unresolved ?",
          "R.java g any duplicate *"}},
        {"Java: an object of a class nested in another class is no object of a class of its name alone, nor one "
         "of a package's class (java.util.Date) when no file is of that package",
         lang_java,
         {{"Date.java", "class Date {\n Object copy() { return null; }\n}\n"},
          {"G.java", "class G {\n Object f(Cal.Date d, java.util.Date e) { return d.copy() == e.copy(); }\n}\n"}},
         {"G.java f copy unresolved ?", "G.java f copy unresolved ?"}},
        {"Java: an object of a package's class named whole (java.util.Date) where a file is of that package", lang_java,
         {{"Date.java", "package java.util;\nclass Date {\n Object copy() { return null; }\n}\n"},
          {"G.java", "package p;\nclass G {\n Object f(java.util.Date e) { return e.copy(); }\n}\n"}},
         {"G.java f copy resolved Date.java:3"}},
        {"Java: a call on a field of a declared class (in the class or an outer one, declared before or after it)",
         lang_java,
         {{"T.java", "class T {\n int any(int a) { return a; }\n}\n"},
          {"U.java", "class U {\n int any(int a) { return 0; }\n private final java.util.Map<String, T> m = null;\n"
                     " T t, u;\n class In {\n  int g() { return t.any(1) + u.any(2) + m.any(3) + w.any(4); }\n }\n"
                     " T w;\n}\n"}},
         {"U.java g any resolved T.java:2", "U.java g any unresolved ?", "U.java g any resolved T.java:2"}},
        {"Java: a nested class's field is its outer classes' (never a sibling's); Outer.Inner names the nested class;"
         " var hides a field",
         lang_java,
         {{"Todo.java", "class Todo {\n void append(int x) { }\n}\n"},
          {"Lst.java", "class Lst {\n void append(int x) { }\n}\n"},
          {"TE.java", "class TE {\n class Imports {\n  void r() { todo.append(1); state.pop(); other.pop(); }\n"
                      "  void v() { var todo = make(); todo.append(2); }\n }\n"
                      " class Members {\n  Lst todo;\n }\n State state;\n TE.State other;\n"
                      " class State {\n  void pop() { }\n }\n Todo todo;\n}\n"}},
         {"TE.java r append resolved Todo.java:2", "TE.java r pop resolved TE.java:12", "TE.java v make unresolved ?",
          "TE.java v append duplicate *"}},
        {"Java: a call on an object of Outer.Inner, where other files nest classes of Inner's name in other "
         "classes, reaches the methods of the Inner that Outer nests alone (never a base of another Inner); a field's "
         "too, declared before the body that calls",
         lang_java,
         {{"Diag.java", "class Diag {\n  static class Factory {\n    int fragment(String k) { return 0; }\n  }\n}\n"},
          {"Tree.java", "class Tree {\n  interface Factory {\n    int fragment(String k);\n  }\n}\n"},
          {"Ctx.java", "class Ctx {\n  static class Factory extends Base {\n  }\n}\n"},
          {"Base.java", "class Base {\n  int make() { return 1; }\n}\n"},
          {"U.java", "class U {\n  int f(Diag.Factory d, Tree.Factory t) {\n"
                     "    return d.fragment(\"a\") + t.fragment(\"b\") + d.make();\n  }\n}\n"},
          {"V.java", "class V {\n  Diag.Factory d;\n  int g() {\n    return d.fragment(\"c\") + d.make();\n  }\n}\n"}},
         {"U.java f fragment resolved Diag.java:3", "U.java f fragment resolved Tree.java:3",
          "U.java f make unresolved ?", "V.java g fragment resolved Diag.java:3", "V.java g make unresolved ?"}},
        {"Java: a field of a class of one name in two files is each file's", lang_java,
         {{"A.java", "class A {\n class Sub {\n  A root;\n  int f() { return root.m(); }\n }\n int m() { return 0; }\n}\n"},
          {"B.java", "class B {\n class Sub {\n  B root;\n  int f() { return root.m(); }\n }\n int m() { return 1; }\n}\n"}},
         {"A.java f m resolved A.java:6", "B.java f m resolved B.java:6"}},
        {"Java: a private static is no method of an object", lang_java,
         {{"C.java", "class C {\n private static int get(int k) { return k; }\n int f(Object p) { return p.get(1); }\n}\n"}},
         {"C.java f get unresolved ?"}},
        {"C++: a local declared with nested type arguments is of the outermost type", lang_c,
         {{"n.cpp", "template <class T> struct Item {\n int get() { return 1; }\n};\n"
                    "template <class T> struct Box {\n int put() { return 0; }\n};\n"
                    "int f()\n{\n Box<Item<int>> b;\n std::vector<Item<int>> *v;\n return b.get() + v->get() + b.put();\n}\n"}},
         {"n.cpp f get unresolved ?", "n.cpp f get unresolved ?", "n.cpp f put resolved n.cpp:5"}},
        {"Java: a local declared with nested type arguments is of the outermost type", lang_java,
         {{"U.java", "class Item<T> {\n int get() { return 1; }\n Object toList() { return null; }\n}\n"
                     "class LB<T> {\n Object toList() { return null; }\n}\n"
                     "class U {\n int f() {\n  LB<Item<String>> xs = null;\n"
                     "  java.util.Iterator<java.util.Map.Entry<String, Item<String>>> it = null;\n"
                     "  xs.toList();\n  return xs.get() + it.get();\n }\n}\n"}},
         {"U.java f toList resolved U.java:6", "U.java f get unresolved ?", "U.java f get unresolved ?"}},
        {"C++: each name of a declaration's list is of the list's type (another class's field of the name is not)",
         lang_c,
         {{"kv.cpp", "class Str {\n public:\n  const char *buffer() const { return \"\"; }\n};\n"
                     "class Other {\n public:\n  const char *buffer() const { return \"x\"; }\n};\n"
                     "struct Ev {\n Other value, w, z;\n};\n"
                     "const char *f()\n{\n Str key, value;\n Str *p, *w;\n Str a(1, 2), z;\n"
                     " return value.buffer() + w->buffer() + z.buffer();\n}\n"}},
         {"kv.cpp f buffer resolved kv.cpp:3"}},
        {"Java: each name of a declaration's list is of the list's type (another class's field of the name is not)",
         lang_java,
         {{"KV.java", "class Str {\n String buffer() { return \"\"; }\n}\nclass Other {\n String buffer() { return \"x\"; }\n}\n"
                      "class Ev {\n Other value;\n}\n"
                      "class KV {\n String f() { Str key, value = null; return value.buffer(); }\n}\n"}},
         {"KV.java f buffer resolved KV.java:2"}},
        {"Java: a field after one whose initializer has parentheses keeps its type", lang_java,
         {{"P.java", "class Path {\n int hash() { return 0; }\n}\n"
                     "class P {\n static final int n = foo(bar(1), (2));\n Path path;\n"
                     " static int foo(int a, int b) { return 1; }\n int hash() { return 2; }\n"
                     " int g() { return path.hash(); }\n}\n"}},
         {"P.java g hash resolved P.java:2"}},
        {"C++: a constructor's initializers declare no fields", lang_c,
         {{"u.h", "struct T {\n void Clear() { }\n};\nstruct U {\n U(int *p);\n void g();\n T b_, c_, d_;\n};\n"},
          {"u.cpp", "U::U(int *p) : MACRO() b_(p), c_(), d_() { }\nvoid U::g() { c_.Clear(); }\n"}},
         {"u.cpp g Clear resolved u.h:2"}},
        {"C++: a pointer declared const (S* const p) is of its class, a local or a field, and a class's field of the"
         " name elsewhere in the file is not",
         lang_c,
         {{"cp.cpp", "struct S {\n bool has(int k) { return k > 0; }\n};\nstruct Q {\n bool has(int k) { return k > 1; }\n};\n"
                     "struct Ev {\n Q w2;\n};\n"
                     "struct Priv {\n S* const w1;\n bool a(int k) { return w1->has(k); }\n};\n"
                     "bool g(S *s)\n{\n S* const w2 = s;\n const S *volatile w3 = s;\n return w2->has(1) && w3->has(2);\n}\n"}},
         {"cp.cpp a has resolved cp.cpp:2", "cp.cpp g has resolved cp.cpp:2"}},
        {"C++: a method named like the last word of its return type is its class's", lang_c,
         {{"fp.h", "class FilePath {\n public:\n  const std::string &string() const { return s_; }\n};\n"
                   "int g(const FilePath &p) { return p.string().size(); }\n"}},
         {"fp.h g string resolved fp.h:3", "fp.h g size unresolved ?"}},
        {"Java: a for-each variable is not in scope in its own expression", lang_java,
         {{"M.java", "class Modules {\n java.util.Set<Object> roots() { return null; }\n int count() { return 0; }\n}\n"
                     "class M {\n Modules modules;\n"
                     " void f() {\n  for (java.util.Set<Object> modules : java.util.List.of(modules.roots())) {\n"
                     "   modules.size();\n  }\n  for (Modules m : new Modules[] { modules }) m.count();\n }\n}\n"}},
         {"M.java f of unresolved ?", "M.java f roots resolved M.java:2", "M.java f size unresolved ?",
          "M.java f count resolved M.java:3"}},
        {"Java: an unqualified call in an anonymous class of a method it declares is its own, never the enclosing"
         " class's; a static nested class reaches no instance method of a class around it",
         lang_java,
         {{"S.java", "class S {\n private void check() { }\n Object entrySet() { return null; }\n"
                     " static Object make() { return null; }\n"
                     " java.util.Iterator<Object> it() {\n  return new java.util.Iterator<Object>() {\n"
                     "   public boolean hasNext() { check(); return this.check(); }\n   final void check() { }\n  };\n }\n"
                     " abstract static class Nav extends java.util.AbstractMap<Object, Object> {\n"
                     "  Object f() { return entrySet(); }\n }\n"
                     " static class Plain {\n  Object g() { return make(); }\n }\n"
                     " class Inner {\n  Object h() { return entrySet(); }\n }\n}\n"}},
         {"S.java hasNext check resolved S.java:8", "S.java hasNext check resolved S.java:8",
          "S.java f entrySet unresolved ?", "S.java g make resolved S.java:4",
          "S.java h entrySet resolved S.java:3"}},
        {"Java: the calls of the field initializers of an anonymous class written with type arguments", lang_java,
         {{"W.java", "class W {\n int seed() { return 1; }\n static int twice(int x) { return 2 * x; }\n"
                     " java.util.Iterator<Integer> it() {\n  return new java.util.Iterator<Integer>() {\n"
                     "   private int cur = seed();\n   private int[] all = { twice(3) };\n"
                     "   public boolean hasNext() { return cur > 0; }\n  };\n }\n}\n"}},
         {"W.java it seed resolved W.java:2", "W.java it twice resolved W.java:3"}},
        {"C++: a call on an object of a declared class, a pointer and a library's class", lang_c,
         {{"fp.h", "class FilePath {\n public:\n  const char *c_str() const { return \"\"; }\n};\n"},
          {"use.cpp", "int f(const std::string &t, FilePath &p, FilePath *q)\n{\n    std::vector<int> v;\n"
                      "    FilePath *r = q;\n    return t.c_str()[0] + p.c_str()[0] + r->c_str()[0] + v.size();\n}\n"}},
         {"use.cpp f c_str unresolved ?", "use.cpp f c_str resolved fp.h:3", "use.cpp f size unresolved ?"}},
        {"C++: a call on a class's field declared after the member that calls it (an auto local hides it)", lang_c,
         {{"fp.h", "class FilePath {\n public:\n  const char *c_str() const { return \"\"; }\n};\n"
                   "class Info {\n public:\n  const char *name() const { return name_.c_str(); }\n"
                   "  const char *file() const { return path_.c_str(); }\n"
                   "  const char *other() const { auto name_ = make(); return name_.c_str(); }\n"
                   " private:\n  std::string name_;\n  FilePath path_;\n};\n"}},
         {"fp.h name c_str unresolved ?", "fp.h file c_str resolved fp.h:3", "fp.h other make unresolved ?",
          "fp.h other c_str resolved fp.h:3"}},
        {"Java and C++: a comma of a parameter's type arguments parts no parameters (the next one keeps its type)",
         lang_java,
         {{"J.java", "class J {\n public <R, D> R accept(TreeVisitor<R, D> v, D d) { return v.visitYield(this, d); }\n}\n"},
          {"C.java", "class C {\n Object visitYield(Object a, Object b) { return null; }\n}\n"}},
         {"J.java accept visitYield unresolved ?"}},
        {"Java: getClass(), X.class, toString() and a string literal are the library's Class and String", lang_java,
         {{"K.java", "class K {\n String getName() { return \"\"; }\n"
                     " String name(Object a) {\n  return a.getClass().getName() + K.class.getName() + toString().getName()"
                     " + \"x\".getName() + getName().trim();\n }\n}\n"}},
         {"K.java name getClass unresolved ?", "K.java name getName unresolved ?", "K.java name toString unresolved ?",
          "K.java name getName unresolved ?", "K.java name getName resolved K.java:2", "K.java name trim unresolved ?"}},
        {"Java: a type imported by its name from a package no file declares is the library's, not the project's of "
         "that name (an import of a nested class names its outer class's package)",
         lang_java,
         {{"List.java", "package p.util;\npublic class List {\n  boolean isEmpty() { return true; }\n}\n"},
          {"A.java", "package p.comp;\nimport java.util.List;\nimport p.util.*;\nclass A {\n"
                     "  boolean f(List x) { return x.isEmpty(); }\n}\n"},
          {"B.java", "package p.comp;\nimport p.util.List;\nimport p.comp.Outer.Inner;\nclass B {\n"
                     "  boolean f(List x) { return x.isEmpty(); }\n}\n"}},
         {"A.java f isEmpty unresolved ?", "B.java f isEmpty resolved List.java:3"}},
        {"Java: a simple type name as javac looks it up: the file's own package, an on-demand import of a package "
         "of the project or of a class (its member types), else the library's (java.util.* brings no project List)",
         lang_java,
         {{"List.java", "package p.util;\npublic class List {\n  boolean isEmpty() { return true; }\n"
                        "  public static class Node {\n    boolean isEmpty() { return false; }\n  }\n}\n"},
          {"C.java", "package p.comp;\nimport java.util.*;\nclass C {\n  boolean f(List x) { return x.isEmpty(); }\n}\n"},
          {"D.java", "package p.comp;\nimport java.util.*;\nimport p.util.*;\nclass D {\n"
                     "  boolean f(List x) { return x.isEmpty(); }\n}\n"},
          {"E.java", "package p.util;\nclass E {\n  boolean f(List x) { return x.isEmpty(); }\n}\n"},
          {"F.java", "package p.comp;\nimport p.util.List.*;\nclass F {\n  boolean f(Node x) { return x.isEmpty(); }\n}\n"}},
         {"C.java f isEmpty unresolved ?", "D.java f isEmpty resolved List.java:3", "E.java f isEmpty resolved List.java:3",
          "F.java f isEmpty resolved List.java:5"}},
        {"Java: a call on a call's result: the declared return type of the method it reaches (a library's String, "
         "a type variable without bound: none); after a library's method (Object's) that may return its class's type "
         "argument (next) the result's class is not known: any object's method of the name",
         lang_java,
         {{"Name.java", "class Name {\n  int length() { return 0; }\n  Name next() { return this; }\n"
                        "  String text() { return \"\"; }\n  <T> T any() { return null; }\n}\n"},
          {"U.java", "class U {\n  int f(Name n, Object o) {\n    return n.next().length() + n.text().length()"
                     " + n.any().length() + o.next().length();\n  }\n}\n"}},
         {"U.java f next resolved Name.java:3", "U.java f length resolved Name.java:2", "U.java f text resolved Name.java:4",
          "U.java f length unresolved ?", "U.java f any resolved Name.java:5", "U.java f length unresolved ?",
          "U.java f next unresolved ?", "U.java f length resolved Name.java:2"}},
        {"Java: a library's method's result is a library's object (a chain over a stream: each link a library's "
         "method, never the project's of the name), unless the method may return its class's type argument (Map's "
         "get: any object's method of the name, as before); so is what a project class inherits from a library's "
         "class and what an object of a library's member type (BaseCalendar.Date) returns",
         lang_java,
         {{"Name.java", "class Name {\n  int length() { return 0; }\n  Name filter(int k) { return this; }\n"
                        "  Name get() { return this; }\n}\n"},
          {"Seq.java", "class Seq extends java.util.AbstractList<String> {\n}\n"},
          {"U.java", "import sun.util.calendar.BaseCalendar;\nclass U {\n"
                     "  Object f(java.util.List<String> l, Seq q, BaseCalendar.Date d, java.util.Map<String, Name> m) {\n"
                     "    l.stream().filter(1).findAny().get();\n    q.stream().filter(2);\n"
                     "    d.setDate(3).length();\n    return m.get(\"k\").length();\n  }\n}\n"}},
         {"U.java f stream unresolved ?", "U.java f filter unresolved ?", "U.java f findAny unresolved ?",
          "U.java f get unresolved ?", "U.java f stream unresolved ?", "U.java f filter unresolved ?",
          "U.java f setDate unresolved ?", "U.java f length unresolved ?", "U.java f get unresolved ?",
          "U.java f length resolved Name.java:2"}},
        {"Java: a chain through a field of a class whose file is read later (its field's name not seen yet), and "
         "through a field of Outer.Inner where other files nest classes of Inner's name in other classes",
         lang_java,
         {{"C.java", "class C {\n  P p;\n  void w(Idx.Entry e) {\n    p.m.keySet();\n    e.files.keySet();\n  }\n}\n"},
          {"P.java", "class P {\n  java.util.Map<String, Integer> m;\n}\n"},
          {"Idx.java", "class Idx {\n  class Entry {\n    java.util.Map<String, String> files;\n"
                       "    int size() { return 0; }\n  }\n}\n"},
          {"S.java", "class S {\n  static class Entry {\n    O files;\n    int size() { return 1; }\n  }\n}\n"},
          {"O.java", "class O {\n  int keySet() { return 0; }\n}\n"}},
         {"C.java w keySet unresolved ?", "C.java w keySet unresolved ?"}},
        {"Java: a field of its class's first type parameter, read through an object declared with a type argument "
         "(a parameter, a local, a field: L<T>), is of that argument's class; read otherwise, of no class of the "
         "project",
         lang_java,
         {{"W.java", "class W {\n  L<T> ts;\n  int f(L<T> ps) {\n    L<T> ls = ps;\n"
                     "    return ps.head.tag() + ls.head.mark() + ts.head.peek() + ps.tail.size();\n  }\n}\n"},
          {"L.java", "class L<A> {\n  A head;\n  L<A> tail;\n  int size() { return head.tag(); }\n}\n"},
          {"T.java", "class T {\n  int tag() { return 0; }\n  int mark() { return 1; }\n  int peek() { return 2; }\n}\n"},
          {"O.java", "class O {\n  int tag() { return 3; }\n  int mark() { return 4; }\n  int peek() { return 5; }\n}\n"}},
         {"W.java f tag resolved T.java:2", "W.java f mark resolved T.java:3", "W.java f peek resolved T.java:4",
          "W.java f size resolved L.java:4", "L.java size tag unresolved ?"}},
        {"Java: what a library's get-like method returns is its object's last type argument (Map<K, Map<..>>'s get "
         "a library's map, Map<K, T>'s get a T); a field of its class's last type parameter read through an object "
         "is of the last type argument (Pair<O, T>'s snd a T, its fst an O)",
         lang_java,
         {{"R.java", "import java.util.Map;\nclass R {\n  Map<String, Map<String, T>> where;\n"
                     "  int f(Map<String, T> m, Pair<O, T> p) {\n    where.get(\"a\").keySet();\n    m.get(\"b\").tag();\n"
                     "    return p.snd.tag() + p.fst.keySet();\n  }\n}\n"},
          {"Pair.java", "class Pair<A, B> {\n  A fst;\n  B snd;\n}\n"},
          {"T.java", "class T {\n  int tag() { return 0; }\n}\n"},
          {"O.java", "class O {\n  int keySet() { return 3; }\n  int tag() { return 1; }\n}\n"}},
         {"R.java f get unresolved ?", "R.java f keySet unresolved ?", "R.java f get unresolved ?",
          "R.java f tag resolved T.java:2", "R.java f tag resolved T.java:2", "R.java f keySet resolved O.java:2"}},
        {"Java: a constant (no small letter) that its class or an outer one declares is an object of its declared "
         "class (a library's: no method of the project)",
         lang_java,
         {{"Konst.java", "class Konst {\n  static final Tool F = null;\n  static final java.util.List<String> NAMES = null;\n"
                         "  int go() { return F.at(1) + NAMES.size(); }\n}\n"},
          {"Tool.java", "class Tool {\n  int at(int p) { return p; }\n  int size() { return 0; }\n}\n"},
          {"Other.java", "class Other {\n  int at(int p) { return -p; }\n}\n"}},
         {"Konst.java go at resolved Tool.java:2", "Konst.java go size unresolved ?"}},
        {"Java: an object of a class named with its package (a.b.C) is of that package's class, not of the class "
         "of that name in the caller's file",
         lang_java,
         {{"Main.java", "package p;\nclass Main {\n  int compile() { return 0; }\n"
                        "  static int go() {\n    q.Main m = new q.Main();\n    return m.compile();\n  }\n}\n"},
          {"QMain.java", "package q;\npublic class Main {\n  public int compile() { return 1; }\n}\n"}},
         {"Main.java go Main unresolved ?", "Main.java go compile resolved QMain.java:3"}},
        {"Java: a static call of a library's class (no class of the project has its name, or the file imports it "
         "by its name from a package no file declares: java.util's List) reaches nothing, and so does a call on "
         "its result; a class of the project nested in another (Out.Factory) and a local named with a capital "
         "(Si) are no library's class",
         lang_java,
         {{"List.java", "package p.util;\npublic class List {\n  static List of(int a) { return null; }\n"
                        "  List listIterator() { return this; }\n  void flip() { }\n}\n"},
          {"Out.java", "package p.util;\npublic class Out {\n  static class Factory {\n"
                       "    static Factory make() { return null; }\n    void flip() { }\n  }\n}\n"},
          {"Node.java", "package p.comp;\nclass Node {\n  void flip() { }\n}\n"},
          {"U.java", "package p.comp;\nimport java.util.List;\nimport java.util.Collections;\n"
                     "import java.nio.CharBuffer;\nimport p.util.Out;\nclass U {\n"
                     "  void f(p.util.List x, CharBuffer b) {\n    List.of(1);\n"
                     "    Collections.unmodifiableList(x).listIterator();\n    CharBuffer.allocate(1).flip();\n"
                     "    Out.Factory.make().flip();\n  }\n  void g(Node Si) { Si.flip(); }\n}\n"}},
         {"U.java f of unresolved ?", "U.java f unmodifiableList unresolved ?", "U.java f listIterator unresolved ?",
          "U.java f allocate unresolved ?", "U.java f flip unresolved ?", "U.java f make resolved Out.java:4",
          "U.java f flip resolved Out.java:5", "U.java g flip resolved Node.java:3"}},
        {"Java: a library's object is the result of X.class.cast(o) for a library's X (the project's X is its own "
         "class), of a library's static field (System.out), of a method inherited from a library's class "
         "(getParent() of a ClassLoader) and of a library's object's method (a Class's getName(), a Path's "
         "getFileSystem()); a field declared below the body that names it (a String) too: nothing of the project",
         lang_java,
         {{"Node.java", "class Node {\n  Node up() { return this; }\n  void flip() { }\n"
                        "  boolean startsWith(String s) { return false; }\n  Node format(String s) { return this; }\n"
                        "  Node getResource(String n) { return null; }\n}\n"},
          {"L.java", "class L extends ClassLoader {\n  void f(Object o, Class<?> c, java.nio.file.Path p) {\n"
                     "    Node.class.cast(o).flip();\n    (ArrayType.class.cast(o)).flip();\n"
                     "    System.out.format(\"x\");\n    getParent().getResource(\"n\");\n"
                     "    c.getName().startsWith(\"x\");\n    p.getFileSystem().getSeparator().startsWith(\"x\");\n"
                     "  }\n  boolean g(L other) { return other.later.startsWith(\"x\"); }\n  String later;\n}\n"}},
         {"L.java f cast unresolved ?", "L.java f flip resolved Node.java:3", "L.java f flip unresolved ?",
          "L.java f format unresolved ?", "L.java f getParent unresolved ?", "L.java f getResource unresolved ?",
          "L.java f getName unresolved ?", "L.java f startsWith unresolved ?", "L.java f getFileSystem unresolved ?",
          "L.java f getSeparator unresolved ?", "L.java f startsWith unresolved ?",
          "L.java g startsWith unresolved ?"}},
        {"Java: a var local initialized by a call's result is of that result's class; a method a class of the "
         "project inherits from a library's class (a collection's stream()) and a member type of a library's "
         "class (BaseCalendar.Date, not the project's Date) are the library's, and so are their results",
         lang_java,
         {{"Node.java", "class Node {\n  Node up() { return this; }\n  void flip() { }\n"
                        "  static Node make() { return null; }\n}\n"},
          {"Other.java", "class Other {\n  void flip() { }\n}\n"},
          {"Date.java", "class Date {\n  Node up() { return null; }\n}\n"},
          {"Seq.java", "class Seq extends java.util.AbstractCollection<Node> {\n  Node head;\n}\n"},
          {"V.java", "import sun.util.calendar.BaseCalendar;\nclass V {\n  void f(Seq s, BaseCalendar.Date d) {\n"
                     "    var n = Node.make();\n    n.flip();\n    var m = n.up().up();\n    m.flip();\n"
                     "    s.stream().filter(null).flip();\n    d.up().flip();\n  }\n}\n"}},
         {"V.java f make resolved Node.java:4", "V.java f flip resolved Node.java:3", "V.java f up resolved Node.java:2",
          "V.java f up resolved Node.java:2", "V.java f flip resolved Node.java:3", "V.java f stream unresolved ?",
          "V.java f filter unresolved ?", "V.java f flip unresolved ?", "V.java f up unresolved ?",
          "V.java f flip unresolved ?"}},
        {"Java: a qualifier named as a constant (EMPTY) that a field of the class declares is the field's object, "
         "of its declared class (a library's: nothing of the project)",
         lang_java,
         {{"Node.java", "class Node {\n  void flip() { }\n}\n"},
          {"Other.java", "class Other {\n  void flip() { }\n  Other stream() { return this; }\n}\n"},
          {"Box.java", "class Box {\n  static final Node EMPTY = null;\n  static final java.util.List<Node> ALL = null;\n"
                       "  void f() {\n    EMPTY.flip();\n    ALL.stream().flip();\n  }\n}\n"}},
         {"Box.java f flip resolved Node.java:2", "Box.java f stream unresolved ?", "Box.java f flip unresolved ?"}},
        {"Java: a pattern variable followed by && (o instanceof Node n && n.ok()) is a local of its class", lang_java,
         {{"Node.java", "class Node {\n  boolean ok() { return true; }\n}\n"},
          {"Other.java", "class Other {\n  boolean ok() { return true; }\n}\n"},
          {"U.java", "class U {\n  boolean f(Object o) { return o instanceof Node n && n.ok(); }\n}\n"}},
         {"U.java f ok resolved Node.java:2"}},
        {"C++: unlike a Java library class's static, a function of a namespace or class no file declares may hand "
         "the project's object back (std::move(p)): a call on its result keeps the look-up by name",
         lang_c,
         {{"p.cpp", "struct P {\n int step() { return 1; }\n};\nint run(P p) { return std::move(p).step(); }\n"}},
         {"p.cpp run move unresolved ?", "p.cpp run step resolved p.cpp:2"}},
        {"Java: a group with operators is of its last call's result (a conditional's last branch): a library "
         "stream's is a library's object, no project method of the name",
         lang_java,
         {{"Name.java", "class Name {\n  Name toList() { return this; }\n}\n"},
          {"U.java", "class U {\n  Object f(java.util.stream.Stream<String> s, boolean c) {\n"
                     "    return (c ? s : s.sorted()).toList();\n  }\n}\n"}},
         {"U.java f sorted unresolved ?", "U.java f toList unresolved ?"}},
        {"Java: a call on an object of no known class that no project method answers is a library's, and so is "
         "its result: a call on that result reaches no project method of the name",
         lang_java,
         {{"A.java", "class A {\n  void forEach(int x) { }\n}\n"},
          {"B.java", "class B {\n  void forEach(int x) { }\n}\n"},
          {"U.java", "class U {\n  void f() {\n    thing.zork().forEach(1);\n  }\n}\n"}},
         {"U.java f zork unresolved ?", "U.java f forEach unresolved ?"}},
        {"C++: an object declared with a type alias (using Case = Suite;) is of the class the alias names, a "
         "reference, a pointer or a chain's step; a name two aliases give two classes, and an alias of a library's "
         "type, name no class of the project",
         lang_c,
         {{"s.h", "namespace t {\nclass Suite {\n public:\n  int name() const { return 1; }\n  int id() { return 0; }\n};\n"
                  "class Other {\n public:\n  int name() const { return 2; }\n  int id() { return 3; }\n};\n"
                  "using Case = Suite;\n"
                  "using Str = std::basic_string<char>;\nusing Two = Suite;\n}\nnamespace u {\nusing Two = t::Other;\n}\n"},
          {"c.cpp", "#include \"s.h\"\nint f(const t::Case &c, t::Case *p, Two w, Str s) {\n"
                    "  return c.name() + p->id() + w.name() + s.size();\n}\n"}},
         {"c.cpp f name resolved s.h:4", "c.cpp f id resolved s.h:5", "c.cpp f name unresolved ?",
          "c.cpp f size unresolved ?"}},
        {"Java: a chain of fields by their declared types (a bounded type variable's field is of its bound's class)",
         lang_java,
         {{"Ctx.java", "class Ctx {\n  Ctx dup() { return this; }\n}\n"},
          {"Env.java", "class Env<A extends Ctx> {\n  A info;\n  Env<A> outer;\n  Env<A> dup() { return this; }\n}\n"},
          {"At.java", "class At {\n  Env<Ctx> env;\n  void f() { env.outer.info.dup(); env.outer.dup(); }\n}\n"}},
         {"At.java f dup resolved Ctx.java:2", "At.java f dup resolved Env.java:4"}},
        {"Java: a cast's class, an array's element and an array (no object of its element's class); a field "
         "inherited from a library's class is of no class of the project",
         lang_java,
         {{"F.java", "class F {\n  void flush() { }\n  Object clone() { return null; }\n}\n"},
          {"G.java", "class G extends java.io.FilterOutputStream {\n  F[] fs;\n"
                     "  void g(Object a, int i) {\n    ((F) a).flush();\n    fs[i].flush();\n    fs.clone();\n"
                     "    out.flush();\n  }\n}\n"}},
         {"G.java g flush resolved F.java:2", "G.java g clone unresolved ?", "G.java g flush unresolved ?"}},
        {"Java: a nested class inheriting a library's class: a field no class of the project declares is the "
         "library base's (no object of the project), one of an outer class is that class's field; an anonymous "
         "class's name may be a local of its body (called on as before)",
         lang_java,
         {{"B.java", "class B {\n  W w;\n  void write(int b) { }\n"
                     "  static class S extends java.io.FilterOutputStream {\n"
                     "    void write(int b) { out.write(b); w.write(b); out.flush(); }\n  }\n}\n"},
          {"W.java", "class W {\n  void write(int b) { }\n  void flush() { }\n}\n"},
          {"A.java", "class A {\n  void f() {\n    new java.io.FilterOutputStream(null) {\n"
                     "      public void flush() { sink.flush(); }\n    };\n  }\n}\n"}},
         {"B.java write write unresolved ?", "B.java write write resolved W.java:2", "B.java write flush unresolved ?",
          "A.java flush flush duplicate *"}},
        {"Java: the same with a nested class named in Japanese whose name holds a \"{\" as a character's second "
         "byte (ボ): no anonymous class",
         lang_java,
         {{"B.java", "class B {\n  W w;\n  void write(int b) { }\n"
                     "  static class ボタン extends java.io.FilterOutputStream {\n"
                     "    void write(int b) { out.write(b); w.write(b); }\n  }\n}\n"},
          {"W.java", "class W {\n  void write(int b) { }\n}\n"}},
         {"B.java write write unresolved ?", "B.java write write resolved W.java:2"}},
        {"Java: a class whose Japanese name holds \"{L\" as a character's second byte and a letter (ボLoop) is no "
         "anonymous class: its methods are reached",
         lang_java,
         {{"ボLoop.java", "class ボLoop {\n  int run() { return 1; }\n}\n"},
          {"U.java", "class U {\n  int go(ボLoop b) { return b.run(); }\n}\n"}},
         {"U.java go run resolved ボLoop.java:2"}},
        {"C++: an element of an indexed container (std::vector, std::array) is of its first type argument's class: "
         "a library's (std::string, a nested container) reaches nothing of the project, a class of the project its "
         "member; an element of a pointer as before; a temporary std::string is the library's",
         lang_c,
         {{"p.h", "class FilePath {\n public:\n  const char *c_str() const { return \"\"; }\n  int size() const;\n};\n"},
          {"u.cpp", "void a(const std::vector<std::string> &left) { left[0].c_str(); }\n"
                    "void b() {\n  std::vector<std::vector<FilePath> > rows;\n  rows[1].size();\n}\n"
                    "void c(std::vector<FilePath> paths) { paths[2].c_str(); }\n"
                    "void d() {\n  const std::array<FilePath, 2> more;\n  more[0].c_str();\n}\n"
                    "void e(FilePath *arr) { arr[4].c_str(); }\n"
                    "void f(const char *s) { std::string(s, s + 1).c_str(); }\n"}},
         {"u.cpp a c_str unresolved ?", "u.cpp b size unresolved ?", "u.cpp c c_str resolved p.h:3",
          "u.cpp d c_str resolved p.h:3", "u.cpp e c_str resolved p.h:3", "u.cpp f string unresolved ?",
          "u.cpp f c_str unresolved ?"}},
        {"C++: a call on a call's result (overloads of one class returning one type; a member declared in its class "
         "and defined nowhere read), a member chain through pointers, a static_cast and a C cast",
         lang_c,
         {{"impl.h", "class FilePath {\n public:\n  const char *c_str() const { return \"\"; }\n};\n"
                     "class Impl {\n public:\n  FilePath path() const;\n  std::string name() const;\n"
                     "  FilePath file_;\n};\n"
                     "class Unit {\n public:\n  Impl *impl() { return impl_; }\n  const Impl *impl() const { return impl_; }\n"
                     "  const char *a() const;\n private:\n  Impl *impl_;\n};\n"},
          {"unit.cpp", "FilePath Impl::path() const { return file_; }\n"
                       "const char *Unit::a() const {\n  impl()->path().c_str();\n  impl()->name().c_str();\n"
                       "  this->impl_->file_.c_str();\n  static_cast<const FilePath *>(p)->c_str();\n"
                       "  return ((FilePath *) q)->c_str();\n}\n"}},
         {"unit.cpp a impl duplicate impl.h:13", "unit.cpp a path resolved unit.cpp:1", "unit.cpp a c_str resolved impl.h:3",
          "unit.cpp a name unresolved ?", "unit.cpp a c_str unresolved ?", "unit.cpp a c_str resolved impl.h:3",
          "unit.cpp a c_str resolved impl.h:3"}},
        {"C++: a smart pointer's -> reaches its first type argument's class (a field's, a local's); a library's "
         "container is no object of its element's class",
         lang_c,
         {{"sp.cpp", "struct E {\n int base() const { return 0; }\n};\n"
                     "struct S {\n std::shared_ptr<const ns::E> last_;\n"
                     " int f() {\n  std::unique_ptr<E, Del> p = make();\n  std::vector<E> v;\n"
                     "  return last_->base() + p->base() + v.base();\n }\n};\n"}},
         {"sp.cpp f make unresolved ?", "sp.cpp f base resolved sp.cpp:2", "sp.cpp f base unresolved ?"}},
        {"C++: a comma of a parameter's type arguments parts no parameters", lang_c,
         {{"fp.h", "class FilePath {\n public:\n  const char *c_str() const { return \"\"; }\n};\n"},
          {"use.cpp", "int f(std::pair<int, FilePath> m, FilePath &p)\n{\n    return m.c_str()[0] + p.c_str()[0];\n}\n"}},
         {"use.cpp f c_str unresolved ?", "use.cpp f c_str resolved fp.h:3"}},
        {"C++: a field whose type is a template parameter named like a class is no object of that class", lang_c,
         {{"poly.h", "class Impl {\n public:\n  void Describe() const { }\n};\n"
                     "class Other {\n public:\n  void Describe() const { }\n};\n"
                     "template <typename Impl>\nclass Poly {\n public:\n  void D() const { impl_.Describe(); }\n"
                     " private:\n  Impl impl_;\n};\n"}},
         {"poly.h D Describe duplicate *"}},
        {"Java: an inner class's method of the name hides the outer class's, whatever it takes", lang_java,
         {{"H.java", "class H {\n int m(int a, int b) { return a; }\n class In {\n"
                     "  int m(int x) { return m(x, 1); }\n }\n}\n"}},
         {"H.java m m unresolved ?"}},
        {"C++: a member of the name hides the base's, whatever it takes", lang_c,
         {{"h.cpp", "struct Base {\n int f(int a, int b) { return a; }\n};\n"
                    "struct D : Base {\n int f(int a) { return f(a, 1); }\n};\n"}},
         {"h.cpp f f unresolved ?"}},
        {"Java: the own class of an unqualified call is the one of its file", lang_java,
         {{"H.java", "class H {\n static class U {\n  static void put(int x) { }\n  void r() { put(1); }\n }\n}\n"},
          {"T.java", "class T {\n static class U {\n  static void put(int x) { }\n  void r() { put(1); }\n }\n}\n"}},
         {"H.java r put resolved H.java:3", "T.java r put resolved T.java:3"}},
    };
    // Same driver as the first table; every row is a build of its own.
    expect_links(cases, sizeof cases / sizeof cases[0]);
}

// Calls of one name with other counts of arguments: one record for each
// function they reach, one "ftree_t.txt" line with all their call lines.
TEST_F(Calls, CallsOfOtherCountsFoldIntoOneRecordPerCallee)
{
    anal_test::write_file("a.cpp", "struct P {\n  void put(int a) { }\n  void put(int a, int b) { }\n  void go() {\n"
                                   "    put(1, 2);\n    printf(\"x\");\n    put(1);\n    printf(\"%d\", 1);\n  }\n};\n");
    build({"a.cpp"});
    EXPECT_EQ(call_records(), (strings{"a.cpp go put resolved a.cpp:3", "a.cpp go printf unresolved ?",
                                       "a.cpp go put resolved a.cpp:2"}));
    // A put box for each function reached; printf has none, since build without a second argument
    // leaves external functions out.
    EXPECT_EQ(boxes(), (strings{"0 go 0", "1 put 0", "1 put 0", "0 a.cpp 0"}));
    call_tables_release();
    // ftree_t.txt groups calls by file and name, not by record, so both puts share "a.cpp put 5
    // 7".
    EXPECT_EQ(anal_test::read_file("ftree_t.txt"), "a.cpp put 5 7\na.cpp printf 6 8\n");
}

// The bases of a build are kept up to scope_base_cap: a class's own base
// before the table fills is followed, one named after it is not, and the
// build goes on.
TEST_F(Calls, AFullBaseTableKeepsTheBasesBeforeIt)
{
    // Base and D come first. Then scope_base_cap structs, each deriving from B, fill the base
    // table, so E : Base, written last, finds no room for its base.
    std::string text = "struct Base {\n void inc() { }\n};\nstruct D : Base {\n void g() { inc(); }\n};\n";
    // Adds "struct C0 : B { };", "struct C1 : B { };" and so on, one line each.
    for (int i = 0; i < scope_base_cap; ++i) text += "struct C" + std::to_string(i) + " : B { };\n";
    text += "struct E : Base {\n void h() { inc(); }\n};\n";
    const link_case cases[] = {
        {"a full base table", lang_c, {{"full.h", text.c_str()}},
         {"full.h g inc resolved full.h:2", "full.h h inc unresolved ?"}},
    };
    expect_links(cases, 1);
}

// C++: a call on an object whose class the reader cannot know (a guessed
// call's result, a field of an unknown object, "f<T>()", a group with an
// operator) reaches a project class's method only where the language
// allows it: whichever class of the project the object is, the member's
// declared type (one for every declaration of the name) decides; and a
// call reaches no function whose count of parameters it cannot take.
TEST_F(Calls, CallsReachOnlyWhatTheDeclaredTypesAndCountsAllow)
{
    // Shared as fp.h by several rows, so FilePath's c_str is always at fp.h:3.
    const char *const file_path = "class FilePath {\n public:\n  const char *c_str() const { return \"\"; }\n};\n";
    // Each row checks the class the reader gives to an object whose declaration it cannot see. In
    // the operator row, (p + name()) takes FilePath's operator+, so its c_str reaches fp.h:3,
    // while (r.path()) is path's FilePath, whose size reaches fp.h:5. In the defaults row,
    // d::diff(1) reaches the definition in q.cpp even though only the declaration in q.h writes
    // the default.
    const link_case cases[] = {
        {"C++: f<T>() returns what every f is declared to return", lang_c,
         {{"fp.h", file_path},
          {"t.h", "template <typename T> std::string GetTypeName() { return \"\"; }\n"
                  "template <typename T> FilePath PathOf() { return FilePath(); }\n"
                  "template <typename T> struct Box {\n  const char *c_str() const { return \"\"; }\n};\n"
                  "int f() {\n  return GetTypeName<int>().c_str()[0] +\n    PathOf<int>().c_str()[0] +\n"
                  "    std::get<0>(t).c_str()[0] +\n    Box<int>().c_str()[0];\n}\n"}},
         {"t.h PathOf FilePath unresolved ?", "t.h f c_str unresolved ?", "t.h f c_str resolved fp.h:3",
          "t.h f c_str duplicate *", "t.h f c_str resolved t.h:4"}},  // std::get's: any object's; a Box
        {"C++: the result of a call guessed by its name: what every function of the name returns", lang_c,
         {{"fp.h", file_path},
          {"m.h", "class Message {\n public:\n  Message &operator<<(int v);\n"
                  "  std::string GetString() const { return \"\"; }\n};\n"
                  "int f(int v) {\n  return (Message() << v).GetString().c_str()[0];\n}\n"}},
         {"m.h f Message unresolved ?", "m.h f GetString resolved m.h:4", "m.h f c_str unresolved ?"}},
        {"C++: a field of an object of unknown class (a library pair's second): every field of the name", lang_c,
         {{"fp.h", file_path},
          {"c.h", "struct Loc {\n  std::string file;\n  FilePath path;\n};\nstruct Info {\n  Loc code_location;\n};\n"
                  "void f(std::map<int, Info> &m) {\n  for (const auto &t : m) {\n"
                  "    g(t.second.code_location.file.c_str(), t.second.code_location.path.c_str());\n  }\n}\n"}},
         {"c.h f g unresolved ?", "c.h f c_str unresolved ?", "c.h f c_str resolved fp.h:3"}},
        {"C++: \"(a + g())\" is no result of g(), \"(a.g())\" is", lang_c,
         {{"fp.h", "class FilePath {\n public:\n  const char *c_str() const { return \"\"; }\n"
                   "  FilePath operator+(const std::string &s) const;\n  int size() const { return 0; }\n};\n"},
          {"p.h", "class Result {\n public:\n  FilePath path() const { return p_; }\n  FilePath p_;\n};\n"
                  "std::string name() { return \"\"; }\n"
                  "int f(const FilePath &p, const Result &r) {\n  return (p + name()).c_str()[0] + (r.path()).size();\n}\n"}},
         {"p.h f name resolved p.h:6", "p.h f c_str resolved fp.h:3", "p.h f path resolved p.h:3",
          "p.h f size resolved fp.h:5"}},
        {"C++: the library's operator on a library's class (no project operator of the name) makes a library type",
         lang_c,
         {{"fp.h", file_path},
          {"s.h", "int f(const char *p) {\n  return (std::string(p) + \"a\" + \"b\").c_str()[0] +\n"
                  "         (std::string(p) - \"a\" + \"b\").c_str()[0];\n}\n"
                  "int g(const char *p) {\n  return (std::string(p) << 1).c_str()[0];\n}\n"
                  "FilePath operator<<(const std::string &s, int n) { return FilePath(); }\n"}},
         {"s.h f string unresolved ?", "s.h f c_str unresolved ?", "s.h f c_str resolved fp.h:3",
          "s.h g string unresolved ?", "s.h g c_str resolved fp.h:3", "s.h operator<< FilePath unresolved ?"}},  // other operators after the first; the project's
        {"C++: fewer arguments than parameters reach a function whose defaults its head may not hold, never one "
         "defined in its class's body (\"new P(*this)\" is P's implicit copy)", lang_c,
         {{"q.h", "struct Q {\n  Q(int a, int b = 0);\n};\nnamespace d {\nint diff(int a, int b = 2);\n}\n"
                  "struct P {\n  P(int a, int b, int c) { }\n  P *copy() { return new P(*this); }\n};\n"},
          {"q.cpp", "Q::Q(int a, int b) { }\nnamespace d {\nint diff(int a, int b) { return a + b; }\n}\n"
                    "int use() { Q q(1); return d::diff(1) + (new Q(2) != 0); }\n"}},
         {"q.h copy P unresolved ?", "q.cpp use diff resolved q.cpp:3", "q.cpp use Q resolved q.cpp:1"}},
        {"C++: \"( void )\" is a list of no parameters", lang_c,
         {{"r.h", "class RtApi {\n public:\n  bool isOpen( void ) const { return true; }\n};\n"
                  "class RtAudio {\n  bool isOpen( void ) const;\n  RtApi *rtapi_;\n};\n"
                  "inline bool RtAudio :: isOpen( void ) const { return rtapi_->isOpen(); }\n"}},
         {"r.h isOpen isOpen resolved r.h:3"}},
        {"C++: a head's parameters past its first line are no fields of its class", lang_c,
         {{"s.h", "class Suite {\n public:\n  const char *name() const { return \"\"; }\n};\n"
                  "class Test {\n public:\n  const char *name() const { return \"\"; }\n};\n"
                  "class Printer {\n  static void Print(int *stream,\n                    const Suite &test_suite);\n"
                  "  void g() { test_suite->name(); }\n};\n"}},
         {"s.h g name duplicate *"}},
    };
    // Each row is a build of its own.
    expect_links(cases, sizeof cases / sizeof cases[0]);
}

// A for-each variable declared with auto (C++) or var (Java) is of the
// class of its range's elements where the range's declaration tells it:
// a library container's of one type argument, or an array's; the calls on
// it then reach that class's method alone, not every class's of the name.
TEST_F(Calls, ARangeForAutoVariableIsOfItsRangesElementClass)
{
    // Two classes with the same name(): Suite's at s.h:3 and Test's at s.h:7. A call resolved by
    // the element's class lands on one of them, while a look-up by name alone gives "duplicate *".
    const char *const suites_h = "class Suite {\n public:\n  const char *name() const { return \"\"; }\n};\n"
                                 "class Test {\n public:\n  const char *name() const { return \"\"; }\n};\n";
    // auto* s over a field of std::vector<Suite*> resolves name() to s.h:3. A map's elements,
    // smart pointers and template parameters keep the name look-up and give "duplicate *". A Test*
    // t declared over the same vector reaches Test's name() at s.h:7: the written type wins.
    const link_case cases[] = {
        {"C++: a field (another file declares it) by auto*, const auto&, auto and auto&&, and this->field", lang_c,
         {{"s.h", suites_h},
          {"impl.h", "class Impl {\n public:\n  void a();\n  void b();\n  void c();\n  void d();\n"
                     " private:\n  std::vector<Suite*> suites_;\n  ::std::deque<Suite> more_;\n};\n"},
          {"impl.cpp", "void Impl::a() {\n  for (auto* s : suites_) s->name();\n}\n"
                       "void Impl::b() {\n  for (const auto& s : this->suites_) s->name();\n}\n"
                       "void Impl::c() {\n  for (auto s : suites_) s->name();\n}\n"
                       "void Impl::d() {\n  for (auto&& s : more_) s.name();\n}\n"}},
         {"impl.cpp a name resolved s.h:3", "impl.cpp b name resolved s.h:3", "impl.cpp c name resolved s.h:3",
          "impl.cpp d name resolved s.h:3"}},
        {"C++: a parameter, locals of std::list, std::set and std::array, and a plain array (its element too)", lang_c,
         {{"s.h", suites_h},
          {"u.cpp", "void a(const std::vector<Suite*>& ps) {\n  for (auto p : ps) p->name();\n}\n"
                    "void b(std::list<const Suite*> ls) {\n  for (const auto *l : ls) l->name();\n}\n"
                    "void c() {\n  std::set<Suite> ss;\n  for (const auto& e : ss) e.name();\n}\n"
                    "void d() {\n  std::array<Suite, 2> two;\n  for (auto& e : two) e.name();\n}\n"
                    "void e() {\n  Suite arr[2];\n  for (auto& e : arr) e.name();\n}\n"
                    "void f() {\n  Suite *arr[2];\n  arr[0]->name();\n}\n"}},
         {"u.cpp a name resolved s.h:3", "u.cpp b name resolved s.h:3", "u.cpp c name resolved s.h:3",
          "u.cpp d name resolved s.h:3", "u.cpp e name resolved s.h:3", "u.cpp f name resolved s.h:3"}},
        {"C++: a map, a container of smart pointers, a template parameter's elements and an expression keep the "
         "look-up by name; a library's element class (std::string) reaches no project function",
         lang_c,
         {{"s.h", suites_h},
          {"o.h", "class Own {\n  void a();\n  void b();\n  void c();\n  std::map<int, Suite*> by_id_;\n"
                  "  std::vector<std::unique_ptr<Suite>> owned_;\n  std::vector<std::string> names_;\n"
                  "  std::vector<Suite*> &all();\n};\n"
                  "template <typename T> struct Box {\n  std::vector<T> items_;\n"
                  "  void d() { for (const auto& i : items_) i.name(); }\n};\n"
                  "void e(const std::vector<Suite*>& ps) {\n  for (auto* p : (ps)) p->name();\n}\n"
                  "template <typename T> void h(const std::vector<T>& ts) {\n  for (auto& t : ts) t.name();\n}\n"
                  "void k() {\n  std::vector<std::shared_ptr<Suite>> sp;\n  for (auto& p : sp) p->name();\n}\n"},
          {"o.cpp", "void Own::a() {\n  for (auto& kv : by_id_) kv.second->name();\n}\n"
                    "void Own::b() {\n  for (auto& o : owned_) o->name();\n}\n"
                    "void Own::c() {\n  for (const auto& n : names_) n.name();\n"
                    "  for (auto* s : all()) s->name();\n}\n"}},
         {"o.h d name duplicate *", "o.h e name duplicate *", "o.h h name duplicate *", "o.h k name duplicate *",
          "o.cpp a name duplicate *", "o.cpp b name duplicate *",
          "o.cpp c name unresolved ?", "o.cpp c all unresolved ?", "o.cpp c name duplicate *"}},
        {"C++: Japanese names whose characters end in a backslash or a brace byte (表, ソ, 予, ー) for the "
         "element class, the container field and the variable",
         lang_c,
         {{"表.h", "class 表ソ {\n public:\n  const char *名前() const { return \"\"; }\n};\n"
                   "class 予ー {\n public:\n  const char *名前() const { return \"\"; }\n};\n"},
          {"予定.cpp", "class 予定 {\n  void 見る();\n  std::vector<表ソ*> 一覧ー_;\n};\n"
                       "void 予定::見る() {\n  for (auto* 項ソ : 一覧ー_) 項ソ->名前();\n}\n"}},
         {"予定.cpp 見る 名前 resolved 表.h:3"}},
        {"Java: var over a field of Japanese names", lang_java,
         {{"表.java", "class 表 {\n  int 数() { return 0; }\n}\n"},
          {"予.java", "class 予 {\n  int 数() { return 1; }\n}\n"},
          {"ソ.java", "import java.util.*;\nclass ソ {\n  List<表> 予定ー;\n"
                      "  void 見る() { for (var 項 : 予定ー) 項.数(); }\n}\n"}},
         {"ソ.java 見る 数 resolved 表.java:2"}},
        {"C++: a declared type stays the variable's", lang_c,
         {{"s.h", suites_h},
          {"t.cpp", "void f(const std::vector<Suite*>& ps) {\n  for (Test* t : ps) t->name();\n}\n"}},
         {"t.cpp f name resolved s.h:7"}},
        {"Java: var over a List, a Set, a Collection field, this.field and an array; a Map keeps the look-up by name, "
         "a List of a library's class reaches no project method",
         lang_java,
         {{"Foo.java", "class Foo {\n  int size() { return 0; }\n}\n"},
          {"Bar.java", "class Bar {\n  int size() { return 1; }\n}\n"},
          {"U.java", "import java.util.*;\nclass U {\n  Collection<Foo> all;\n  Foo[] arr;\n"
                     "  void a(List<Foo> xs) { for (var x : xs) x.size(); }\n"
                     "  void b() { Set<Foo> s = null; for (var x : s) x.size(); }\n"
                     "  void c() { for (var x : all) x.size(); }\n"
                     "  void d() { for (var x : this.all) x.size(); }\n"
                     "  void e() { for (final var x : arr) x.size(); }\n"
                     "  void f(Map<Foo, Bar> m) { for (var x : m) x.size(); }\n"
                     "  void g(List<String> ns) { for (var x : ns) x.size(); }\n}\n"}},
         {"U.java a size resolved Foo.java:2", "U.java b size resolved Foo.java:2", "U.java c size resolved Foo.java:2",
          "U.java d size resolved Foo.java:2", "U.java e size resolved Foo.java:2", "U.java f size duplicate *",
          "U.java g size unresolved ?"}},
    };
    // Each row is a build of its own.
    expect_links(cases, sizeof cases / sizeof cases[0]);
}

// The words of a language that a "(" follows without a call are those of
// the file's own language: a C file calls its function named new, a Java
// file its method named sizeof.
TEST_F(Calls, CallWordsFollowTheFilesLanguage)
{
    // A vector, because the word rows are made at run time.
    std::vector<link_case> cases;
    // Words read as the language's own before "(", each of which a .c file may still use as a
    // function name.
    static const char *const cpp_words[] = {"new", "delete", "decltype", "throw", "catch", "requires"};
    // file_text keeps only a pointer, so the texts must outlive the cases vector; being static,
    // they outlive the loop that fills it.
    static std::string texts[sizeof cpp_words / sizeof cpp_words[0]];
    static std::string records[sizeof cpp_words / sizeof cpp_words[0]];
    for (size_t i = 0; i < sizeof cpp_words / sizeof cpp_words[0]; ++i) {
        const std::string w = cpp_words[i];
        texts[i] = "int " + w + "(int a) { return a; }\nint after(void) { return " + w + "(2); }\n";
        records[i] = "w.c after " + w + " resolved w.c:1";
        cases.push_back({cpp_words[i], lang_c, {{"w.c", texts[i].c_str()}}, {records[i]}});
    }
    cases.push_back({"Java sizeof", lang_java,
                     {{"S.java", "class S {\n int sizeof(int x) { return x; }\n int g() { return sizeof(2); }\n}\n"}},
                     {"S.java g sizeof resolved S.java:2"}});
    // In a .cpp file, placement new is the language's new: no record at all.
    cases.push_back({"C++ new stays a word", lang_c, {{"w.cpp", "int *f() { return new(buf) int(2); }\n"}}, {}});
    expect_links(cases.data(), cases.size());
}

// A Java static reached from another file is written as resolved in every
// file of the tree build: its record is a global one, no unresolved
// record of the call is left in "ftree_s.txt", and its box is no
// file-private one.
TEST_F(Calls, AJavaStaticFromAnotherFileIsResolvedInEveryFile)
{
    // Runs once with a package-private static and once with a public one; both must give the same
    // listing and tree.
    for (const char *modifier : {"", "public "}) {
        tree_test::setup();
        anal_test::write_file("Caller.java", "class Caller { int go() { return Conv.half(8); } }\n");
        anal_test::write_file("Conv.java", std::string("package p;\nclass Conv { ") + modifier +
                                               "static int half(int x) { return x / 2; } }\n");
        lang_mode = lang_java;
        build({"Caller.java", "Conv.java"});
        lang_mode = lang_c;
        const std::string listing = anal_test::read_file("ftree_s.txt");
        // half appears once in the listing, so only one record of it exists.
        EXPECT_EQ(count_of(listing, " half "), 1) << listing;
        // Four records with a place (go, half and the two files' heads) and no A line for Caller's
        // call.
        EXPECT_EQ(lines_of(listing, "G").size(), 4u) << listing;
        EXPECT_NE(listing.find("Conv.java 2 half -1"), std::string::npos) << listing;
        const int half = definition_of("half", -1);
        ASSERT_GE(half, 0);
        // Kind -1 is the global kind, against -2 for a C static.
        EXPECT_EQ(FUNCTBL[half].kind, -1);
        // File boxes come out in lower case. half's box stands under go from source 0 but carries
        // source 1, where half is defined.
        EXPECT_EQ(boxes_with_sources(), (strings{"0 go 0 0", "1 half 0 1", "0 caller.java 0 0", "0 conv.java 0 1"}));
        // The mark carries the global kind -1 in both runs.
        EXPECT_EQ(tree_box_calls[1].mark, -1) << modifier;
        call_tables_release();
    }
}

// write_ftree_t clears the tables for a new build. add_func then keeps one record per scope and
// name, returning the existing record's number for a pair it has seen.
TEST_F(Calls, OneFunctionRecordPerScopeAndName)
{
    ASSERT_EQ(write_ftree_t(), 0);
    const int f = intern_name("f");
    const int g = intern_name("g");
    const struct {
        int scope;
        int name;
        int record;
    } cases[] = {
        {-1, f, 0}, {0, f, 1}, {-1, g, 2}, {3, f, 3}, {0, f, 1}, {-1, f, 0},
        {3, f, 3},  {-1, g, 2}, {0, g, 4}, {3, f, 3}, {-1, f, 0}, {0, g, 4},
    };
    // Traced: f in -1 gets 0, f in 0 gets 1, g in -1 gets 2, f in 3 gets 3, and g in 0, first seen
    // ninth, gets 4. Every repeat returns those numbers, so twelve calls leave five records.
    for (const auto &c : cases) {
        EXPECT_EQ(add_func(-2, c.scope, c.name, -1, -1), c.record) << name_at(c.name) << " in scope " << c.scope;
    }
    EXPECT_EQ(func_num, 5);
    // a record without a place takes the first place it is given
    EXPECT_EQ(add_func(-2, 3, f, 1, 40), 3);
    // A second place for the same record is ignored: src stays 1 and line stays 40.
    EXPECT_EQ(add_func(-2, 3, f, 2, 50), 3);
    EXPECT_EQ(FUNCTBL[3].src, 1);
    EXPECT_EQ(FUNCTBL[3].line, 40);

    // the next build starts without the records of this one
    ASSERT_EQ(write_ftree_t(), 0);
    const int h = intern_name("h");
    // Numbering restarts at 0 after write_ftree_t: h takes 0, and f, which held 0 before, now
    // takes 1.
    EXPECT_EQ(add_func(-2, 0, h, -1, -1), 0);
    EXPECT_EQ(add_func(-2, 0, intern_name("f"), -1, -1), 1);
    EXPECT_EQ(func_num, 2);
}

// Two global definitions of foo in two files: one record marked duplicate, with each file's call
// shown at its own file's copy.
TEST_F(Calls, DuplicateResolvesToTheCopyInTheCallingFile)
{
    anal_test::write_file("a.c", "int foo(void) { return 1; }\nint main(void) { return foo(); }\n");
    anal_test::write_file("b.c", "\nint foo(void) { return 2; }\nint bar(void) { return foo(); }\n");
    build({"a.c", "b.c"});
    const int foo = func_of("foo", -1);
    ASSERT_GE(foo, 0);
    // Both definitions are global, so the one record of foo carries dup 1.
    EXPECT_EQ(FUNCTBL[foo].dup, 1);
    // Both definitions are roots; each call shows the copy of its own file.
    EXPECT_EQ(boxes(), (strings{"0 foo 2", "0 main 0", "1 foo 2", "0 a.c 0", "0 foo 2", "0 bar 0", "1 foo 2",
                                "0 b.c 0"}));
    // The box index and the source and line its foo must show.
    const struct {
        int box, source, line;
    } places[] = {{0, 0, 1}, {2, 0, 1}, {4, 1, 2}, {6, 1, 2}};
    for (const auto &p : places) {
        EXPECT_EQ(tree_box_calls[p.box].source, p.source) << p.box;
        EXPECT_EQ(tree_box_calls[p.box].line, p.line) << p.box;
    }
}

// One file with a shared callee, a chain through two callers, and a pair of mutually recursive
// functions that nothing else calls.
TEST_F(Calls, NodeKindsAndTheCycleRoots)
{
    anal_test::write_file("d.c",
                          "int x(void) { return 0; }\n"
                          "int a(void) { return x(); }\n"
                          "int b(void) { return a(); }\n"
                          "int main(void) { a(); return b(); }\n"
                          "int ping(int n);\n"
                          "int pong(int n) { return ping(n - 1); }\n"
                          "int ping(int n) { return pong(n); }\n");
    // The expected boxes carry kind 3 for a box shown elsewhere and kind 1 for the recursion,
    // against 0 for an ordinary node.
    build({"d.c"});
    // a shown a second time under b is marked as shown elsewhere; ping and
    // pong call only each other and come in through the second pass, pong
    // below ping being the recursion.
    EXPECT_EQ(boxes(), (strings{"0 main 0", "1 a 0", "2 x 0", "1 b 0", "2 a 3", "0 d.c 0", "0 pong 0", "1 ping 0",
                                "2 pong 1"}));
}

// Calls through a function-pointer parameter, recorded under a name built from the parameter's
// name.
TEST_F(Calls, CallsThroughPointerParameters)
{
    // apply calls cb once. twice calls it twice on one line, once with the other call's result as
    // its argument.
    anal_test::write_file("e.c",
                          "int apply(int (*cb)(int), int v) { return cb(v); }\n"
                          "int twice(int v, int (*cb)(int)) { return cb(cb(v)); }\n");
    build({"e.c"});
    // One record per function body: its scope is the function-head number.
    const struct {
        // The scope and the kind each pointer record must have.
        int scope, kind;
    } pointers[] = {{0, 0}, {1, 1}};
    for (const auto &p : pointers) {
        // "(*cb)()" is the name of a call through parameter cb. There is one record per function
        // head: scope 0 for apply and scope 1 for twice, both with source -1.
        const int f = func_of("(*cb)()", p.scope);
        ASSERT_GE(f, 0) << p.scope;
        EXPECT_EQ(FUNCTBL[f].kind, p.kind);
        EXPECT_EQ(FUNCTBL[f].src, -1);
    }
    // Kind 4 marks the box of a call through a parameter; each head's box stands under its own
    // function.
    EXPECT_EQ(boxes(), (strings{"0 apply 0", "1 (*cb)() 4", "0 twice 0", "1 (*cb)() 4", "0 e.c 0"}));
    // Box 3, twice's call, carries mark 1.
    EXPECT_EQ(tree_box_calls[3].mark, 1);
    call_tables_release();
    EXPECT_EQ(anal_test::read_file("ftree_t.txt"), "e.c (*cb)() 1\ne.c (*cb)() 2 2\n");
}

// A source of the language (lang_mode), its tree with external functions
// as the nodes handed to the tree builder.
struct lang_tree_case {
    // Printed when the case fails.
    const char *name;
    int lang;
    const char *source;
    // The boxes() the build must give, in order.
    strings boxes;
};

// Every source is written as a.cpp whatever its language, so the file box reads "a.cpp". Building
// with a second argument of 1 takes external functions, so library callees appear as boxes.
// lang_mode returns to lang_c once, after the last case.
void expect_trees(const lang_tree_case *cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const lang_tree_case &c = cases[i];
        tree_test::setup();
        lang_mode = c.lang;
        anal_test::write_file("a.cpp", c.source);
        build({"a.cpp"}, 1);
        EXPECT_EQ(boxes(), c.boxes) << c.name;
        call_tables_release();
    }
    lang_mode = lang_c;
}

// A name directly after ".", "->" or "::" is a member, never the parameter
// of that name; Java has no calls through a parameter at all.
TEST_F(Calls, MembersAreNoCallsThroughAParameter)
{
    // o->fp(1) and o[0].fp(2) are member calls named fp, of kind 0. Only the bare fp(3) goes
    // through the parameter, as "(*fp)()" of kind 4. A::fp(1) is scoped and never the parameter.
    // In Java, run() is an ordinary callee although a parameter is named run.
    const lang_tree_case cases[] = {
        {"C member after -> and ., bare parameter call", lang_c,
         "int f(struct o *o, int (*fp)(int)) { o->fp(1); o[0].fp(2); return fp(3); }\n",
         {"0 f 0", "1 fp 0", "1 fp 0", "1 (*fp)() 4", "0 a.cpp 0"}},
        {"C++ scoped name", lang_c, "int f(int (*fp)(int)) { return A::fp(1); }\n",
         {"0 f 0", "1 fp 0", "0 a.cpp 0"}},
        {"Java method of a parameter's name", lang_java,
         "class A { int f(boolean proxy, Runnable run) { run(); return r.proxy(); } }\n",
         {"0 f 0", "1 run 0", "1 proxy 0", "0 a.cpp 0"}},
    };
    expect_trees(cases, sizeof cases / sizeof cases[0]);
}

// basic_c calls printf, which no file defines.
TEST_F(Calls, ExternalFunctionsInAndOut)
{
    anal_test::write_file("a.c", basic_c);
    const struct {
        int externals;
        strings tree;
    } cases[] = {
        {0, {"0 main 0", "1 helper 0", "0 a.c 0"}},
        {1, {"0 main 0", "1 helper 0", "1 printf 0", "0 a.c 0"}},
    };
    for (const auto &c : cases) {
        // The second argument decides whether external functions become boxes: 0 leaves printf
        // out, 1 adds it after helper.
        build({"a.c"}, c.externals);
        EXPECT_EQ(boxes(), c.tree) << c.externals;
        call_tables_release();
    }
    EXPECT_EQ(tree_box_calls[2].source, -1);
    EXPECT_EQ(tree_box_calls[2].line, -1);
    EXPECT_EQ(tree_box_calls[2].call_line, 9);
}

// Line numbers above 65535 must come through whole in the records, the boxes and the call-line
// list.
TEST_F(Calls, CallLinesPastSixteenBits)
{
    std::string text = "int callee(void) {\n";
    for (int line = 2; line < 39999; ++line) text += "\n";
    text += "  return 0; }\nint main(void) {\n";  // main at line 40000
    for (int line = 40001; line < 70000; ++line) text += "\n";
    text += "  callee();\n  callee();\n}\n";  // lines 70000 and 70001
    anal_test::write_file("big.c", text);
    build({"big.c"});
    const int main_rec = func_of("main", -1);
    ASSERT_GE(main_rec, 0);
    // 40000 is kept whole, not reduced to 16 bits.
    EXPECT_EQ(FUNCTBL[main_rec].line, 40000);
    ASSERT_EQ(boxes(), (strings{"0 main 0", "1 callee 0", "0 big.c 0"}));
    EXPECT_EQ(tree_box_calls[1].line, 1);
    EXPECT_EQ(tree_box_calls[1].call_line, 70000);
    EXPECT_EQ(tree_box_calls[1].caller_line, 40000);
    call_tables_release();
    // Both call lines above 65535 are written whole.
    EXPECT_EQ(anal_test::read_file("ftree_t.txt"), "big.c callee 70000 70001\n");
}

// One function with more calls than the trig table holds: the calls that fit are kept and one
// message is given.
TEST_F(Calls, AFileOfMoreRelationsThanTrigHolds)
{
    // main, then 8200 calls of f.
    std::string text = "int main(void) {\n";
    for (int i = 0; i < 8200; ++i) text += "  f();\n";  // lines 2 .. 8201
    text += "}\n";
    anal_test::write_file("many.c", text);
    build({"many.c"}, 1);
    // The head and the first 8191 calls are kept; the rest and the file's
    // own relation are dropped with one message.
    EXPECT_EQ(count_of(anal_test::code_output(), "★★★E2525 Over trig(8192)★★★\r\n"), 1);
    EXPECT_EQ(tnum, 8192);
    // There is no file box, because the file's own relation was among those dropped.
    EXPECT_EQ(boxes(), (strings{"0 main 0", "1 f 0"}));
    call_tables_release();
    std::string expected = "many.c f";
    for (int line = 2; line <= 8192; ++line) expected += " " + std::to_string(line);
    EXPECT_EQ(anal_test::read_file("ftree_t.txt"), expected + "\n");
}

// A chain deeper than the tree's 99 levels: the tree cuts it, and a shorter path to the cut
// function still shows the rest.
TEST_F(Calls, ChainDeeperThanTheTreeIsCut)
{
    // c104 is a leaf. The loop defines c103 down to c0, each calling the next, so c0 heads a chain
    // of 105 functions; z calls c99 from outside the chain.
    std::string text = "int c104(void) { return 0; }\n";
    for (int i = 103; i >= 0; --i)
        text += "int c" + std::to_string(i) + "(void) { return c" + std::to_string(i + 1) + "(); }\n";
    text += "int z(void) { return c99(); }\n";
    anal_test::write_file("deep.c", text);
    build({"deep.c"});
    const strings tree = boxes();
    // 108 boxes: c0 to c99 on levels 0 to 99, z's seven boxes and the file box.
    ASSERT_EQ(tree.size(), 108u);
    // Box i is ci at level i.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(tree[i], std::to_string(i) + " c" + std::to_string(i) + " 0");
    // c99 was cut at the deepest level, so z's shallower call shows its calls.
    const strings z_tree(tree.begin() + 100, tree.begin() + 107);
    // Under z, c99 sits at level 1, so c100 to c104 fit and are shown.
    EXPECT_EQ(z_tree, (strings{"0 z 0", "1 c99 0", "2 c100 0", "3 c101 0", "4 c102 0", "5 c103 0", "6 c104 0"}));
    EXPECT_EQ(count_of(anal_test::code_output(), "★★★E3131 Over tree depth(99)★★★\r\n"), 1);
}

TEST_F(Calls, WriteFtreeWithoutTables)
{
    // With no build, write_ftree makes no boxes, returns 0 and prints nothing, and releasing no
    // tables also returns 0.
    EXPECT_EQ(write_ftree(), 0);
    EXPECT_EQ(tree_box_call_num, 0);
    EXPECT_EQ(anal_test::code_output(), "");
    EXPECT_EQ(call_tables_release(), 0);
}

// The name chains start empty after a reset, in every slot a previous
// build used; a slot outside the tables shares slot 0.
TEST_F(Calls, NameChainsStartEmptyAfterAReset)
{
    // Slot 0, an inner slot and the last slot, MAX_NAME - 1.
    const int slots[] = {0, 7, MAX_NAME - 1};
    // In the second round, the values 3 and 4 written in the first must be gone after the reset.
    for (int round = 0; round < 2; ++round) {
        name_chain_reset();
        for (const int i : slots) {
            EXPECT_EQ(*name_head_ref(i), -1) << i;
            EXPECT_EQ(*name_tail_ref(i), -1) << i;
            *name_head_ref(i) = 3;
            *name_tail_ref(i) = 4;
        }
        EXPECT_EQ(*name_head_ref(7), 3);
        // Indexes -1 and MAX_NAME give slot 0's cells, so writing through them changes slot 0.
        EXPECT_EQ(name_head_ref(-1), name_head_ref(0));
        EXPECT_EQ(name_tail_ref(MAX_NAME), name_tail_ref(0));
    }
}

// The source list of a build is written to ftree_f.txt and read back by number.
TEST_F(Calls, SourceListReadBack)
{
    anal_test::write_file("a.c", "int f(void) { return 0; }\n");
    anal_test::write_file("b.c", "int g(void) { return 0; }\n");
    build({"a.c", "b.c"});
    // One S line per source in build order, its number five digits wide.
    EXPECT_EQ(anal_test::read_file("ftree_f.txt"), "S00000 a.c\nS00001 b.c\n");
    const struct {
        int n;
        const char *name;
    } cases[] = {{0, "a.c"}, {1, "b.c"}, {2, "??"}};
    for (const auto &c : cases) EXPECT_STREQ(ftree_f_name(c.n), c.name);
}

TEST_F(Calls, KeywordsAndIdentifiers)
{
    // The expected results of is_call_keyword and is_ident_start.
    const struct {
        const char *name;
        int keyword, ident;
    } cases[] = {{"if", 1, 1},      {"while", 1, 1},  {"for", 1, 1},   {"switch", 1, 1}, {"return", 1, 1},
                 {"sizeof", 1, 1},  {"LOWORD", 1, 1}, {"HIWORD", 1, 1}, {"else", 1, 1},   {"case", 1, 1},
                 {"do", 1, 1},      {"If", 0, 1},
                 {"_f", 0, 1},      {"", 0, 1},       {"9f", 0, 0},     {"(x", 0, 0},     {"*p", 0, 0}};
    // The keyword check is case-sensitive ("If" is not a keyword) and counts LOWORD and HIWORD
    // along with the statement words. A name may begin with a letter or an underscore, not with a
    // digit, "(" or "*".
    for (const auto &c : cases) {
        EXPECT_EQ(is_call_keyword(c.name), c.keyword) << c.name;
        EXPECT_EQ(is_ident_start(c.name), c.ident) << c.name;
    }
    ASSERT_EQ(write_ftree_t(), 0);
    // Kind 5 trigs of main in k.c. LOWORD, HIWORD and while are keywords and 9lives is no name, so
    // only f is kept as a callee.
    for (const char *callee : {"LOWORD", "HIWORD", "while", "9lives", "f"}) add_trig(5, "k.c", "main", 1, callee, 2);
    // Raised just before the key's trig; the five trigs above were checked.
    trig_skip_check = 1;
    add_trig(2, "k.c", "main", 1, "*key*", 3);  // a search key is recorded whatever it is
    flush_trigs();
    EXPECT_EQ(func_num, 3);  // main, f and the key
    EXPECT_GE(func_of("*key*", -1), 0);
    EXPECT_EQ(func_of("LOWORD", -1), -1);
}

// A keyword before a parenthesised group is no callee; the tree shows the
// calls around it and those of the function after it.
// The words of the language are words standing alone: a name after ".",
// "->" or "::" is a member call whatever its text.
TEST_F(Calls, MemberCallsAreCallsWhateverTheirName)
{
    // Thread.yield() is a member and is recorded as yield, though yield is a Java word. C members
    // named new, delete, throw and catch keep their names, and ::operator delete and ::operator
    // new are recorded as delete and new.
    const lang_tree_case cases[] = {
        {"Java yield of a class", lang_java, "class A { void f() { Thread.yield(); g(); } }\n",
         {"0 f 0", "1 yield 0", "1 g 0", "0 a.cpp 0"}},
        {"C members named like C++ words", lang_c,
         "void f(struct ops *o) { o->new(1); o->delete(2); o[0].throw(3); o->catch(4); }\n",
         {"0 f 0", "1 new 0", "1 delete 0", "1 throw 0", "1 catch 0", "0 a.cpp 0"}},
        {"global operator new and delete", lang_c,
         "void *f(unsigned size, void *rep) { ::operator delete(rep); return ::operator new(size); }\n",
         {"0 f 0", "1 delete 0", "1 new 0", "0 a.cpp 0"}},
    };
    expect_trees(cases, sizeof cases / sizeof cases[0]);
}

// else, case and do before a parenthesised group: the word is no callee, and the reader still
// finds the calls around it and the next function.
TEST_F(Calls, KeywordsBeforeAGroupAreNoCalls)
{
    // A label, the word that must make no record, the source and the expected boxes.
    const struct {
        const char *name;
        const char *keyword;
        const char *source;
        strings boxes;
    } cases[] = {
        {"else before a parenthesised expression", "else",
         "void f(int *p, int c) { if (c) g(p); else (*p)++; }\nvoid h(void) { k(); }\n",
         {"0 f 0", "1 g 0", "0 h 0", "1 k 0", "0 a.c 0"}},
        {"else if and a return with a group", "else",
         "int f(int c) { if (c) g(); else if (c > 1) return (c); return 0; }\nvoid h(void) { k(); }\n",
         {"0 f 0", "1 g 0", "0 h 0", "1 k 0", "0 a.c 0"}},
        {"case before a parenthesised label", "case",
         "void f(int k) { switch (k) { case (1): g(); } }\nvoid h(void) { k(); }\n",
         {"0 f 0", "1 g 0", "0 h 0", "1 k 0", "0 a.c 0"}},
        {"do before a parenthesised expression", "do",
         "void f(int *p, int *q) { do (*p)++; while (p != q); g(); }\nvoid h(void) { k(); }\n",
         {"0 f 0", "1 g 0", "0 h 0", "1 k 0", "0 a.c 0"}},
    };
    // Each source is written as a.c and built with external functions, so g and k, defined
    // nowhere, appear as boxes. h after f shows that the reader found f's end.
    for (const auto &c : cases) {
        tree_test::setup();
        anal_test::write_file("a.c", c.source);
        build({"a.c"}, 1);
        EXPECT_EQ(boxes(), c.boxes) << c.name;
        // The word before the group leaves no record in the global scope.
        EXPECT_EQ(func_of(c.keyword, -1), -1) << c.name;
        call_tables_release();
    }
}

// Each language has its own words written before a group; a word of one
// language is a name in the other.
TEST_F(Calls, WordsOfTheLanguageAreNoCallees)
{
    // In C++, only g and the member hash_code are callees: double(v), static_assert, decltype,
    // typeid and throw (e) are words. In Java, super(a), this(1), synchronized, assert and yield
    // are words, while open() in the try head stays a call. Each language's words are plain names
    // in the other.
    const lang_tree_case cases[] = {
        {"C++ assertions, placement new, if constexpr and casts", lang_c,
         "template <typename T> int pick(T v, char *buf)\n"
         "{\n"
         "    static_assert(sizeof(T) > 4, \"x\");\n"
         "    new (buf) Widget;\n"
         "    if constexpr (sizeof(T) > 4) { g(); }\n"
         "    delete (w);\n"
         "    auto d = decltype(v)(1) + alignof(T) + noexcept(v) + typeid(v).hash_code();\n"
         "    try { g(); } catch (int e) { throw (e); }\n"
         "    return double(v) + int(v) + bool(v) + (unsigned)(v) + float(v) + long(v) + char(v);\n"
         "}\n",
         {"0 pick 0", "1 g 0", "1 hash_code 0", "0 a.cpp 0"}},
        {"C11 and compiler words", lang_c,
         "int f(int x)\n"
         "{\n"
         "    _Static_assert(sizeof(int) == 4, \"x\");\n"
         "    __asm__ volatile (\"nop\");\n"
         "    asm (\"nop\");\n"
         "    __typeof__(x) y = _Generic((x), int: 1, default: 0) + _Alignof(int);\n"
         "    return g(y);\n"
         "}\n",
         {"0 f 0", "1 g 0", "0 a.cpp 0"}},
        {"Java statements and constructor calls", lang_java,
         "class A extends B {\n"
         "    A(int a) { super(a); }\n"
         "    A() { this(1); }\n"
         "    int f(Object lock) {\n"
         "        synchronized (lock) { g(); }\n"
         "        try (Res r = open()) { assert (lock != null); } catch (IOException e) { throw (e); }\n"
         "        return switch (1) { default -> { yield (2); } };\n"
         "    }\n"
         "}\n",
         {"0 A 0", "0 A 0", "0 f 0", "1 g 0", "1 open 0", "0 a.cpp 0"}},
        {"a list-6 word before a pointer in parentheses and before a cast", lang_c,
         "long f(void) { return long (*get)(1) + long(2); }\n", {"0 f 0", "1 get 0", "0 a.cpp 0"}},
        {"a Java word is a name in C", lang_c, "void f(void) { super(1); yield(2); }\n",
         {"0 f 0", "1 super 0", "1 yield 0", "0 a.cpp 0"}},
        {"a C word is a name in Java", lang_java, "class A { void f() { typeid(1); requires(2); } }\n",
         {"0 f 0", "1 typeid 0", "1 requires 0", "0 a.cpp 0"}},
        {"a lambda's trailing decltype and a placement ::new", lang_c,
         "void g(int *a) { auto l = [](int *p) -> decltype(p[0]) { return p[0]; }; l(a); }\n"
         "void h(void *p) { ::new (p) T(1); ::delete (q); k(); }\n",
         {"0 g 0", "1 l 0", "0 h 0", "1 T 0", "1 k 0", "0 a.cpp 0"}},
        {"a qualified Java super call", lang_java,
         "class A { A(Outer o) { o.super(1); g(); } }\n", {"0 A 0", "1 g 0", "0 a.cpp 0"}},
    };
    expect_trees(cases, sizeof cases / sizeof cases[0]);
}

// Pro*C: the words of embedded SQL before a group are no callees, but the
// function a WHENEVER names after DO is; C after the statement is read as C,
// and the inactive branch of EXEC ORACLE IFDEF is not read.
TEST_F(Calls, EmbeddedSqlRecordsOnlyTheWheneverCall)
{
    // COUNT(*) and VALUES (...) inside EXEC SQL make no records; sql_error after DO is recorded,
    // while p(1) inside the PL/SQL block is not. In the IFDEF row one branch's if head is skipped,
    // so the braces balance and g is still found after f. The same EXEC SQL text read as C gives
    // COUNT as a callee.
    const lang_tree_case cases[] = {
        {"SQL, an Oracle option, WHENEVER and a PL/SQL block", lang_proc,
         "int f(void)\n"
         "{\n"
         "  EXEC SQL SELECT COUNT(*) INTO :n FROM t;\n"
         "  EXEC SQL INSERT INTO t (a) VALUES (:a);\n"
         "  EXEC ORACLE OPTION (RELEASE_CURSOR = YES);\n"
         "  EXEC SQL WHENEVER SQLERROR DO sql_error(\"x\");\n"
         "  exec sql execute begin p(1); end; end-exec;\n"
         "  g(n);\n"
         "  return 0;\n"
         "}\n",
         {"0 f 0", "1 sql_error 0", "1 g 0", "0 a.cpp 0"}},
        {"an if head in each branch of EXEC ORACLE IFDEF", lang_proc,
         "int f(int a)\n"
         "{\n"
         "EXEC ORACLE IFDEF V8;\n"
         "    if (a > 8) {\n"
         "EXEC ORACLE ELSE;\n"
         "    if (a > 7) {\n"
         "EXEC ORACLE ENDIF;\n"
         "        a = k(0);\n"
         "    }\n"
         "    return a;\n"
         "}\n"
         "int g(void) { return h(1); }\n",
         {"0 f 0", "1 k 0", "0 g 0", "1 h 0", "0 a.cpp 0"}},
        {"the same words in C are names", lang_c,
         "int f(void) { EXEC SQL SELECT :n = COUNT(*) FROM t; return 0; }\n", {"0 f 0", "1 COUNT 0", "0 a.cpp 0"}},
    };
    expect_trees(cases, sizeof cases / sizeof cases[0]);
}

// Each overflow message appears once in a build and again after the next
// write_ftree_t.
void fill_sources()
{
    // Sources 0 to MAX_SRC make MAX_SRC + 1 files, one more than SRCTBL holds. Each kind 3 trig
    // names a file as its own caller, with no callee and line -1, and the trigs are flushed every
    // 1000.
    char name[32];
    for (int i = 0; i <= MAX_SRC; ++i) {
        snprintf(name, sizeof name, "f%d.c", i);
        add_trig(3, name, name, 1, "", -1);
        if (i % 1000 == 0) flush_trigs();
    }
    flush_trigs();
}

void fill_names()
{
    // MAX_NAME distinct callees f0, f1 and so on, on top of the file's and the caller's names, go
    // past name_tbl's capacity.
    char name[32];
    for (int i = 0; i < MAX_NAME; ++i) {
        snprintf(name, sizeof name, "f%d", i);
        add_trig(5, "a.c", "main", 1, name, 2);
        if (i % 8000 == 0) flush_trigs();
    }
    flush_trigs();
}

void fill_trig()
{
    // MAX_TRIG + 1 trigs before one flush, one past trig's capacity.
    for (int i = 0; i <= MAX_TRIG; ++i) add_trig(5, "a.c", "main", 1, "f", 2);
    flush_trigs();
}

void fill_call_lines()
{
    // The first call of a caller group is kept in its record, the others in the chain.
    for (int i = 0; i <= MAX_AFTER + 1; ++i) {
        // Each call is on its own line, counting up from 2: MAX_AFTER + 2 call lines for one
        // caller and callee.
        add_trig(5, "a.c", "main", 1, "f", i + 2);
        if (i % 5000 == 0) flush_trigs();
    }
    flush_trigs();
}

// A call through a parameter is a function of its own in each function
// head: 128 functions each calling its 128 parameters fill the table (short
// chains of records per name and per caller keep the fill quick).
void fill_functions()
{
    char caller[32];
    // Every param_names entry counts as a parameter of the current head.
    param_num = param_cap;
    for (int p = 0; p < param_cap; ++p) snprintf(param_names[p], param_size, "cb%d", p);
    for (int i = 0; i < MAX_FUNC; ++i) {
        // Changes every param_cap calls: calls 0 to 127 belong to m0 and calls 128 to 255 to m1
        // when param_cap is 128.
        func_head_num = i / param_cap;
        snprintf(caller, sizeof caller, "m%d", func_head_num);
        // The callee is parameter i mod param_cap. 128 heads times 128 parameters give 16384
        // records of calls through parameters, which is MAX_FUNC, and the callers' own records go
        // beyond it.
        add_trig(5, "a.c", caller, 1, param_names[i % param_cap], 2);
        if (i % 8000 == 0) flush_trigs();
    }
    flush_trigs();
    // Restored so the code after the fill sees no parameters.
    param_num = 0;
}

void fill_calls()
{
    // 240 callers, c0 to c239, each call 240 callees, d0 to d239: 57600 calls, more than the 57344
    // CALLTBL holds. Each caller is flushed after its calls.
    char caller[32], callee[32];
    for (int i = 0; i < 240; ++i) {
        snprintf(caller, sizeof caller, "c%d", i);
        for (int j = 0; j < 240; ++j) {
            snprintf(callee, sizeof callee, "d%d", j);
            add_trig(5, "a.c", caller, i + 1, callee, i + 1);
        }
        flush_trigs();
    }
}

// Every table overflow is reported once per build, however often the fill is repeated, and again
// in the next build.
TEST_F(Calls, OverflowMessagesOncePerBuild)
{
    const struct {
        void (*fill)();
        const char *message;
    } cases[] = {
        {fill_sources, "★★★E2727 Over SRCTBL(2048)★★★\r\n"},
        {fill_names, "★★★E2424 Over name_tbl(12288)★★★\r\n"},
        {fill_trig, "★★★E2525 Over trig(8192)★★★\r\n"},
        {fill_call_lines, "★★★E2323 Over call lines(10000)★★★\r\n"},
        {fill_functions, "★★★E2828 Over FUNCTBL(16384)★★★\r\n"},
        {fill_calls, "★★★E2929 Over CALLTBL(57344)★★★\r\n"},
    };
    // Each fill runs twice in one build, yet its message appears once. After write_ftree_t starts
    // a new build, one more fill prints it again, two in all. anal_test::fresh clears the CODE
    // output before each case.
    for (const auto &c : cases) {
        anal_test::fresh();
        ASSERT_EQ(write_ftree_t(), 0);
        c.fill();
        c.fill();
        EXPECT_EQ(count_of(anal_test::code_output(), c.message), 1) << c.message;
        ASSERT_EQ(write_ftree_t(), 0);
        c.fill();
        EXPECT_EQ(count_of(anal_test::code_output(), c.message), 2) << c.message;
        call_tables_release();
    }
}

// When ftree_t.txt cannot be written, each build reports it and still builds the tree.
TEST_F(Calls, UnopenableCallLineListStillBuilds)
{
    // A folder with the temporary file's name stands in the way, so the temporary cannot be
    // created.
    ASSERT_EQ(make_dir("ftree_t.txt.$$$"), 0);  // its temporary cannot be made
    anal_test::write_file("a.c", basic_c);
    build({"a.c"});
    build({"a.c"});
    // Each of the two builds reports the failure once.
    EXPECT_EQ(count_of(anal_test::code_output(), "★★★E2222 Open ftree_t.txt★★★\r\n"), 2);
    // The tree is built all the same.
    EXPECT_EQ(boxes(), (strings{"0 main 0", "1 helper 0", "0 a.c 0"}));
    call_tables_release();
    // Removed so later tests can write ftree_t.txt again.
    EXPECT_EQ(remove_dir("ftree_t.txt.$$$"), 0);
}

// Marking the lines of one call group in the reader from the call-line list of the last build.
TEST_F(Calls, MarkTreeLines)
{
    anal_test::write_file("a.c", basic_c);
    build({"a.c"});
    call_tables_release();
    // Loaded into the reader so that a line mark exists for each of its 11 lines.
    anal_test::load_text(basic_c, "a.c");
    const struct {
        const char *name;
        int number;
        strings marked;  // the marks of lines 1 .. 11
    } cases[] = {
        {"helper", 7, {"　", "　", "　", "　", "　", "　", "□", "□", "　", "□", "　"}},
        {"printf", 9, {"　", "　", "　", "　", "　", "　", "　", "　", "□", "　", "　"}},
        {"helper", 8, {"　", "　", "　", "　", "　", "　", "　", "　", "　", "　", "　"}},
    };
    for (const auto &c : cases) {
        // Every line is first marked "●", so a line still marked "●" would be one that
        // mark_tree_lines never set.
        for (int n = 1; n <= line_count; ++n) set_line_mark(n, "●");
        // A cursor left from an earlier look at the same call is not used.
        anal_test::write_file("ftree_c2.txt", "a.c helper 7 8 10\n1\n");
        EXPECT_EQ(mark_tree_lines(c.name, "a.c", c.number), 0);
        strings marks;
        for (int n = 1; n <= 11; ++n) marks.push_back(line_mark[n]);
        EXPECT_EQ(marks, c.marked) << c.name << " " << c.number;
        // The cursor file written before the call is gone afterwards.
        EXPECT_EQ(anal_test::read_file("ftree_c2.txt"), "<missing>");
    }
}

// A search key that could not begin a name is recorded as a callee only while a tree extraction
// runs.
TEST_F(Calls, KeyHitsOfATreeExtractionAreRecordedWhateverTheirText)
{
    // "==" does not begin like a name: only a key hit is recorded so.
    const struct {
        // The tree_extract value and whether "==" must become a record.
        int extract;
        bool kept;
    } cases[] = {{0, false}, {1, true}};
    for (const auto &c : cases) {
        tree_test::setup();
        anal_test::write_file("a.c", "int main(void)\n{\n    if (go() == 1) step();\n    return 0;\n}\n");
        set_search_key("==");
        tree_extract = c.extract;
        build({"a.c"});
        tree_extract = 0;
        // With extraction on, the key hit is a record in scope -1; with it off, there is none. go
        // is recorded either way.
        EXPECT_EQ(func_of("==", -1) >= 0, c.kept) << c.extract;
        EXPECT_GE(func_of("go", -1), 0);
        call_tables_release();
        const std::string calls = anal_test::read_file("ftree_t.txt");
        EXPECT_EQ(calls.find("a.c == 3") != std::string::npos, c.kept) << calls;
    }
}

// A call of the key is a call, not a hit of the key, whether the key is an
// ASCII or a Japanese name; a use without "(" is a hit.
TEST_F(Calls, ACallOfAJapaneseKeyIsNoKeyHit)
{
    for (const std::string key : {"go", "データ取得"}) {
        tree_test::setup();
        anal_test::write_file("a.c", "int main(void)\n{\n    " + key + "(1);\n    x = " + key + ";\n}\n");
        set_search_key(key.c_str());
        tree_extract = 1;
        build({"a.c"});
        tree_extract = 0;
        call_tables_release();
        // Both lines land on the one ftree_t.txt line under the key's name.
        EXPECT_EQ(anal_test::read_file("ftree_t.txt"), "a.c " + key + " 3 4\n") << key;
    }
}

}  // namespace
