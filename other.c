/* Hands on_b to run as its only work. */
int caller(void) { run(on_b); }
