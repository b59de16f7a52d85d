/* Defines f, an int function of no parameters whose body jumps to L9. */
int f(void)
{
  goto L9;
}
