class JR {
  void f(int a {
    for (int i = 0; i < a; i++) {
      a--;
    }
    synchronized (this) {
      a++;
    }
    try {
      a = 1;
    } catch (Exception e) {
      a = 2;
    }
