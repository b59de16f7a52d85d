class I { static int hash(int k) { return -k; } int put(int k) { return hash(k); } }
