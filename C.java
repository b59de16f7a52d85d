class C { int c(int k) { return hash(k); } }
