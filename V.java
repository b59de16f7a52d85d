class V {
  int template(int a) { return a; }
  int typedef;
  int struct(int s) { return s; }
  void namespace() { }
  int extern, inline;
  void delete() { }
}
