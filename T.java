class T {
  String s() {
    return """
      x "y" {
      """;
  }
  int k() { return 2; }
}
