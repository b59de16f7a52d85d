class U { int union(int a){return a;} Object operator; Object getOp(){ return operator; } int g(){return 1;} }
