enum P { A(1), END_X(2); P(int k) { } void f() { } }
class Z { void z() { } }
