@interface E {
  String[] names() default {"a", "}"};
  int[] sizes() default {};
  int v() default 1;
}
interface I { default int m() { return 1; } }
class Z { void z() { } }
