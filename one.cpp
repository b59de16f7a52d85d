// Defines A as 1, B as its own argument, and class C whose f returns 0.
#define A 1
#define B(x) x
class C {
  int f() { return 0; }
}
