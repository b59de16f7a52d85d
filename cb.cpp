/*
 * Hands on_b to run from N::A::caller, A's constructor and helper; caller passes on_a.
 */
namespace N {
class A {
public:
    int caller() { return run(on_b); }
};
}
A::A() : v(run(on_b)) { run(on_b); }
int helper(void) { return run(on_b); }
int caller(void) { return run(on_a); }
