enum Op {
  PLUS { int apply(int a) { return a; } },
  @Deprecated MINUS(2) { int apply(int a) { return -a; } };
  Op() { }
  abstract int apply(int a);
}
class Z { void z() { } }
