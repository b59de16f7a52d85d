class M {
  Object make() {
    return new Object() {
      class D { int d() { return 1; } }
      record R(int x) { }
      enum F { P { void p() { } }, Q }
      @interface N { String[] v() default {"}"}; }
      Runnable run = new Runnable() { public void run() { } };
      public String getName() { return "x"; }
      public int size() { return 0; }
    };
  }
  int after() { return 0; }
}
