public sealed class Q extends X permits A {
  void q() { }
}
class Z { void z() { } }
