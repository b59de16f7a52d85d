class H { static int hash(int k) { return k; } int get(int k) { return hash(k); } }
