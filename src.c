/* Calls a, b or c when n is 1, 2 or 3, else d, then loops. */
int f(int n)
{
  if (n == 1) a();
  else if (n == 2) b();
  else if (n == 3) c();
  else d();
  for (;;) {
    for (;;) {
      if (n) break;
    }
  }
}
