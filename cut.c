/* Holds just the two bare tokens a and b, one per line. */
a
b
