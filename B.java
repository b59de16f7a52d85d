class B { int n() { return util(2); } private static int util(int y) { return y; } }
