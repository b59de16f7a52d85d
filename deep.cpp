// Nests twenty-one classes, C0 through C20, one inside another; the innermost, C20, holds f, which
// returns 0.
class C0 {
class C1 {
class C2 {
class C3 {
class C4 {
class C5 {
class C6 {
class C7 {
class C8 {
class C9 {
class C10 {
class C11 {
class C12 {
class C13 {
class C14 {
class C15 {
class C16 {
class C17 {
class C18 {
class C19 {
class C20 {
int f() { return 0; }
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
