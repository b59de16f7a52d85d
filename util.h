/* Declares util, which takes no arguments and returns an int. */
int util(void);
