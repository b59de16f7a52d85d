// A nests B, whose f is empty; A's g is empty and h returns 0.
class A {
  class B {
    void f() { }
  };
  void g() { }
};
int h() { return 0; }
