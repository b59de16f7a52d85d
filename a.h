/* Returns constants: A::make gives 1 and helper gives 2. */
struct A { static int make() { return 1; } };
static int helper(void) { return 2; }
