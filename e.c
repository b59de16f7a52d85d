/* apply calls cb on v once; twice calls cb on v, then calls it again on that result. */
int apply(int (*cb)(int), int v) { return cb(v); }
int twice(int v, int (*cb)(int)) { return cb(cb(v)); }
