/* Defines f, a C function taking no parameters and returning int. */
int f(void)
{
  for x;
}
