/* Calls b unless a is set, then c, then d forever. */
int f(void)
{
  if (a) goto L1;
  b();
L1:
  c();
  goto L2;
  return;
L2:
  d();
  goto L2;
}
