record R(int a) {
  R {
    check(a);
  }
  int m() { return a; }
}
