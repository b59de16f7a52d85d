class A {
  void f() {
    r = new Runnable() {
      public void anal_test::run_vokanal() { }
    };
    g();
  }
}
