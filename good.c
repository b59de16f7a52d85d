/* Calls b only when a is nonzero, with no other work. */
int g(void)
{
  if (a) b();
}
