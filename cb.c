/* caller hands on_a to run, and A's get always returns 0. */
int caller(void)
{
    run(on_a);
}
class A {
public:
    int get() { return 0; }
}
