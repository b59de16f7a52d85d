/*
 * Program entry that includes a utility header and returns 0 at once.
 */
#include "Lib/Util.H"
#include <stdio.h>
int main(void) { return 0; }
