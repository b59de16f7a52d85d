class W { int hash(int k) { return k; } }
