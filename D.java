@interface D { enum Api { A; void f(){} } int v() default 1; }
class After8 { int a8() { return 1; } }
