// The move constructor of A calls f, then increments count.
class A {
  A(A&& o) NOEXC {
    f();
    count++;
  }
};
