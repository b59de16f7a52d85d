/* b calls a, which calls x for 0; ping and pong call each other. */
int x(void) { return 0; }
int a(void) { return x(); }
int b(void) { return a(); }
int main(void) { a(); return b(); }
int ping(int n);
int pong(int n) { return ping(n - 1); }
int ping(int n) { return pong(n); }
