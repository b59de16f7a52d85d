/*
 * Includes a.h and defines MAXLEN as 10 for the code that follows.
 */
#include <a.h>
#define MAXLEN 10
