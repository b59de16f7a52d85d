// Declares class A with one private member function f returning 0.
class A {
  int f() { return 0; }
};
