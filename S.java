sealed interface S permits A, B {
  default int h() { return 1; }
}
class Z { void z() { } }
