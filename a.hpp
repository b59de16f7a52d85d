  // Holds the single name x and nothing else.
  x
