class F {
  Object record = null;
  int record() { return 1; }
}
class Z { void z() { } }
